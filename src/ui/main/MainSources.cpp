// The main window's sources: the source buttons with their warning, Merge, Clear, and a removed disc.

#include "ui/main/MainSources.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyScrollBar.h"
#include "foundation/GlobalOption.h"
#include "foundation/widgets/FileDialogs.h"
#include "itemlist/DataManager.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/DvdIsoFolder.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/NonUtf8Names.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/FreeMain.h"
#include "ui/main/MainText.h"
#include "ui/main/PictureBox.h"
#include "ui/main/WarningUnit.h"
#include "ui/profiles/ProfileUnit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

using namespace TVideoConverter;

namespace {

// The DVD chooser's source kinds.
enum DvdSourceKind { DiscInDrive = 0, IsoImage = 1, DvdFolder = 2 };

} // namespace

// The window's buttons, Merge box and list panel must exist before this object is constructed, as
// they are connected at once.
MainSources::MainSources(TFreeMain& window)
    : VideoOpenDialogFilter(VideoFileFilter())
    , Window(window)
{
    ConnectControls();
}

bool MainSources::VideoSourceChosen() const
{
    // A DVD source gives false, and so does having no source yet.
    return CurrentSource == Window.ButtonVideo || CurrentSource == Window.ButtonPhoto
        || CurrentSource == Window.ButtonYoutube;
}

void MainSources::ConnectControls()
{
    connect(Window.ButtonVideo, &TMyButton::OnClick, this, &MainSources::ButtonVideoClick);
    connect(Window.ListHost->CenterVideoButton, &TMyButton::OnClick, this, &MainSources::CenterVideoButtonClick);
    connect(Window.ButtonDvd, &TMyButton::OnClick, this, &MainSources::ButtonDvdClick);
    connect(Window.ButtonPhoto, &TMyButton::OnClick, this, &MainSources::ButtonPhotoClick);
    connect(Window.ButtonYoutube, &TMyButton::OnClick, this, &MainSources::ButtonYoutubeClick);
    connect(Window.ButtonClear, &TMyButton::OnClick, this, &MainSources::ButtonClearClick);
    connect(Window.MergeCheckBox, &TMyCheckBox::OnChecked, this, &MainSources::MergeCheckBoxChecked);
}

void MainSources::UpdateListEmptyFlag()
{
    // A missing job list counts as empty. The source clicks call this after EmptyForNewSource, so
    // a list that was just emptied for the new source is seen as empty.
    ListWasEmpty = !Window.JobList || Window.JobList->Rows.empty();
}

// With videos in the list, a click on ButtonVideo goes through unasked and the new files join
// them, a click on ButtonPhoto asks, and ButtonDvd asks even when the list already holds a DVD.
// CurrentSource is only compared here, not changed.
bool MainSources::EmptyForNewSource(TMyButton* source)
{
    // A list of another kind of source asks, and any list for a DVD: a DVD never joins anything.
    const bool mustAsk
        = Window.JobList && !Window.JobList->Rows.empty() && (source == Window.ButtonDvd || CurrentSource != source);
    if (!mustAsk)
        return true;
    {
        // The inner block takes the warning off the screen before the lists are emptied.
        TWarningForm warning(&Window);
        if (warning.exec() != ModalResult::Ok)
            return false;
    }
    EmptyLists();
    return true;
}

// Asks nothing, so a caller that wants the user's consent has to get it first, as
// EmptyForNewSource does. Works with either list missing.
void MainSources::EmptyLists()
{
    if (Window.ItemList)
        Window.ItemList->Clear();
    if (Window.JobList)
        Window.JobList->RemoveAll();
    // A plain pointer to a row that has just been removed; it has to be cleared before the view is
    // reset and anything looks at the current row again.
    Window.CurrentRow = nullptr;
    if (Window.ProfileForm)
        Window.ProfileForm->FirstRecentShow = true;
    Window.ResetView();
    Window.Preview->StopPreviewOfRemovedItems();
}

// The question about the old list comes before the file dialog, so cancelling the dialog
// afterwards does not bring an emptied list back.
void MainSources::ButtonVideoClick(QWidget*)
{
    if (!EmptyForNewSource(Window.ButtonVideo))
        return;
    Window.MergeCheckBox->SetEnalbed(true);
    UpdateListEmptyFlag();
    // Read from the options only once; later clicks start from the folder of the last chosen
    // files.
    if (LastVideoFolder.isEmpty())
        LastVideoFolder = TGlobalOption::Instance()->GetUserVideoPath();
    // Only the names that pass the check go on; when none is left, or the dialog was cancelled,
    // the remembered folder stays unchanged.
    const QStringList files
        = NonUtf8Names::Usable(&Window, FileDialogs::ChooseFiles(&Window, LastVideoFolder, VideoOpenDialogFilter));
    if (files.isEmpty())
        return;
    // Names typed into the dialog can be of any kind: the reader tells which it can read, and names the others.
    Window.ItemList->AddFiles(files);
    // The first file stands for the whole choice: "/home/me/clips/a.mp4" gives "/home/me/clips",
    // and the "/" is added below. For a file in the root the path is already "/", and the test
    // keeps it from becoming "//".
    LastVideoFolder = QFileInfo(files.constFirst()).absolutePath();
    if (!LastVideoFolder.endsWith(u'/'))
        LastVideoFolder += u'/';
    TGlobalOption::Instance()->SaveUserVideoPath(LastVideoFolder);
}

