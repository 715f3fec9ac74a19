#pragma once

#include "items/DataList.h"
#include "ui/dialogs/YDVariableUnit.h"
#include "ui/main/FadeIn.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AutoSizeLabel;
class FormPicture;
class PictureBox;
class PreviewPlayArea;
class QAction;
class QCloseEvent;
class QComboBox;
class QMenu;
class QTimer;
class QUrl;
class TBarListManage;
class TChangeButton;
class TCustomBarList;
class TMyButton;
class TMyCheckBox;
class TMyEdit;
class TMyMusicProgressBar;
class TMyScrollBar;
class TMyVariablePanel;
class TPlayerCore;
class TProfileForm;
namespace TVideoConverter {
class TDataBase;
class TDataManager;
class TDvdData;
class TImageData;
class TMergeData;
class TSourceData;
class TVideoData;
struct TTarget;
} // namespace TVideoConverter

// The program's single main window: the source buttons across the top, the job list with its scroll bar
// on the left, the preview panel and the engine switches with Run on the right, the destination folder
// below. It keeps the item list and the job list in step: the rows and the item list only post messages
// to it (WndProc), and every row action changes both lists.
//
// Ownership: the window owns the job list, the item list and every item the user removes (an item is
// deleted once no row, list entry or merge group names it any more); the items in the item list belong to
// it through the list. Everything runs on the user-interface thread.
class TFreeMain : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TFreeMain(QWidget* owner);
    ~TFreeMain() override;

    // ---- construction, drop, language menu, resize, shut-down

    // The 64 video file extensions, lower case with the leading dot, in the order of the open-file filter.
    static const QStringList& VideoExtensions();
    // True when the text equals one of VideoExtensions exactly (case-sensitive).
    static bool IsVideoExtension(const QString& extension);
    // The open-file filter: "video files|" and "*" plus every extension, joined with ";".
    static QString VideoFileFilter();
    // The local files among dropped addresses whose lower-cased extension is a video extension, in drop
    // order; paths are taken whole.
    static QStringList AcceptedDropPaths(const QList<QUrl>& urls);
    // The title a blank tag gets from an output name: the file name cut before the first occurrence of its
    // extension, or the whole file name when it has none.
    static QString DefaultTitle(const QString& outputName);

    // The drop target of BarPanel: accepts local file addresses; a drop adds the accepted videos in one
    // probe run. Every event then goes on to the panel.
    bool BarPanelWndProc(QEvent* event);
    void BuildLanguageMenu();
    void ChangeLanguageClick(QAction* item);
    void MainPanelResize();
    // Remembers whether the job list is empty now; called at the start of every add.
    void UpdateListEmptyFlag();
    // Deletes the job list, the logo, the item list (not its items) and the command registries.
    void FormDestroy();

    // ---- message hub and row actions

    // Drive removal: a removed volume's mount root; when the first disc item of the list was read from
    // that root, both lists are emptied.
    void OnVolumeRemoved(const QString& mountRoot);
    void OnListScrolled(int offset);
    void OnMoveUp(TCustomBarList* row);
    void OnMoveDown(TCustomBarList* row);
    void OnToggleExpand(int index);
    void OnRemoveItem(TCustomBarList* row);
    void OnTargetOptions(TCustomBarList* row);
    void OnChangeProfile(TCustomBarList* row);
    // Holds the item while its window shows.
    void OnProfileSettings(std::shared_ptr<TVideoConverter::TDataBase> item, int index);
    void OnRowActivated(TCustomBarList* row);
    void OnToggleSelection(int index);
    void OnUnselectAllTitles(int index);
    void OnShowInfo(TCustomBarList* row);
    // Opens the slideshow editor on the current row's photo-folder item, then shows its new cover.
    void OnEditImageItem();
    // The video edit window's pages as the row messages name them.
    enum VideoEditPage { vepGeneral = 0, vepSubtitle = 1, vepCrop = 2, vepTrim = 3 };
    // Opens the video edit window on the video or DVD-title item of the row at the index, on the page; a row
    // of another kind only gets its subtitle list refreshed.
    void OpenVideoEdit(int index, int page);
    // Opens the video edit window on the current row's video or DVD-title item, on its first page.
    void OnEditVideoItem();
    void OnTitleCheck();
    void OnDropDownClosed(TCustomBarList* row);
    // After rows went: the preview and the slideshow of an item that no row shows any more stop.
    void StopPreviewOfRemovedItems();

    // ---- adding loaded items

    void OnLoaderProgress(const QString& fileName);
    void OnLoadingFinished();
    // A new item by its id, or 0 when reading a disc failed. An id the item list no longer holds is ignored.
    void OnMediaLoaded(TVideoConverter::ItemId id);
    // Asks for the output profile of a new list (kind 0 video, 1 DVD) with Cancel hidden; on OK runs
    // `perRow` for every row in order. False when no profile was chosen.
    bool RunFirstProfilePrompt(int kind, const std::function<void(TCustomBarList*)>& perRow);

    // ---- applying a chosen profile to a row

    void ApplyChosenProfile(TCustomBarList* row, TVideoConverter::TTarget* target);
    void ApplyQualityBounds(TVideoConverter::TTarget* target, int level);
    void ApplyQualityEstimate(TVideoConverter::TVideoData* item, TVideoConverter::TTarget* target);

    // ---- sources, merge and clear

    void ButtonVideoClick(QWidget* sender = nullptr);
    void CenterVideoButtonClick(QWidget* sender = nullptr);
    void ButtonDvdClick(QWidget* sender = nullptr);
    void ButtonPhotoClick(QWidget* sender = nullptr);
    // The online-video source under the one-source rule: Merge goes off (online rows run on their own), the
    // source window asks for the video and its item goes to the item list, arriving as "Youtube".
    void ButtonYoutubeClick(QWidget* sender = nullptr);
    void MergeCheckBoxChecked(bool checked);
    void ButtonClearClick(QWidget* sender = nullptr);

    // ---- run, engine switches, counters

    void ButtonRunClick(QWidget* sender = nullptr);
    void ThreadNumComboxChange();
    void UseDeinterlaceChecked(bool checked);
    void UseSafeModeChecked(bool checked);
    void UseHqCheckBoxChecked(bool checked);
    void ApplyEngineOptions();
    void BuildOutputNames();
    void UpdateSelectionCounts();
    void FindSingleSelectedRow();
    void HideOtherNameEdits();
    void UpdatePlayButton();
    void LogItemList();

    // ---- settings, scrolling, fade-in, start-up check, links

    void ResetView();
    void LoadCpuCoreSetting();
    void ScrollListToBar();
    // Reports an abnormal end of the previous run, once.
    void CheckAbnormalEnd();
    // Tells that the stored output folder is missing and which folder serves this run instead.
    void NoteMissingOutputFolder();
    void MyButtonDestBrowseClick(QWidget* sender = nullptr);
    void MyButtonDestOpenClick(QWidget* sender = nullptr);
    void ButtonOptionClick(QWidget* sender = nullptr);
    void ProgressMyScrollBarCurValueChange(QWidget* sender = nullptr);
    // The first tick fades the window in; every later one (after a restore) makes it opaque at once.
    void Timer1Timer();
    // The end of the fade-in: the window opaque, then the start-up checks.
    void FadeInFinished();
    void ButtonMinClick(QWidget* sender = nullptr);
    void MyButtonAboutClick(QWidget* sender = nullptr);
    void emailButtonClick(QWidget* sender = nullptr);
    void MyButton3Click(QWidget* sender = nullptr);
    void HelpClick();
    // The help menu's "Check for Updates...": the update check with the start-up's windows.
    void CheckForUpdatesClick();
    void NewVersionChangeButtonClick(QWidget* sender = nullptr);

    // ---- texts and pictures

    // Every text of the window, the worded source-button pictures, then the long-lived windows and the
    // job list.
    void ApplyLanguage() override;

    // ---- preview panel (the player joins with its own handlers)

    enum PreviewStates { psPlaying = 0, psStopped = 1, psPaused = 2, psIdle = 3 };
    void SetPreviewPlaying();
    void SetPreviewStopped();
    void SetPreviewPaused();
    void SetPreviewIdle();
    // Play/Stop, Pause/Continue, the bar's seek, the snapshot and the snapshot-folder button; a photo-folder
    // row plays as a slideshow on PictureTimer instead of the player.
    void ButtonStopClick(QWidget* sender = nullptr);
    void ButtonPauseClick(QWidget* sender = nullptr);
    void VideoProgressVolumeChange(QWidget* sender = nullptr);
    void MyButtonShotClick(QWidget* sender = nullptr);
    void ButtonPicSavePathClick(QWidget* sender = nullptr);
    void PictureTimerTimer();
    // The player's handlers and its WM_USER+3519 (title length and picture size known).
    void OnPreviewProgress(int position, int cacheStatus);
    void OnPreviewFinished();
    void OnPlayerInfo();
    // Stops a player preview (a paused one is continued first) and shows the stopped state; the slideshow
    // timer is left alone. Used by Run, the view reset and the shut-down.
    void StopPreview();

    // ---- controls (places in the window's client area at its design size 980 x 666)

    FormPicture* Image3;
    TMyButton* ButtonVideo;
    TMyButton* ButtonYoutube;
    TMyButton* ButtonClear;
    TMyButton* ButtonOption;
    TMyButton* ButtonDvd;
    TMyButton* ButtonPhoto;
    FormPicture* Image9;
    FormPicture* Image10;
    FormPicture* Image8;
    FormPicture* Image11;
    FormPicture* Image12;
    TChangeButton* NewVersionChangeButton;
    TMyButton* MyButtonAbout;
    TMyButton* emailButton;
    TMyButton* MyButton3;
    QWidget* MainPanel;
    PictureBox* Image5;
    QWidget* BarPanel;
    TMyButton* CenterVideoButton;
    TMyButton* CenterDvdButton;
    TMyButton* CenterYoutubeButton;
    QWidget* Panel2;
    PictureBox* Image4;
    TMyScrollBar* ProgressMyScrollBar;
    TMyVariablePanel* MyVariablePanel5;
    TMyVariablePanel* MyVariablePanel3;
    TMyCheckBox* UseHqCheckBox;
    TMyCheckBox* UseDeinterlace;
    TMyCheckBox* UseSafeMode;
    AutoSizeLabel* Label1;
    QComboBox* ThreadNumCombox;
    TMyCheckBox* MergeCheckBox;
    TMyButton* ButtonRun;
    PictureBox* Image7;
    PictureBox* Image1;
    PictureBox* Image2;
    TMyVariablePanel* MyVariablePanelLeftDown;
    AutoSizeLabel* Label2;
    TMyEdit* OutputEdit;
    TChangeButton* MyButtonDestBrowse;
    TChangeButton* MyButtonDestOpen;
    QTimer* Timer1;
    QMenu* HelpMenu;
    QAction* Help;
    QAction* CheckForUpdatesItem;
    QAction* N1;

    // Preview panel.
    QWidget* Panel1;
    PreviewPlayArea* PanelPlayArea;
    PictureBox* ImageBigScreenshot;
    TMyMusicProgressBar* VideoProgress;
    AutoSizeLabel* LabelPlayTime;
    TMyButton* ButtonStop;
    TMyButton* ButtonPause;
    TMyButton* MyButtonShot;
    TMyButton* ButtonPicSavePath;
    QTimer* PictureTimer;

    // ---- state

    TBarListManage* JobList = nullptr; // owned
    // The profile chooser that the start-up hands over; none in a window built alone.
    QPointer<TProfileForm> ProfileForm;
    std::unique_ptr<TVideoConverter::TDataManager> ItemList;
    QPointer<TCustomBarList> CurrentRow; // not owned; none once its row is gone
    QImage LogoPicture; // "PLAY_LOGO"; null when missing
    bool ListWasEmpty = false;
    // The source button whose kind of items fills the list, or none.
    TMyButton* CurrentSource = nullptr;
    // The open-file filter of the video dialog.
    QString VideoOpenDialogFilter;
    // The folder of the last chosen video files; empty until the first click on ButtonVideo.
    QString LastVideoFolder;

    int SelectedCount = 0;
    int SelectedVideos = 0;
    int SelectedMergeGroups = 0;
    int SelectedMergeMembers = 0;
    int SelectedDvds = 0;
    int SelectedTitles = 0;
    int LastSelectedIndex = 0;

    // Set by the first tick of Timer1: later ticks only switch alpha blending off.
    bool FadedIn = false;
    // The fade-in the first tick of Timer1 starts; the start-up checks run when it has ended.
    std::unique_ptr<FadeIn> Fade;
    // The previous run's abnormal-end record, taken when the window was made; reported once.
    bool PreviousRunEndedAbnormally = false;

    TPlayerCore* Player = nullptr; // not owned; none until the preview player exists
    int PreviewState = psIdle;
    std::shared_ptr<TVideoConverter::TDataBase> PreviewItem; // held while it plays
    int PlayAreaWidth = 0;
    int PlayAreaHeight = 0;
    int PlayAreaTop = 0;
    int PreviewDuration = 0; // seconds, fixed when a preview starts
    // The photo-folder item the slideshow walks and the index of its next picture.
    std::shared_ptr<TVideoConverter::TImageData> SlideshowItem; // held while it shows
    size_t PicturePosition = 0;

