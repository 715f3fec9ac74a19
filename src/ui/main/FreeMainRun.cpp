// The main window's run: its checks, the engine switches and their notes, the output names, the selection
// counters and the item-list log.

#include "ui/main/FreeMain.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "foundation/DataCenter.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "itemlist/DataManager.h"
#include "items/DvdData.h"
#include "items/MediaFileInfo.h"
#include "profiles/ChosenProfile.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/ItemListLog.h"
#include "ui/main/OutputFolderCheck.h"
#include "ui/main/OutputNames.h"
#include "ui/profiles/ProfileUnit.h"

#include <QComboBox>
#include <QLineEdit>

using namespace TVideoConverter;

namespace {

QString text(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QLatin1String(key), QString::fromUtf8(english));
}

// The output name the row shows: its edit's text while the edit exists.
QString outputNameOf(const TCustomBarList* row)
{
    return row->NameEdit ? row->NameEdit->text() : row->OutputName;
}

// Whether the row is something to convert for the list's kind of source.
bool qualifies(const TCustomBarList* row, const TFreeMain& window)
{
    const TMyButton* source = window.CurrentSource;
    // The null test keeps an unset source from matching a button that is itself null.
    if (source && source == window.ButtonVideo)
        return row->Kind == rkVideo || row->Kind == rkMergeGroup;
    if (source && source == window.ButtonYoutube)
        return row->Kind == rkOnlineVideo;
    if (source && source == window.ButtonPhoto)
        return row->Kind == rkImageFolder;
    // Reached for the remaining sources, an unset one included. A disc's own row does not count,
    // so a disc whose titles are all unticked gives nothing to convert.
    return row->Kind == rkDvdTitle && row->Checked;
}

// The tag defaults of a run: a blank title becomes the output file's name before its extension, a blank
// artist the product name.
void fillDefaultTags(TDataBase& item)
{
    // OutputFile must be set before this, since a blank title is derived from it. A tag made only
    // of spaces counts as blank.
    TTarget& target = item.Target;
    if (target.TagName.trimmed().isEmpty())
        target.TagName = TitleFromOutputName(target.OutputFile);
    if (target.TagArtist.trimmed().isEmpty())
        target.TagArtist = TDataCenter::Instance()->FileDescription;
}

// The boxes of the run and the engine switches; each has its own size and text place.
enum class NoteKind { OutputInvalid, NothingToConvert, Deinterlace, SafeMode };

// Each kind shows its note in one of the form's two labels and hides or blanks the other. The call
// returns only when the box is closed.
void showNote(QWidget* owner, const QString& note, NoteKind kind)
{
    TMsgForm box(owner);
    switch (kind) {
    case NoteKind::OutputInvalid:
        box.Label1->setText(note);
        box.Label2->setText(QString());
        break;
    case NoteKind::NothingToConvert:
        box.SetClientSize(380, 150);
        box.Label1->hide();
        box.Label2->move(30, box.Label2->y());
        box.Label2->setText(note);
        break;
    case NoteKind::Deinterlace:
        box.SetClientSize(380, 150);
        box.Label1->move(30, box.Label1->y());
        box.Label1->setText(note);
        box.Label2->hide();
        break;
    case NoteKind::SafeMode:
        // The size comes first because the wrap width is taken from it: a box 400 wide leaves 340
        // for the text, 30 free on each side.
        box.SetClientSize(400, 250);
        // The note's first line is wider than the box: the lines wrap within the same margin on both sides.
        box.Label1->setWrappedText(note, box.width() - 2 * 30);
        box.Label2->hide();
        // Centred on the picture's height. This needs the label's final height, so it follows the
        // wrapping.
        box.Label1->move(30, box.MImage->y() + (box.MImage->height() - box.Label1->height()) / 2);
        break;
    }
    box.exec();
}

} // namespace

