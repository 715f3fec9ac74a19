#pragma once

#include "ui/dialogs/YDVariableUnit.h"
#include "ui/editors/PictureStrip.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class FormPicture;
class PictureFolderList;
class PictureInterval;
class PictureMusic;
class PictureSort;
class PictureTimedPreview;
class QTimer;
class TChangeButton;

namespace TVideoConverter {
class TImageData;
} // namespace TVideoConverter

// The modal slideshow editor of one photo-folder item: the folder tree and the picture list change in
// the item at once (add, delete, sort); the interval, the music list and the thumbnail are written back
// when the editor is destroyed. There is no cancel. The window owns the frame (separators, Close, the first
// drawing's timer) and one object per part of the window, each with its controls, handlers and state; the
// rows' messages and the mouse wheel arrive here and go to the part they concern. Everything runs on the
// UI thread.
class TPictureInfoForm : public TYDVariableForm {
    Q_OBJECT

public:
    using TMiniature = PictureMiniature;

    // Asks for a folder: the chosen one, or empty when cancelled.
    using FolderPicker = std::function<QString(QWidget* owner)>;
    // Asks for music files: the chosen ones in the dialog's order, none when cancelled.
    using MusicPicker = std::function<QStringList(QWidget* owner, const QString& filter)>;

    TPictureInfoForm(QWidget* owner, TVideoConverter::TImageData* item);
    ~TPictureInfoForm() override;

    void ApplyLanguage() override;

    // The dialogs the editor opens; the system's by default.
    FolderPicker BrowseForFolder;
    MusicPicker OpenMusicFiles;

    // The first drawing of the strip with its pictures, once the window shows.
    void Timer1Timer();
    void ChangeButtonCloseClick();
    // Scrolls the list whose panel has the focus by `delta` (120 per notch, negative towards the user).
    void FormMouseWheel(int delta);

    // The item being edited.
    TVideoConverter::TImageData* const Item;

    // The parts of the window: the folder list (upper right), the strip and large preview (left), the music
    // list (lower right), the interval with the video duration, the sorting and the timed preview.
    std::unique_ptr<PictureFolderList> Folders;
    std::unique_ptr<PictureStrip> StripView;
    std::unique_ptr<PictureMusic> Music;
    std::unique_ptr<PictureInterval> Interval;
    std::unique_ptr<PictureSort> Sorting;
    std::unique_ptr<PictureTimedPreview> TimedPreview;

protected:
    // The rows' messages: a music row's remove icon, a folder row's double click.
    void WndProc(const WindowMessage& message) override;
    void FormShow() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void BuildFrame();
    void WriteBack();

    FormPicture* Image7 = nullptr;
    FormPicture* Image1 = nullptr;
    TChangeButton* ChangeButtonClose = nullptr;
    QTimer* Timer1 = nullptr;
};