signals:
    // What the main window asks of the windows that live beside it; the start-up connects them
    // (ConnectProgramWindows), and a window built alone asks nobody.
    // The loading window shows modally with the text and returns once it closes.
    void LoadingShown(const QString& text);
    void LoadingClosed();
    // Runs the list's items in the progress window; returns when the run is over.
    void RunRequested(const TVideoConverter::TDataList* items);
    void AboutRequested();
    void UpdateCheckRequested();
    // The main window took the language: the other windows take it in their order.
    void LanguageApplied();

protected:
    void WndProc(const WindowMessage& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The preview stops first.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildTopStrip();
    void BuildListPanel();
    void BuildPreviewPanel();
    void BuildEnginePanel();
    void BuildDestinationStrip();
    void ConnectHandlers();
    // Resolves a row message's row identity; none when the row is gone.
    TCustomBarList* RowOf(const WindowMessage& message) const;
    // The row at a list index a message carried; none outside the list.
    TCustomBarList* RowAt(int index) const;
    // Moves the row's item one place (step -1 up, +1 down) in its merge group or the item list, then the row.
    void MoveRow(TCustomBarList* row, int step);
    void ShowPreviewButtons(const char* stopStem, const char* pauseStem);
    // Construction's preview steps: the player and its handlers, the native play area, the connections.
    void InitPreview();
    // Shut-down's preview steps: slideshow and preview stopped, handlers cleared, the player freed.
    void EndPreview();
    void StartPlayerPreview(TCustomBarList* row);
    // Stores the main window's handlers in the player (when there is one).
    void ClaimPlayerHandlers();
    // The shared steps of the two ways into the video edit window: the window on the row's item, opened on
    // the page (none: its first), the preview stopped, shown modally and stored as it was closed; then the
    // player's handlers given back and the row's subtitle list refreshed.
    void EditVideoItem(TCustomBarList* row, TVideoConverter::TSourceData* item, std::optional<int> page);
    // The window itself, from its creation to its destruction.
    void ShowVideoEdit(TCustomBarList* row, TVideoConverter::TSourceData* item, std::optional<int> page);
    void StartSlideshow(TCustomBarList* row);
    void StopSlideshow();
    // Hides the three centre buttons when the list has rows.
    void HideCenterButtonsWhenFilled();
    // The per-row steps after a first profile: the profile's record and texts, the target texts, the icon.
    void TakeChosenProfile(TCustomBarList* row);
    // The quality rule of a first profile for a video row: the estimate for a "CBR" target or an editable
    // model, the bounds by the profile's level otherwise; nothing without the three bit rates.
    void ApplyFirstQualityRule(TCustomBarList* row);
    bool ChooserHasProfile() const;
    // The chosen profile has a default, a maximum and a minimum video bit rate.
    bool ChooserHasVideoBitrates() const;
    int ChooserQualityLevel() const;
    // Adds the rows of a new item with the chooser's target record, ids and profile (none before a choice).
    void AddRowWithChooserTarget(const std::shared_ptr<TVideoConverter::TDataBase>& item);
    void AddDvdRowsWithChooserTarget(const std::shared_ptr<TVideoConverter::TDvdData>& disc, int& mainTitleTop);
    void AddMergeRowsWithChooserTarget(const std::shared_ptr<TVideoConverter::TMergeData>& merge);
    // The arrival of each kind of item.
    void OnVideoLoaded(const std::shared_ptr<TVideoConverter::TVideoData>& video);
    void OnDvdLoaded(const std::shared_ptr<TVideoConverter::TDvdData>& disc);
    void OnMergeLoaded(const std::shared_ptr<TVideoConverter::TMergeData>& merge);
    void OnSingleSourceLoaded(const std::shared_ptr<TVideoConverter::TDataBase>& item);

public:
    // run, sources and settings
    // Asks the warning when a click on `source` must empty the list first, and empties it on Continue;
    // false when the user cancels (nothing changed).
    bool EmptyForNewSource(TMyButton* source);
    // Empties the job list and the item list, deletes the items they held and resets the view.
    void EmptyLists();
    // Connects the source buttons, Merge, Clear, Run, the engine switches, the folder buttons, the scroll
    // bar, the fade-in timer, the minimise button and the help links to their handlers.
    void ConnectRunSourcesAndSettings();
    // Connects the online-video source button and the help menu's update check.
    void ConnectOnline();
};