// Runs the checks from cheapest to most specific, then writes the options and names into the
// items, and only then asks for the run. A failed check returns before any item is changed.
void TFreeMain::ButtonRunClick(QWidget*)
{
    // The preview stops even when one of the checks below then refuses the run.
    Preview->StopPreview();
    if (!ItemList || ItemList->Count() == 0 || !JobList)
        return;
    if (!IsOutputFolderUsable(TGlobalOption::Instance()->VideoFolder)) {
        showNote(this, text("MSGUNIT_LABEL5", "The output path is invalid."), NoteKind::OutputInvalid);
        return;
    }
    // One qualifying row is enough to go on; rows that do not qualify are not removed here.
    const bool anything = std::any_of(JobList->Rows.begin(), JobList->Rows.end(),
        [this](const TCustomBarList* row) { return qualifies(row, *this); });
    if (!anything) {
        showNote(this, text("MSGUNIT_LABEL6", "No checked title to convert, please choose one or more title!"),
            NoteKind::NothingToConvert);
        return;
    }
    // Both calls write into the rows' items, so they must come before RunRequested hands the item
    // list over.
    ApplyEngineOptions();
    BuildOutputNames();
    // Only the first row's profile is written. The front row exists here, because the check above
    // found at least one row.
    if (ProfileForm)
        ProfileForm->WriteJobProfile(JobList->Rows.front()->Profile);
    emit RunRequested(ItemList.get());
    // A removed disc may have emptied the list while the progress window showed.
    if (!ProfileForm || !JobList)
        return;
    // Disc titles, merge members and online videos are left out, so their profiles do not enter
    // the recent ones through a run.
    for (const TCustomBarList* row : JobList->Rows) {
        if (row->Kind == rkVideo || row->Kind == rkImageFolder || row->Kind == rkDvd || row->Kind == rkMergeGroup)
            ProfileForm->AddRecentProfile(row->Profile);
    }
}

// Copies the engine boxes into each row's item at the start of a run. Later clicks on the boxes
// therefore reach the items only with the next run.
void TFreeMain::ApplyEngineOptions()
{
    bool isNumber = false;
    // When the core list's text is no number, for instance when the list is empty, isNumber stays
    // false and each item keeps the ThreadNum it had.
    const int threads = ThreadNumCombox->currentText().toInt(&isNumber);
    for (TCustomBarList* row : JobList->Rows) {
        if (!row->Item)
            continue;
        TGlobal& global = row->Item->Global;
        global.UseDeinterlace = UseDeinterlace->Checked();
        global.UseSafeMode = UseSafeMode->Checked();
        global.UseHq = UseHqCheckBox->Checked();
        if (isNumber)
            global.ThreadNum = threads;
        // The number of entries in the core list, stored whether or not the chosen text was a
        // number.
        global.ThreadChoices = ThreadNumCombox->count();
    }
}

// Gives each item its full output path from the destination folder and the row's name, then fills
// the blank tags from that path. The names come from the edits, so text the user has just typed is
// taken in.
void TFreeMain::BuildOutputNames()
{
    // Names are appended to this text directly, so it must bring its own trailing separator:
    // "D:/Out/" and "a.mp4" give "D:/Out/a.mp4".
    const QString folder = ListHost->OutputEdit->MyText();
    for (TCustomBarList* row : JobList->Rows) {
        const QString name = outputNameOf(row);
        switch (row->Kind) {
        case rkVideo:
        case rkImageFolder:
        case rkMergeGroup:
        case rkOnlineVideo:
            if (row->Item)
                row->Item->Target.OutputFile = folder + name;
            break;
        case rkDvd: {
            QList<int> titles;
            // A title without media info is entered as 0 instead of being skipped. The list thus
            // keeps one entry for each sub-row, which the loop over outputs.Titles below relies
            // on.
            for (const TCustomBarList* title : row->SubRows)
                titles.append(title->MediaInfo ? title->MediaInfo->m_TitleNo : 0);
            const OutputNames::DvdOutputs outputs = OutputNames::ForDvd(folder, name, titles);
            if (row->Item)
                row->Item->Target.OutputFile = outputs.Disc;
            // The sub-rows' items get their paths here, from the disc's row, by the same index
            // that built the titles list.
            for (size_t i = 0; i < row->SubRows.size(); ++i) {
                if (TDataBase* title = row->SubRows[i]->Item.get())
                    title->Target.OutputFile = outputs.Titles[qsizetype(i)];
            }
            break;
        }
        case rkMergeMember:
            // A member is named after its own source file and suffix; the name shown in its row is
            // not used.
            if (row->MediaInfo && row->Item)
                row->Item->Target.OutputFile
                    = OutputNames::ForMergeMember(folder, row->MediaInfo->m_FilePath, row->Suffix);
            break;
        // A title row keeps the name its disc's row gave it. The disc must therefore come before
        // its titles in Rows, or the tag defaults below would be derived from an outdated name.
        default:
            break;
        }
        if (row->Item)
            fillDefaultTags(*row->Item);
    }
}

