#pragma once

#include "items/DataList.h"
#include "ui/dialogs/YDVariableUnit.h"
#include "ui/main/FadeIn.h"
#include "ui/main/JobListHost.h"
#include "ui/main/MainPreview.h"
#include "ui/main/MainRun.h"
#include "ui/main/MainSettings.h"
#include "ui/main/MainSources.h"
#include "ui/main/ProfileChoice.h"
#include "ui/main/RowActions.h"
#include "ui/main/RowWindows.h"

#include <QPointer>
#include <QString>

#include <memory>

class AutoSizeLabel;
class FormPicture;
class PictureBox;
class QCloseEvent;
class QComboBox;
class QTimer;
class TBarListManage;
class TCustomBarList;
class TMyButton;
class TMyCheckBox;
class TMyVariablePanel;
class TProfileForm;
namespace TVideoConverter {
class TDataManager;
} // namespace TVideoConverter

// The program's single main window: the source buttons across the top, the job list with its scroll bar
// on the left, the preview panel and the engine switches with Run on the right, the destination folder
// below. It keeps the item list and the job list in step: the rows and the item list only post messages
// to it (WndProc), and every row action changes both lists. Each further role is an object the window owns
// and hands its messages to: the sources and the loaded items (Sources), the run with its engine switches
// and selection counters (Run), the list panel (ListHost), the row actions (Actions), the windows a row
// opens (Rows), the profile choice (Profiles), the settings and links (Settings) and the preview (Preview).
// The window itself keeps the controls, the view reset, the fade-in with the start-up checks and the
// texts.
//
// The roles are given what they use: the list panel, the preview, the settings, the row windows, the row
// actions and the profile choice get the controls, lists and roles they work with and emit what the
// window does for them. The sources and the run work with most of the window's controls and roles and
// are given the whole window; the public controls and roles below are theirs to use.
//
// Ownership: the window owns the job list, the item list and every item the user removes (an item is
// deleted once no row, list entry or merge group names it any more); the items in the item list belong to
// it through the list. Everything runs on the user-interface thread.
class TFreeMain : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TFreeMain(QWidget* owner);
    ~TFreeMain() override;

    // ---- construction and shut-down

    // The row at a list index a message carried; none outside the list.
    TCustomBarList* RowAt(int index) const;
    // Ends the preview, deletes the job list, the item list with the items left in it and the command
    // registries.
    void FormDestroy();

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

    TMyButton* ButtonVideo;
    TMyButton* ButtonYoutube;
    TMyButton* ButtonClear;
    TMyButton* ButtonOption;
    TMyButton* ButtonDvd;
    TMyButton* ButtonPhoto;
    TMyVariablePanel* MyVariablePanel5;
    TMyVariablePanel* MyVariablePanel3;
    TMyCheckBox* UseHqCheckBox;
    TMyCheckBox* UseDeinterlace;
    TMyCheckBox* UseSafeMode;
    AutoSizeLabel* Label1;
    QComboBox* ThreadNumCombox;
    TMyCheckBox* MergeCheckBox;
    TMyButton* ButtonRun;
    PictureBox* Image2;
    QTimer* Timer1;

    // ---- state

    TBarListManage* JobList = nullptr; // owned
    // The profile chooser that the start-up hands over; none in a window built alone.
    QPointer<TProfileForm> ProfileForm;
    std::unique_ptr<TVideoConverter::TDataManager> ItemList;
    QPointer<TCustomBarList> CurrentRow; // not owned; none once its row is gone

    // Set by the first tick of Timer1: later ticks only switch alpha blending off.
    bool FadedIn = false;
    // The fade-in the first tick of Timer1 starts; the start-up checks run when it has ended.
    std::unique_ptr<FadeIn> Fade;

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
    // The source buttons, Merge, Clear and the loaders' results.
    std::unique_ptr<MainSources> Sources;
    // Run, the engine switches and the selection counters.
    std::unique_ptr<MainRun> Run;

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
    // Connects the controls no role object takes (the core list and Option, the fade-in timer and the
    // minimise button) and what the roles emit for the window to do.
    void ConnectControls();
    // Resolves a row message's row identity; none when the row is gone.
    TCustomBarList* RowOf(const WindowMessage& message) const;

    // The top strip's picture and the dividers between the source buttons.
    FormPicture* Image3;
    FormPicture* Image9;
    FormPicture* Image10;
    FormPicture* Image8;
    FormPicture* Image11;
    FormPicture* Image12;
    // The engine panel's two dividers.
    PictureBox* Image7;
    PictureBox* Image1;
    // The previous run's abnormal-end record, taken when the window was made; reported once.
    bool PreviousRunEndedAbnormally = false;
};
