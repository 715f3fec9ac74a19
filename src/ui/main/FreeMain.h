#pragma once

#include "items/DataList.h"
#include "ui/dialogs/YDVariableUnit.h"
#include "ui/main/FadeIn.h"
#include "ui/main/JobListHost.h"
#include "ui/main/MainPreview.h"
#include "ui/main/MainSettings.h"
#include "ui/main/ProfileChoice.h"
#include "ui/main/RowActions.h"
#include "ui/main/RowWindows.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class AutoSizeLabel;
class FormPicture;
class PictureBox;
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
class TMyScrollBar;
class TMyVariablePanel;
class TProfileForm;
namespace TVideoConverter {
class TDataBase;
class TDataManager;
class TDvdData;
class TImageData;
class TMergeData;
class TVideoData;
struct TTarget;
} // namespace TVideoConverter

// The program's single main window: the source buttons across the top, the job list with its scroll bar
// on the left, the preview panel and the engine switches with Run on the right, the destination folder
// below. It keeps the item list and the job list in step: the rows and the item list only post messages
// to it (WndProc), and every row action changes both lists. Each further role is an object the window owns
// and hands its messages to: the list panel (ListHost), the row actions (Actions), the windows a row opens
// (Rows), the profile choice (Profiles), the settings and links (Settings) and the preview (Preview).
//
// Ownership: the window owns the job list, the item list and every item the user removes (an item is
// deleted once no row, list entry or merge group names it any more); the items in the item list belong to
// it through the list. Everything runs on the user-interface thread.
class TFreeMain : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TFreeMain(QWidget* owner);
    ~TFreeMain() override;

    // ---- construction, accepted files, shut-down

    // The 64 video file extensions, lower case with the leading dot, in the order of the open-file filter.
    static const QStringList& VideoExtensions();
    // True when the text equals one of VideoExtensions exactly (case-sensitive).
    static bool IsVideoExtension(const QString& extension);
    // The open-file filter: "video files|" and "*" plus every extension, joined with ";".
    static QString VideoFileFilter();
    // The local files among dropped addresses whose lower-cased extension is a video extension, in drop
    // order; paths are taken whole.
    static QStringList AcceptedDropPaths(const QList<QUrl>& urls);

    // Remembers whether the job list is empty now; called at the start of every add.
    void UpdateListEmptyFlag();
    // The row at a list index a message carried; none outside the list.
    TCustomBarList* RowAt(int index) const;
    // Ends the preview, deletes the job list, the item list with the items left in it and the command
    // registries.
    void FormDestroy();

    // ---- message hub

    // Drive removal: a removed volume's mount root; when the first disc item of the list was read from
    // that root, both lists are emptied.
    void OnVolumeRemoved(const QString& mountRoot);

    // ---- adding loaded items

    void OnLoaderProgress(const QString& fileName);
    void OnLoadingFinished();
    // A new item by its id, or 0 when reading a disc failed. An id the item list no longer holds is ignored.
    void OnMediaLoaded(TVideoConverter::ItemId id);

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

    // ---- view reset, fade-in, start-up checks, minimising

    void ResetView();
    // Reports an abnormal end of the previous run, once.
    void CheckAbnormalEnd();
    // Tells that the stored output folder is missing and which folder serves this run instead.
    void NoteMissingOutputFolder();
    // The first tick fades the window in; every later one (after a restore) makes it opaque at once.
    void Timer1Timer();
    // The end of the fade-in: the window opaque, then the start-up checks.
    void FadeInFinished();
    void ButtonMinClick(QWidget* sender = nullptr);

    // ---- texts and pictures

    // Every text of the window, the worded source-button pictures, then the long-lived windows and the
    // job list.
    void ApplyLanguage() override;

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
    QTimer* Timer1;

    // ---- state

    TBarListManage* JobList = nullptr; // owned
    // The profile chooser that the start-up hands over; none in a window built alone.
    QPointer<TProfileForm> ProfileForm;
    std::unique_ptr<TVideoConverter::TDataManager> ItemList;
    QPointer<TCustomBarList> CurrentRow; // not owned; none once its row is gone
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

    // The list panel, its scroll bar and the destination strip.
    std::unique_ptr<JobListHost> ListHost;
    // The row actions that change the list.
    std::unique_ptr<RowActions> Actions;
    // The windows a row opens.
    std::unique_ptr<RowWindows> Rows;
    // The rows' output profiles.
    std::unique_ptr<ProfileChoice> Profiles;
    // The options, the help menu and the corner links.
    std::unique_ptr<MainSettings> Settings;
    // The centre picture, the player and the slideshow.
    std::unique_ptr<MainPreview> Preview;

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
    // The preview stops first.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildTopStrip();
    void BuildPreviewPanel();
    void BuildEnginePanel();
    // Resolves a row message's row identity; none when the row is gone.
    TCustomBarList* RowOf(const WindowMessage& message) const;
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
    // Connects the source buttons, Merge, Clear, Run, the engine switches, Option, the core list, the
    // fade-in timer and the minimise button to their handlers.
    void ConnectRunSourcesAndSettings();
    // Connects the online-video source button.
    void ConnectOnline();
};