// Shows the note when the box is switched on and stays silent when it is switched off. The setting
// itself is read later, by ApplyEngineOptions.
void TFreeMain::UseDeinterlaceChecked(bool)
{
    if (!UseDeinterlace->Checked())
        return;
    // The wording depends on the current source: a DVD list speaks of the original DVD, any other
    // source, or none, of the original file.
    const QString note = CurrentSource && CurrentSource == ButtonDvd
        ? text("MSGUNIT_LABEL_BUTTONDVD",
            "If your original DVD is interleaving video, the Advanced\n\nDe-interlace Accelerator can make your "
            "video much clearer.")
        : text("MSGUNIT_LABEL7",
            "If your original file is interleaving video, the Advanced\n\nDe-interlace Accelerator can make your "
            "video much clearer.");
    showNote(this, note, NoteKind::Deinterlace);
}

void TFreeMain::UseSafeModeChecked(bool)
{
    if (!UseSafeMode->Checked())
        return;
    showNote(this,
        text("MSGUNIT_LABEL8",
            "If you encounter any problems during the conversion process such as:\n\n* Conversion stops "
            "unexpectedly. \n* The conversion sequence goes wrong, etc.\n\nPlease switch to Safe Mode "
            "conversion. \n\nNote:\nIt takes longer to convert under Safe Mode than Normal Mode."),
        NoteKind::SafeMode);
}

// Nothing to do at the click: ApplyEngineOptions reads the box when a run starts.
void TFreeMain::UseHqCheckBoxChecked(bool) { }

// Recounts everything from zero in one pass over the rows, so it can be called after any change of
// selection. Two selected videos and one merge group give SelectedVideos 2, SelectedMergeGroups 1
// and SelectedCount 3. The job list must exist.
void TFreeMain::UpdateSelectionCounts()
{
    SelectedCount = SelectedVideos = SelectedMergeGroups = SelectedMergeMembers = SelectedDvds = SelectedTitles = 0;
    // Also the value left when nothing is selected, so SelectedCount has to be consulted before
    // this index is used.
    LastSelectedIndex = 0;
    for (const TCustomBarList* row : JobList->Rows) {
        if (!row->Selected)
            continue;
        switch (row->Kind) {
        case rkVideo:
            ++SelectedVideos;
            break;
        case rkDvd:
            ++SelectedDvds;
            break;
        case rkMergeGroup:
            ++SelectedMergeGroups;
            break;
        case rkDvdTitle:
            ++SelectedTitles;
            break;
        case rkMergeMember:
            ++SelectedMergeMembers;
            break;
        // Kinds without a counter of their own, such as image folders and online videos, still
        // raise SelectedCount below.
        default:
            break;
        }
        ++SelectedCount;
        LastSelectedIndex = row->Index;
    }
}

// Relies on the counters being fresh, so UpdateSelectionCounts must run first. With no row or
// several rows selected, CurrentRow keeps its earlier value.
void TFreeMain::FindSingleSelectedRow()
{
    if (SelectedCount != 1)
        return;
    const auto selected = std::find_if(
        JobList->Rows.begin(), JobList->Rows.end(), [](const TCustomBarList* row) { return row->Selected; });
    if (selected == JobList->Rows.end())
        return;
    CurrentRow = *selected;
    LastSelectedIndex = CurrentRow->Index;
}

// Leaves only the current row's name edit visible. CurrentRow must be up to date before the call;
// when it is null, the edits of all rows are hidden.
void TFreeMain::HideOtherNameEdits()
{
    for (TCustomBarList* row : JobList->Rows) {
        if (row != CurrentRow && row->NameEdit) {
            row->NameEdit->hide();
            row->update();
        }
    }
}

// Works from the counters of UpdateSelectionCounts. One selected video leaves Play available,
// while two videos or a single merge group switch it off.
void TFreeMain::UpdatePlayButton()
{
    // Play stays off while there is no preview player.
    Preview->ButtonStop->SetEnable(Preview->Player && SelectedVideos < 2 && SelectedMergeGroups < 1);
}

void TFreeMain::LogItemList()
{
    // The leading "::" picks the free function; without it the name would resolve to this method,
    // which takes no argument.
    if (ItemList)
        ::LogItemList(*ItemList);
}
