// The main window's sources: the source buttons with their warning, Merge, Clear, and freeing a removed
// photo-folder item.

#include "ui/main/FreeMain.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyScrollBar.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "foundation/widgets/FileDialogs.h"
#include "itemlist/DataManager.h"
#include "items/ImageData.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/DvdIsoFolder.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/PictureBox.h"
#include "ui/main/WarningUnit.h"
#include "ui/profiles/ProfileUnit.h"

#include <QComboBox>
#include <QFileInfo>

using namespace TVideoConverter;

namespace {

// The DVD chooser's source kinds.
enum DvdSourceKind { DiscInDrive = 0, IsoImage = 1, DvdFolder = 2 };

QString sourcesText(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QLatin1String(key), QString::fromUtf8(english));
}

// Whether a click on `source` must ask before the list is emptied: a list of another kind of source, and
// any list for a DVD (a DVD never joins anything).
bool mustAsk(const TFreeMain& window, const TMyButton* source)
{
    if (!window.JobList || window.JobList->Rows.empty())
        return false;
    return source == window.ButtonDvd || window.CurrentSource != source;
}

} // namespace

// Returns true when the caller may go on with the new source: either nothing had to be asked, or
// the user agreed and the lists are now empty. On false nothing was changed, and the caller must
// stop.
bool TFreeMain::EmptyForNewSource(TMyButton* source)
{
    if (!mustAsk(*this, source))
        return true;
    {
        // The inner block destroys the warning window before the lists are emptied.
        TWarningForm warning(this);
        if (warning.exec() != ModalResult::Ok)
            return false;
    }
    EmptyLists();
    return true;
}

// Empties items and rows together and resets what referred to them. It asks nothing; callers that
// need the user's consent get it beforehand.
void TFreeMain::EmptyLists()
{
    if (ItemList)
        ItemList->Clear();
    if (JobList)
        JobList->RemoveAll();
    // Must not go on pointing at a row that has just been removed.
    CurrentRow = nullptr;
    if (ProfileForm)
        ProfileForm->FirstRecentShow = true;
    // Has to follow the removal of the rows, because the centre add button is shown only when the
    // list is found empty. It also refills the core list and selects its last entry.
    ResetView();
    Preview->StopPreviewOfRemovedItems();
}

void TFreeMain::ButtonVideoClick(QWidget*)
{
    if (!EmptyForNewSource(ButtonVideo))
        return;
    MergeCheckBox->SetEnalbed(true);
    UpdateListEmptyFlag();
    // The stored folder is looked up only while this window has none yet; after that the last
    // chosen folder is used.
    if (LastVideoFolder.isEmpty())
        LastVideoFolder = TGlobalOption::Instance()->GetUserVideoPath();
    const QStringList files = FileDialogs::ChooseFiles(this, LastVideoFolder, VideoOpenDialogFilter);
    if (files.isEmpty())
        return;
    // Reached only with at least one file, so constFirst below is valid and a cancelled dialog
    // leaves the remembered folder as it was.
    ItemList->AddFiles(files);
    LastVideoFolder = QFileInfo(files.constFirst()).absolutePath();
    // absolutePath gives no trailing "/" except for the root, so "/home/a" becomes "/home/a/"
    // while "/" stays as it is.
    if (!LastVideoFolder.endsWith(u'/'))
        LastVideoFolder += u'/';
    TGlobalOption::Instance()->SaveUserVideoPath(LastVideoFolder);
}

void TFreeMain::CenterVideoButtonClick(QWidget* sender)
{
    ButtonVideoClick(sender);
}

void TFreeMain::ButtonDvdClick(QWidget*)
{
    if (!EmptyForNewSource(ButtonDvd))
        return;
    MergeCheckBox->SetEnalbed(false);
    UpdateListEmptyFlag();
    // The list has already been emptied if the warning was accepted, so cancelling this chooser
    // leaves an empty list.
    TLoadForm chooser(this);
    if (chooser.exec() != ModalResult::Ok)
        return;
    const QString path = chooser.PathEdit->MyText().trimmed();
    // The text for the loading window: the path for an image or a folder, replaced by the drive
    // box's entry for a disc.
    QString source = path;
    switch (chooser.SourceKind) {
    case DiscInDrive:
        if (ProfileForm)
            ProfileForm->ImageOrFolderSource = false;
        ListHost->ProgressMyScrollBar->SetPosition(0);
        ItemList->AddDVD(chooser.DriveRoot());
        source = chooser.ComboBoxDvd->currentText();
        break;
    case IsoImage:
        if (ProfileForm)
            ProfileForm->ImageOrFolderSource = true;
        // A refused image returns before LoadingShown is emitted. The loading window is closed by
        // the disc's item or its failure, and neither is to be expected here.
        if (!ItemList->AddISO(path)) {
            TMsgForm box(this);
            box.Label1->setText(sourcesText("MSGUNIT_LABEL9", "The ISO file is not a DVD-video image."));
            box.Label2->setText(QString());
            box.exec();
            return;
        }
        ListHost->ProgressMyScrollBar->SetPosition(0);
        break;
    case DvdFolder:
        if (ProfileForm)
            ProfileForm->ImageOrFolderSource = true;
        ListHost->ProgressMyScrollBar->SetPosition(0);
        ItemList->AddDVDFolder(path);
        break;
    // An unknown kind adds nothing, so no loading window may open for it.
    default:
        return;
    }
    // The disc's item, or the failure to read it, closes the loading window.
    emit LoadingShown(sourcesText("LOADING_PROGRESSUNIT_LABEL", "Loading ") + QStringLiteral("  ") + source);
}

void TFreeMain::ButtonPhotoClick(QWidget*)
{
    if (!EmptyForNewSource(ButtonPhoto))
        return;
    UpdateListEmptyFlag();
    QString folder = TGlobalOption::BrowseForFolder(this);
    // A cancelled or blank choice ends here, after the source has already been changed.
    if (folder.trimmed().isEmpty())
        return;
    // The folder is handed over without its trailing "/", but the root stays "/".
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    ItemList->AddImageFolder(folder);
}

// Ticking merges the items of the present rows; unticking removes the merge group's row through
// the row actions.
void TFreeMain::MergeCheckBoxChecked(bool checked)
{
    if (!JobList || !ItemList)
        return;
    if (checked) {
        // A merge needs at least two rows; with fewer, the tick has no effect on the list.
        if (JobList->Rows.size() < 2)
            return;
        TDataList selection;
        for (const TCustomBarList* row : JobList->Rows) {
            // Rows without an item are passed over, so the selection can be smaller than the
            // number of rows.
            if (row->Item)
                selection.Add(row->Item);
        }
        ItemList->Merge(selection);
        Preview->ImageBigScreenshot->SetPicture(Preview->LogoPicture);
        return;
    }
    const auto group = std::find_if(JobList->Rows.begin(), JobList->Rows.end(),
        [](const TCustomBarList* row) { return row->Kind == rkMergeGroup; });
    // Only the first group found is removed, and with no group in the list unticking changes
    // nothing.
    if (group != JobList->Rows.end())
        Actions->OnRemoveItem(*group);
}

void TFreeMain::ButtonClearClick(QWidget*)
{
    // Clears at once, without the warning that a change of source can show.
    EmptyLists();
}
