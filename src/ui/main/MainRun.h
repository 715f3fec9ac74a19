#pragma once

#include <QObject>

class QWidget;
class TFreeMain;

// The main window's run: the Run button's checks and hand-over to the progress window, the engine
// switches with their notes, the output names and default tags each item gets before a run, and the
// selection counters that the row actions keep up to date. It works on the window's job list and item list.
//
// Given: the whole window: the run reads the engine switches, the source buttons, the sources' choice,
// the chooser, both lists, the list panel and the preview, and asks the window's RunRequested.
class MainRun : public QObject {
    Q_OBJECT

public:
    // Connects Run and the engine switches.
    explicit MainRun(TFreeMain& window);

    // Stops the preview, checks the output folder and that the list holds something to convert for its
    // source, fills in every item and asks the progress window to run the list; afterwards the profiles
    // used go to the front of the recent list.
    void ButtonRunClick(QWidget* sender = nullptr);
    // Checking Deinterlacing or Safe Mode shows its note; the high-quality switch has none.
    void UseDeinterlaceChecked(bool checked);
    void UseSafeModeChecked(bool checked);
    void UseHqCheckBoxChecked(bool checked);
    // The engine switches and the core count go into every item of the list.
    void ApplyEngineOptions();
    // Every item's output file from the output folder and its row's name (a disc's titles and a merge's
    // members named after it), and its default tags.
    void BuildOutputNames();

    // ---- selection counters

    void UpdateSelectionCounts();
    // With exactly one row selected, that row becomes the current one.
    void FindSingleSelectedRow();
    // Only the current row keeps its output-name edit.
    void HideOtherNameEdits();
    // Play is on while there is a player and at most one video and no merge group are selected.
    void UpdatePlayButton();

    int SelectedCount = 0;
    int SelectedVideos = 0;
    int SelectedMergeGroups = 0;
    int SelectedMergeMembers = 0;
    int SelectedDvds = 0;
    int SelectedTitles = 0;
    int LastSelectedIndex = 0;

private:
    void ConnectControls();

    TFreeMain& Window;
};