void MainSources::CenterVideoButtonClick(QWidget* sender)
{
    ButtonVideoClick(sender);
}

void MainSources::ButtonDvdClick(QWidget*)
{
    if (!EmptyForNewSource(Window.ButtonDvd))
        return;
    // A DVD cannot be merged, so the box goes off here; ButtonVideoClick switches it on again.
    Window.MergeCheckBox->SetEnalbed(false);
    UpdateListEmptyFlag();
    TLoadForm chooser(&Window);
    if (chooser.exec() != ModalResult::Ok)
        return;
    const QString path = chooser.PathEdit->MyText().trimmed();
    // Used only for the loading text; an image or a folder shows its path there.
    QString source = path;
    switch (chooser.SourceKind) {
    case DiscInDrive:
        if (Window.ProfileForm)
            Window.ProfileForm->ImageOrFolderSource = false;
        Window.ListHost->ProgressMyScrollBar->SetPosition(0);
        Window.ItemList->AddDVD(chooser.DriveRoot());
        // A drive is not chosen through the path edit, so the loading text takes the drive's entry
        // from the list instead.
        source = chooser.ComboBoxDvd->currentText();
        break;
    case IsoImage:
        if (Window.ProfileForm)
            Window.ProfileForm->ImageOrFolderSource = true;
        if (!Window.ItemList->AddISO(path)) {
            TMsgForm box(&Window);
            box.Label1->setText(MainText("MSGUNIT_LABEL9", "The ISO file is not a DVD-video image."));
            box.Label2->setText(QString());
            box.exec();
            // Leaves before LoadingShown is sent: no item will arrive for this image, so nothing
            // would close the loading window.
            return;
        }
        Window.ListHost->ProgressMyScrollBar->SetPosition(0);
        break;
    case DvdFolder:
        if (Window.ProfileForm)
            Window.ProfileForm->ImageOrFolderSource = true;
        Window.ListHost->ProgressMyScrollBar->SetPosition(0);
        Window.ItemList->AddDVDFolder(path);
        break;
    default:
        return;
    }
    // The disc's item, or the failure to read it, closes the loading window.
    emit Window.LoadingShown(MainText("LOADING_PROGRESSUNIT_LABEL", "Loading ") + QStringLiteral("  ") + source);
}

void MainSources::ButtonPhotoClick(QWidget*)
{
    if (!EmptyForNewSource(Window.ButtonPhoto))
        return;
    UpdateListEmptyFlag();
    QString folder = TGlobalOption::BrowseForFolder(&Window);
    // Trimming serves only the test for a blank answer; the folder itself goes on untrimmed,
    // because spaces may be part of its name.
    if (folder.trimmed().isEmpty() || !NonUtf8Names::Usable(&Window, folder))
        return;
    // The folder is handed over without its trailing "/", but the root stays "/".
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    // The two lists are passed by address and have to outlive this call, since they are read again
    // when the row arrives; that is why they are members.
    Window.ItemList->AddImageFolder(folder, &PicturesLeftOut, &PicturesNotUtf8);
}

void MainSources::MergeCheckBoxChecked(bool checked)
{
    TBarListManage* list = Window.JobList;
    if (!list || !Window.ItemList)
        return;
    if (checked) {
        // Offers the whole item list. A list with an item of another kind gives an empty
        // selection, so it ends at the same test as a single video: the box is checked, but
        // nothing is merged.
        const TDataList selection = MergeableItems(Window.ItemList->Count());
        if (selection.Count() < 2)
            return;
        Window.ItemList->Merge(selection);
        // The merge replaces the rows, so the preview goes back to the logo instead of a picture
        // of one of them.
        Window.Preview->ImageBigScreenshot->SetPicture(Window.Preview->LogoPicture);
        return;
    }
    // Unchecking takes the merge apart by removing its group row through the row actions, just as
    // if that row were removed by hand. Without a group nothing happens.
    const auto group = std::find_if(
        list->Rows.begin(), list->Rows.end(), [](const TCustomBarList* row) { return row->Kind == rkMergeGroup; });
    if (group != list->Rows.end())
        Window.Actions->OnRemoveItem(*group);
}

void MainSources::ButtonClearClick(QWidget*)
{
    EmptyLists();
}

void MainSources::OnVolumeRemoved(const QString& mountRoot)
{
    // Each failed cast sets this back to null, so after the loop it is either the first disc or
    // null. Later discs are not looked at.
    const TDvdData* disc = nullptr;
    for (const TDataBase* item : *Window.ItemList) {
        if ((disc = dynamic_cast<const TDvdData*>(item)))
            break;
    }
    if (!disc || !disc->DiscInfo)
        return;
    // Only a disc read from the volume's root goes; a DVD folder or image on the volume has a longer path.
    if (QDir::cleanPath(disc->DiscInfo->m_DiscPath) != QDir::cleanPath(mountRoot))
        return;
    // Emptied without the warning, as the disc can no longer be read. Both paths were cleaned
    // before they were compared, so "/media/dvd/" and "/media/dvd" count as the same root.
    EmptyLists();
}
