#pragma once

#include "ui/dialogs/YDVariableUnit.h"
#include "ui/editors/ListRow.h"
#include "ui/editors/StripGeometry.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class MediaFileInfo;
class QComboBox;
class QLabel;
class QTimer;
class TChangeButton;
class TFileListBar;
class TMusicListBar;
class TMyButton;
class TMyScrollBar;
class TMyVariablePanel;
class TPictureBox;
class FormPicture;

namespace TVideoConverter {
class TImageData;
struct TImageFile;
struct TImageFolder;
} // namespace TVideoConverter

// The modal slideshow editor of one photo-folder item: the folder tree and the picture list change in
// the item at once (add, delete, sort); the interval, the music list and the thumbnail are written back
// when the editor is destroyed. There is no cancel.
class TPictureInfoForm : public TYDVariableForm {
    Q_OBJECT

public:
    // One loaded miniature. Picture is decoded no larger than the large preview; FileSize is the size
    // the file itself has, from which every place is computed. A file that cannot be decoded has a null
    // Picture and is not read again.
    struct TMiniature {
        QImage Picture;
        QSize FileSize;
        QImage Scaled; // Picture stretched to the size the strip draws it, made at the first drawing
        TEdgeRect Cell;
        QString Path;
    };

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

    // Frame
    void Timer1Timer();
    void ChangeButtonCloseClick();
    // Scrolls the list whose panel has the focus by `delta` (120 per notch, negative towards the user).
    void FormMouseWheel(int delta);

    // Folder list
    void ShowFolder(TVideoConverter::TImageFolder* folder);
    void AddFolderRow(TVideoConverter::TImageFolder* folder);
    void AddPictureRow(TVideoConverter::TImageFolder* folder, TVideoConverter::TImageFile* file);
    void FolderRowSelected(TListRow* row);
    void OpenSelectedFolder();
    void BackButtonClick();
    void AddButtonClick();
    void DeleteButtonClick();
    void DeletePicture(TVideoConverter::TImageFile* file);
    void DeleteFolder(TVideoConverter::TImageFolder* folder);
    void FileListScrollBarCurValueChange();
    void ScrollFolderRows(int offset);

    // Strip and large preview
    void BuildStrip();
    void RedrawStrip();
    void LoadMiniatures();
    void LayoutMiniatures();
    void DrawFilmStrip(QImage& strip);
    void DrawMiniatures(QImage& strip);
    void DrawArrows(QImage& strip);
    void MiniatureImageMouseDown(int x, int y);
    void ShowMiniature(const TMiniature* entry);
    void ShowPictureFile(size_t position);
    void RemoveMiniature(const QString& path);

    // Music
    void LoadMusicRows();
    void AddMusicRow(std::unique_ptr<MediaFileInfo> info);
    void MusicRowSelected(TListRow* row);
    void RemoveMusicRow(TMusicListBar* row);
    void UpdateMusicDuration();
    void AddMusicButtonClick();
    void MusicScrollBarCurValueChange();
    void ScrollMusicRows(int offset);

    // Interval, sorting, timed preview
    void IntervalComboBoxChange();
    void CalculateButtonClick();
    void AscButtonClick();
    void DescButtonClick();
    void SortComboBoxChange();
    void AnimateButtonClick();
    void PlayTimerTimer();
    void StopButtonClick();

    // Layout
    QWidget* PanelPlayArea;
    TPictureBox* ImageShot;
    QWidget* Panel1;
    TPictureBox* MiniatureImage;
    FormPicture* Image7;
    FormPicture* Image1;
    TMyButton* AnimateButton;
    TMyButton* StopButton;
    QLabel* Label1;
    QLabel* VideoDurationLabel;
    QLabel* Label3;
    QLabel* MusicDurationLabel;
    QLabel* Label5;
    QComboBox* SortComboBox;
    TChangeButton* AscButton;
    TChangeButton* DescButton;
    QLabel* Label6;
    QComboBox* IntervalComboBox;
    TChangeButton* CalculateButton;
    TMyVariablePanel* MyVariablePanel1;
    QWidget* FileListPanel;
    TMyScrollBar* FileListScrollBar;
    TChangeButton* BackButton;
    TChangeButton* AddButton;
    TChangeButton* DeleteButton;
    TMyVariablePanel* MusicPanel;
    QWidget* MusicBarPanel;
    TMyScrollBar* MusicScrollBar;
    TChangeButton* AddMusicButton;
    TChangeButton* ChangeButtonClose;
    QTimer* PlayTimer;
    QTimer* Timer1;

    // State
    TVideoConverter::TImageData* Item;
    TVideoConverter::TImageFolder* RootFolder;
    TVideoConverter::TImageFolder* CurrentFolder;
    TVideoConverter::TImageFolder* ParentFolder = nullptr;
    std::vector<TFileListBar*> FolderBars;
    std::vector<TMusicListBar*> MusicBars;
    std::vector<TMiniature> Strip;
    std::map<QString, TMiniature> Miniatures;
    QString ShownPicture;
    size_t PlayPosition = 0;
    uint64_t MusicSeconds = 0;
    TEdgeRect PrevArrowRect;
    TEdgeRect NextArrowRect;
    int CellWidth = 0;
    QImage PrevArrowPicture;
    QImage NextArrowPicture;
    TRowPictures RowPictures;
    QImage RemovePicture;

protected:
    void WndProc(const WindowMessage& message) override;
    void FormShow() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void BuildControls();
    void BuildListPanels();
    void BuildBottomControls();
    // Gives each translated caption of the bottom rows the room its text needs (see the source).
    void LayOutCaptionRows();
    void SelectInterval(const QString& text);
    // Places rows from the top at the offset, with the panel's redrawing held off and one redraw after.
    // The offset of the rows for the scroll bar's position; none when the rows fit the panel.
    template <typename Row>
    std::optional<int> ScrollOffset(QWidget* panel, TMyScrollBar* bar, const std::vector<Row*>& rows);
    // Dresses a new row of the panel (its parent) and places it under the last one.
    template <typename Row> void AppendRow(Row* row, std::vector<Row*>& rows);
    TFileListBar* NewFolderRow(
        const QString& path, TVideoConverter::TImageFolder* folder, TVideoConverter::TImageFile* file);
    // The strip drawn afresh off-screen, its miniatures only when asked, then shown in one piece.
    void DrawStrip(bool withMiniatures);
    template <typename Row> void PlaceRows(QWidget* panel, const std::vector<Row*>& rows, int offset);
    // Moves a list's scroll position by a wheel turn, when the rows overflow the panel.
    template <typename Row> void WheelList(QWidget* panel, TMyScrollBar* bar, const std::vector<Row*>& rows, int delta);
    void ClearFolderRows();
    void RemoveFolderRow(TFileListBar* row);
    void RePlaceFolderRows();
    void StopTimedPreview();
    void SortPictures(bool greatestFirst);
    const TMiniature* LoadMiniature(const QString& path);
    void CopyStripToScreen(const QImage& strip);
    void WriteBack();
    TFileListBar* FolderRowById(uint64_t id) const;
    TMusicListBar* MusicRowById(uint64_t id) const;

    uint64_t m_nextRowId = 1;
};
