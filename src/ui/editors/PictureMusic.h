#pragma once

#include "ui/editors/MusicListBar.h"
#include "ui/editors/RowPanel.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

class MediaFileInfo;
class QLabel;
class QWidget;
class TChangeButton;
class TListRow;
class TMyScrollBar;
class TMyVariablePanel;
class TPictureInfoForm;

namespace TVideoConverter {
class TImageData;
struct TMusicFile;
} // namespace TVideoConverter

// The slideshow editor's music list (lower right) and the music total under the preview: one row per music
// file that can be probed, Add Music, and a remove icon on each row. The rows become the item's music list
// when the editor closes. It owns the list's panel, rows, button and the total's labels. UI thread.
class PictureMusic {
public:
    PictureMusic(TPictureInfoForm& form, TVideoConverter::TImageData& item);

    void ApplyLanguage();
    // The total starts after its caption when a translation makes the caption longer.
    void LayOutCaption();

    // One row per music file of the item that can be probed; its stored duration is refreshed.
    void LoadMusicRows();
    void AddMusicRow(std::unique_ptr<MediaFileInfo> info);
    void MusicRowSelected(TListRow* row);
    void RemoveMusicRow(TMusicListBar* row);
    // A press on a row's remove icon (WM_REMOVE_MUSIC_ROW): the row goes and the total follows; a row
    // already gone is left alone.
    void RemoveMusicRowById(uint64_t id);
    void UpdateMusicDuration();
    void AddMusicButtonClick();
    void MusicScrollBarCurValueChange();
    void ScrollMusicRows(int offset);
    // A wheel turn while `focused` has the keyboard focus; false when that is not this list with rows.
    bool WheelIfFocused(const QWidget* focused, int delta) { return MusicBars.WheelIfFocused(focused, delta); }
    // The rows in order, as the item's music list.
    std::vector<TVideoConverter::TMusicFile> MusicFiles() const;

    // The rows' total duration in seconds.
    uint64_t TotalSeconds() const { return MusicSeconds; }
    const std::vector<TMusicListBar*>& Rows() const { return MusicBars.Rows(); }

private:
    TPictureInfoForm& Form;
    TVideoConverter::TImageData& Item;
    QLabel* Label3;
    QLabel* MusicDurationLabel;
    TMyVariablePanel* const MusicPanel;
    QWidget* const MusicBarPanel;
    TMyScrollBar* const MusicScrollBar;
    TChangeButton* AddMusicButton;
    QImage RemovePicture;
    RowPanel<TMusicListBar> MusicBars;
    uint64_t MusicSeconds = 0;
};
