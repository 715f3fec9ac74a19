#pragma once

class QComboBox;
class TCustomBarList;

// The drop-down lists of one job-list row: fills each list's choices from the row's item, makes a list's
// window when the user first opens it, and stores the user's pick back in the item. The row owns this
// object and keeps the lists' windows and choices, so the lists can be laid out before any window exists.
class TJobRowLists {
public:
    explicit TJobRowLists(TCustomBarList& row);

    // Fill a list's choices (and its window, if it has one); the list is offered from then on.
    void FillAudioList();
    void FillVideoList();
    void FillSubtitleList();
    void FillTitleAudioList();
    void FillTitleSubtitleList();
    void FillFormatList();
    // Fills the audio, video and subtitle lists, the lists of a video row.
    void FillStreamLists();
    // Rebuilds the subtitle choices from the item's edit settings and the current language.
    void RefreshSubtitleList();
    // Stores the audio choice in the item.
    void ApplyAudioChoice();

    // Makes a list's window, showing the list's choices (a second call does nothing).
    void CreateList(int slot);
    // Opens a list the row offers, making its window first if needed.
    void ShowList(int slot);
    // The list's window; null until the user first opens the list.
    QComboBox*& ListWindow(int slot);
    QComboBox* ListWindow(int slot) const;

    // Gives a list's window, if it has one, the list's current choices.
    void SyncList(int slot);

private:
    // The subtitle list's last entry, "Add External SRT...", while the video edit window can be opened.
    void AddExternalSubtitleEntry();

    // The lists' change handlers: each stores the user's pick in the item. Choosing "Add External SRT..."
    // also asks the main window for the subtitle page (SubtitlePage with the row's index); a format
    // choice stores the place of the chosen entry in the online video's format list.
    void OnAudioListChange();
    void OnVideoListChange();
    void OnSubtitleListChange();
    void OnFormatListChange();
    // A list's open list closed: the list hides and the main window hears of it (ListClosed).
    void OnListCloseUp(QComboBox* list);

    TCustomBarList& Row;
};
