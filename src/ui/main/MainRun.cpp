// The main window's run: its checks, the engine switches and their notes, the output names and the
// selection counters.

#include "ui/main/MainRun.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "foundation/DataCenter.h"
#include "foundation/GlobalOption.h"
#include "itemlist/DataManager.h"
#include "items/DvdData.h"
#include "items/MediaFileInfo.h"
#include "profiles/ChosenProfile.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/FreeMain.h"
#include "ui/main/MainText.h"
#include "ui/main/OutputFolderCheck.h"
#include "ui/main/OutputNames.h"
#include "ui/profiles/ProfileUnit.h"

#include <QComboBox>
#include <QLineEdit>

using namespace TVideoConverter;

namespace {

// The output name the row shows: its edit's text while the edit exists.
QString outputNameOf(const TCustomBarList* row)
{
    // The edit wins because text typed there need not be in OutputName yet; a hidden edit still
    // counts, since the test is whether it exists, not whether it shows.
    return row->NameEdit ? row->NameEdit->text() : row->OutputName;
}

// Whether the row is something to convert for the list's kind of source.
bool qualifies(const TCustomBarList* row, const TFreeMain& window)
{
    // Only a DVD title has to be ticked; under the other sources the row's kind alone decides. No
    // source at all, or one that is not named here, falls through to the last return, so a list
    // without a source qualifies by ticked titles alone.
    const TMyButton* source = window.Sources->CurrentSource;
    if (source && source == window.ButtonVideo)
        return row->Kind == rkVideo || row->Kind == rkMergeGroup;
    if (source && source == window.ButtonYoutube)
        return row->Kind == rkOnlineVideo;
    if (source && source == window.ButtonPhoto)
        return row->Kind == rkImageFolder;
    return row->Kind == rkDvdTitle && row->Checked;
}

// The tag defaults of a run: a blank title becomes the output file's name before its extension, a blank
// artist the product name.
void fillDefaultTags(TDataBase& item)
{
    // OutputFile has to be set before this runs, because a blank title is derived from it;
    // BuildOutputNames therefore calls this last for each row. Text made of spaces alone counts as
    // blank, while any other tag is kept as the user wrote it.
    TTarget& target = item.Target;
    if (target.TagName.trimmed().isEmpty())
        target.TagName = TitleFromOutputName(target.OutputFile);
    if (target.TagArtist.trimmed().isEmpty())
        target.TagArtist = TDataCenter::Instance()->FileDescription;
}

// The boxes of the run and the engine switches; each has its own size and text place.
enum class NoteKind { OutputInvalid, NothingToConvert, Deinterlace, SafeMode };

// Builds the box on the stack and blocks in exec until the user closes it, so a caller goes on
// only after the note is gone. Each kind uses one of the form's two labels and hides or blanks the
// other, so that no text the form brings along shows beside the note.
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
        // The size comes first, because the wrap width is taken from the box: at a width of 400
        // the text wraps at 400 - 2 * 30 = 340.
        box.SetClientSize(400, 250);
        // The note's first line is wider than the box: the lines wrap within the same margin on both sides.
        box.Label1->setWrappedText(note, box.width() - 2 * 30);
        box.Label2->hide();
        // Centred on the picture, and only after wrapping, since the label's height depends on its
        // line breaks. A label taller than the picture sticks out equally above and below it.
        box.Label1->move(30, box.MImage->y() + (box.MImage->height() - box.Label1->height()) / 2);
        break;
    }
    box.exec();
}

} // namespace

// The window must have created its Run button and its engine switches before it constructs this
// object, as they are connected at once.
MainRun::MainRun(TFreeMain& window)
    : Window(window)
{
    ConnectControls();
}

void MainRun::ConnectControls()
{
    connect(Window.ButtonRun, &TMyButton::OnClick, this, &MainRun::ButtonRunClick);
    connect(Window.UseDeinterlace, &TMyCheckBox::OnChecked, this, &MainRun::UseDeinterlaceChecked);
    connect(Window.UseSafeMode, &TMyCheckBox::OnChecked, this, &MainRun::UseSafeModeChecked);
    connect(Window.UseHqCheckBox, &TMyCheckBox::OnChecked, this, &MainRun::UseHqCheckBoxChecked);
}

