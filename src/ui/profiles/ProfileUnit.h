#pragma once

#include "items/Target.h"
#include "profiles/RecentProfiles.h"
#include "ui/chooser/ChooserMessages.h"
#include "ui/dialogs/YDVariableUnit.h"

#include <QByteArray>

#include <memory>

class AutoSizeLabel;
class FormPicture;
class QTimer;
class TChangeButton;
class TMyButton;
class TMyScrollBar;
class TProfile;
class TProfileItemManage;
class TProfileMajorManage;
class TProfileSecondaryManage;
struct TProfileMajorMenu;
struct TProfileSecondaryMenu;

// The modal output-profile chooser, created once at start-up and reused for every choice. The left column
// shows the categories of a source kind and slides away to show a category's groups; the right column shows
// the profile tiles of a group, of a category without groups, or the recent profiles. The window owns the
// three lists and, through the category list, both catalogues: every profile pointer below stays valid for
// the window's life.
//
// How an opener uses it:
//     form->ImageOrFolderSource = ...;              // DVD sources only: true for an ISO image or a folder
//     form->BeginChoose(TProfileForm::VideoSource); // or DvdSource
//     form->MyButtonCancel->setVisible(true);       // hidden for the first choice after loading
//     if (form->exec() == ModalResult::Ok) {
//         ... form->CurrentProfile, form->MajorId, form->SecondaryId, form->Target ...
//     }
// The results of the last OK stay until the next OK; Cancel and BeginChoose leave them as they are.
class TProfileForm : public TYDVariableForm {
    Q_OBJECT

public:
    enum SourceKinds { VideoSource = 0, DvdSource = 1 };

    explicit TProfileForm(QWidget* owner);
    ~TProfileForm() override;

    // Resets the window to the category page of the source kind (0 video, also photo and online sources;
    // 1 DVD), re-reads the recent profiles and rebuilds the categories. Show the window modally afterwards.
    void BeginChoose(int kind);

    // Captions, column captions, catalogue titles and the back button's pictures in the current language.
    void ApplyLanguage() override;

    // The recent profiles: re-read from "config.ini" (each entry restores its stored option values into
    // the catalogue's profile); a profile moved to the front of the current kind's list; the run profile
    // written to "logconfig.ini" (nothing before the first confirmed choice).
    void LoadRecentProfiles();
    void AddRecentProfile(TProfile* profile);
    void WriteJobProfile(TProfile* profile);

    void MyButtonDoneClick(QWidget* sender);
    void MyButtonCancelClick(QWidget* sender);
    void MajorButtonClick(QWidget* sender);
    void MoveTimerTimer();
    void MajorTimerTimer();
    void MajorScrollBarCurValueChange(QWidget* sender);
    void SecondScrollBarCurValueChange(QWidget* sender);
    void ItemMyScrollBarCurValueChange(QWidget* sender);
    void CategoryListScrolled(int offset);
    void GroupListScrolled(int offset);
    void TileListScrolled(int offset);

    FormPicture* Title_MImage;
    AutoSizeLabel* Label1;
    AutoSizeLabel* Label2;
    FormPicture* Image2;
    TMyButton* MajorButton;
    AutoSizeLabel* MajorLabel;
    AutoSizeLabel* ItemLabel;
    QWidget* LeftPanel;
    QWidget* SecondaryBarPanel;
    QWidget* SecondaryPanel;
    QWidget* MajorBarPanel;
    QWidget* MajorPanel;
    FormPicture* Image1;
    TMyScrollBar* MajorScrollBar;
    TMyScrollBar* SecondScrollBar;
    QWidget* ItemPanel;
    TMyScrollBar* ItemMyScrollBar;
    TChangeButton* MyButtonCancel;
    TChangeButton* MyButtonDone;
    QTimer* MoveTimer;
    QTimer* MajorTimer;

    TProfileMajorManage* CategoryList;
    TProfileSecondaryManage* GroupList;
    TProfileItemManage* TileList;

    bool ProfilesLoaded = false;
    // Set again by the main window when it empties the job list: the next listing of an empty recent list
    // puts the category caption back.
    bool FirstRecentShow = true;
    // Hides the profiles that need a physical disc; taken over by the next BeginChoose.
    bool ImageOrFolderSource = false;
    int SourceKind = VideoSource;

    // The results of the last OK.
    TProfile* CurrentProfile = nullptr;
    QByteArray MajorId;
    QByteArray SecondaryId;
    TProfileMajorMenu* CurrentMajor = nullptr;
    TProfileSecondaryMenu* CurrentSecondary = nullptr;
    TVideoConverter::TTarget Target;

    // The recent video and DVD profiles (RecentVideoProfiles, RecentDvdProfiles), newest first; they
    // point into the category list's catalogues.
    std::unique_ptr<TRecentProfiles> Recent;

private:
    const TProfileMajorMenu* CaptionMajor = nullptr;
    const QByteArray* CaptionTiles = nullptr;
    bool CaptionTilesTrimmed = false;

protected:
    void WndProc(const WindowMessage& message) override;
    void FormShow() override;

private:
    void BuildControls();
    void PlaceMajorLabel();
    void ApplyTileScroll();
    void ShowCategoryPage();
    void ListRecentProfiles(ChooserRowId row);
    void OpenMajorWithGroups(ChooserRowId row);
    void OpenGroup(ChooserRowId row);
    void OpenMajorWithoutGroups(ChooserRowId row);
    void ProfileSelected(ChooserRowId tile, bool confirm);
    void ReloadRowTitles();
    // The captions name what the columns show now, never the last OK's choice: the category whose groups
    // the left column lists (null: the category page) and the title the tiles are listed under (null:
    // "Output Profile"; `trimmed` drops a leading "to" as a column caption does). They are kept, so that a
    // new language retitles them.
    void SetMajorCaption(const TProfileMajorMenu* major);
    void SetItemCaption(const QByteArray* title, bool trimmed);
    void PlaceColumnCaptions();
    void LoadBackButtonPictures();
};