// Every check returns before anything is written into the items, so a refused run leaves switches,
// names and tags as they were. After the checks the order matters: the items are filled in first,
// because RunRequested hands over nothing but the item list.
void MainRun::ButtonRunClick(QWidget*)
{
    // Stopped ahead of the checks, so the preview ends even when the run is then refused.
    Window.Preview->StopPreview();
    TBarListManage* list = Window.JobList;
    if (!Window.ItemList || Window.ItemList->Count() == 0 || !list)
        return;
    if (!IsOutputFolderUsable(TGlobalOption::Instance()->VideoFolder)) {
        showNote(&Window, MainText("MSGUNIT_LABEL5", "The output path is invalid."), NoteKind::OutputInvalid);
        return;
    }
    // One qualifying row is enough to start; the rows that do not qualify stay in the list that is
    // handed over.
    const bool anything = std::any_of(
        list->Rows.begin(), list->Rows.end(), [this](const TCustomBarList* row) { return qualifies(row, Window); });
    if (!anything) {
        showNote(&Window, MainText("MSGUNIT_LABEL6", "No checked title to convert, please choose one or more title!"),
            NoteKind::NothingToConvert);
        return;
    }
    ApplyEngineOptions();
    BuildOutputNames();
    // Taking the first row is valid here because a qualifying row was found above, so the list
    // cannot be empty. Only that row's profile is written.
    if (Window.ProfileForm)
        Window.ProfileForm->WriteJobProfile(list->Rows.front()->Profile);
    emit Window.RunRequested(Window.ItemList.get());
    // A removed disc may have emptied the list while the progress window showed.
    if (!Window.ProfileForm || !Window.JobList)
        return;
    // Title and member rows are passed over, so a disc or a merge adds the profile of its own row
    // and not one more for each part. Online videos add none.
    for (const TCustomBarList* row : Window.JobList->Rows) {
        if (row->Kind == rkVideo || row->Kind == rkImageFolder || row->Kind == rkDvd || row->Kind == rkMergeGroup)
            Window.ProfileForm->AddRecentProfile(row->Profile);
    }
}

// Runs at the start of each run, so the switches may change freely before that without touching an
// item. Needs a job list, which ButtonRunClick has checked.
void MainRun::ApplyEngineOptions()
{
    bool isNumber = false;
    // The entry's text is parsed, not its position: "4" gives 4 threads. A text that is no number
    // leaves each item's ThreadNum as it was, while ThreadChoices still gets the number of
    // entries.
    const int threads = Window.ThreadNumCombox->currentText().toInt(&isNumber);
    for (TCustomBarList* row : Window.JobList->Rows) {
        if (!row->Item)
            continue;
        TGlobal& global = row->Item->Global;
        global.UseDeinterlace = Window.UseDeinterlace->Checked();
        global.UseSafeMode = Window.UseSafeMode->Checked();
        global.UseHq = Window.UseHqCheckBox->Checked();
        if (isNumber)
            global.ThreadNum = threads;
        global.ThreadChoices = Window.ThreadNumCombox->count();
    }
}

// Walks the rows once and picks the naming by kind. Rows without an item are skipped when names
// and tags are stored, but a disc row without one still names its titles.
void MainRun::BuildOutputNames()
{
    // Folder and name are joined as they stand, so the separator has to come with the folder's
    // text: "/out/" and "clip.mp4" give "/out/clip.mp4".
    const QString folder = Window.ListHost->OutputEdit->MyText();
    for (TCustomBarList* row : Window.JobList->Rows) {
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
            // A title without media info adds 0 rather than being left out. That keeps the numbers
            // in step with SubRows, so that entry i of the resulting names belongs to sub-row i
            // below.
            QList<int> titles;
            for (const TCustomBarList* title : row->SubRows)
                titles.append(title->MediaInfo ? title->MediaInfo->m_TitleNo : 0);
            const OutputNames::DvdOutputs outputs = OutputNames::ForDvd(folder, name, titles);
            if (row->Item)
                row->Item->Target.OutputFile = outputs.Disc;
            for (size_t i = 0; i < row->SubRows.size(); ++i) {
                if (TDataBase* title = row->SubRows[i]->Item.get())
                    title->Target.OutputFile = outputs.Titles[qsizetype(i)];
            }
            break;
        }
        // A member is named from its source file's path and the row's suffix, not from the name
        // shown in the row, so it needs its media info as well as its item.
        case rkMergeMember:
            if (row->MediaInfo && row->Item)
                row->Item->Target.OutputFile
                    = OutputNames::ForMergeMember(folder, row->MediaInfo->m_FilePath, row->Suffix);
            break;
        // DVD title rows end up here: their output file is set through the disc's row above, and
        // only their tags are filled in below.
        default:
            break;
        }
        if (row->Item)
            fillDefaultTags(*row->Item);
    }
}

// The box itself is asked rather than the argument, and switching it off shows nothing. The switch
// reaches the items later, through ApplyEngineOptions.
void MainRun::UseDeinterlaceChecked(bool)
{
    if (!Window.UseDeinterlace->Checked())
        return;
    const TMyButton* source = Window.Sources->CurrentSource;
    // Only the DVD source gets the DVD wording; with no source chosen the wording for files is
    // used.
    const QString note = source && source == Window.ButtonDvd
        ? MainText("MSGUNIT_LABEL_BUTTONDVD",
            "If your original DVD is interleaving video, the Advanced\n\nDe-interlace Accelerator can make your "
            "video much clearer.")
        : MainText("MSGUNIT_LABEL7",
            "If your original file is interleaving video, the Advanced\n\nDe-interlace Accelerator can make your "
            "video much clearer.");
    showNote(&Window, note, NoteKind::Deinterlace);
}

void MainRun::UseSafeModeChecked(bool)
{
    if (!Window.UseSafeMode->Checked())
        return;
    showNote(&Window,
        MainText("MSGUNIT_LABEL8",
            "If you encounter any problems during the conversion process such as:\n\n* Conversion stops "
            "unexpectedly. \n* The conversion sequence goes wrong, etc.\n\nPlease switch to Safe Mode "
            "conversion. \n\nNote:\nIt takes longer to convert under Safe Mode than Normal Mode."),
        NoteKind::SafeMode);
}

// Nothing happens at the click; ApplyEngineOptions reads this switch when a run starts.
void MainRun::UseHqCheckBoxChecked(bool) { }

// Counts afresh from the rows on each call, so it has to run after a selection change and before
// FindSingleSelectedRow and UpdatePlayButton, which rely on these numbers.
void MainRun::UpdateSelectionCounts()
{
    SelectedCount = SelectedVideos = SelectedMergeGroups = SelectedMergeMembers = SelectedDvds = SelectedTitles = 0;
    LastSelectedIndex = 0;
    for (const TCustomBarList* row : Window.JobList->Rows) {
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
        // Photo folders and online videos have no counter of their own but still raise the total:
        // two videos and a photo folder give SelectedVideos 2 and SelectedCount 3.
        default:
            break;
        }
        ++SelectedCount;
        // The last selected row in list order, not the one clicked last. It stays 0 when nothing
        // is selected, so SelectedCount has to be looked at first.
        LastSelectedIndex = row->Index;
    }
}

// Trusts SelectedCount from the last UpdateSelectionCounts. With none or several rows selected,
// CurrentRow keeps its earlier value.
void MainRun::FindSingleSelectedRow()
{
    if (SelectedCount != 1)
        return;
    const std::vector<TCustomBarList*>& rows = Window.JobList->Rows;
    const auto selected
        = std::find_if(rows.begin(), rows.end(), [](const TCustomBarList* row) { return row->Selected; });
    // The selection may have changed since it was counted; the current row is then left alone.
    if (selected == rows.end())
        return;
    Window.CurrentRow = *selected;
    LastSelectedIndex = (*selected)->Index;
}

// CurrentRow has to be up to date before this call; while it is null, every row's edit is hidden.
// The edits are hidden and not deleted, so BuildOutputNames still reads the names typed into them.
void MainRun::HideOtherNameEdits()
{
    for (TCustomBarList* row : Window.JobList->Rows) {
        if (row != Window.CurrentRow && row->NameEdit) {
            row->NameEdit->hide();
            row->update();
        }
    }
}

void MainRun::UpdatePlayButton()
{
    // Play stays off while there is no preview player.
    Window.Preview->ButtonStop->SetEnable(Window.Preview->Player && SelectedVideos < 2 && SelectedMergeGroups < 1);
}
