/*
 * Shows the program's global options and writes them back. The constructor places the controls,
 * ApplyLanguage sets the captions and rebuilds the update list, and FormShow copies the shared
 * TGlobalOption into the controls and aligns the fields to the width of the captions. A picked
 * folder goes into the shared options at once, while the other choices wait for DoneButtonClick,
 * which also saves. ApplyLanguage puts the update list back on its first entry, so the stored
 * choice has to be selected after it.
 */
#include "ui/dialogs/GlobalSettings.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/NonUtf8Names.h"
#include "ui/dialogs/OptionsSave.h"
#include "ui/dialogs/SkinEdit.h"

#include <QComboBox>

#include <algorithm>

namespace {

constexpr int CaptionGap = 3;
constexpr int ButtonGap = 10;
// The audio list's own left, and the least room it keeps to its caption.
constexpr int AudioListLeft = 176;
constexpr int AudioCaptionGap = 8;
constexpr int ListHeight = 21;
// The browse buttons' right edge (461 + 28 = 489) less the check boxes' left of 40, which gives
// 449.
constexpr int CheckBoxWidth = 461 + 28 - 40;
// A position in AudioLanguages, counted from 0; it has to follow if that list is reordered.
constexpr int EnglishEntry = 1;
// A stored update value that names no entry shows this one.
constexpr int EveryDayEntry = 1;

// These names are shown untranslated and stored as text in the options. A changed spelling would
// no longer match a stored choice.
const char* const AudioLanguages[] = { "Chinese", "English", "French", "German", "Italian", "Japanese", "Korean",
    "Portuguese", "Russian", "Spanish", "Thai" };

struct Text {
    const char* key;
    const char* english;
};

// The position in this table is what the options store, from 0 for "Always" to 4 for "Never".
// Reordering the entries would change the meaning of stored values.
const Text UpdateEntries[] = {
    { "GLOBAL_SETTTING_DEFAULT_ALWAYS", "Always" },
    { "GLOBAL_SETTTING_DEFAULT_EVERY_DAY", "Every Day" },
    { "GLOBAL_SETTTING_DEFAULT_EVERY_WEEK", "Every Week" },
    { "GLOBAL_SETTTING_DEFAULT_EVERY_MONTH", "Every Month" },
    { "GLOBAL_SETTTING_DEFAULT_NEVER", "Never" },
};

// The translation is looked up on each call and not when the table is set up, so a rebuilt list
// follows the current language.
QString text(const Text& entry)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(
        QString::fromLatin1(entry.key), QString::fromLatin1(entry.english));
}

QComboBox* newList(QWidget* parent, QRect place)
{
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    list->setGeometry(place);
    return list;
}

TChangeButton* newBrowseButton(QWidget* parent, QRect place)
{
    TChangeButton* button = FormSkin::NewCaptionButton(parent, place);
    button->SetCaption(QStringLiteral("..."));
    return button;
}

// The left and width of 0 are filled in by FormShow. The edit is read-only, so its path changes
// through the folder picker and not by typing.
TMyEdit* newFolderEdit(QWidget* parent, int top)
{
    TMyEdit* edit = NewSkinEdit(parent, { 0, top, 0, ListHeight });
    edit->SetReadOnly(true);
    return edit;
}

// The picked folder goes into the edit and, in memory, into the option; a cancelled picker changes nothing.
void browseInto(QWidget* owner, TMyEdit* edit, QString& option)
{
    const QString folder = TGlobalOption::BrowseForFolder(owner);
    // The empty answer of a cancelled picker is tested first, so the name check runs only on a
    // real folder. A folder that fails the check also leaves both the edit and the option as they
    // were.
    if (folder.isEmpty() || !NonUtf8Names::Usable(owner, folder))
        return;
    edit->SetEditText(folder);
    // The option is a reference into the shared options, so the new folder counts from now on,
    // even if the form is then closed without Done; nothing here puts the old one back.
    option = folder;
}

} // namespace

TGlobalSettingUnit::TGlobalSettingUnit(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(608, 302);
    ButtonMin->hide();
    Label1 = new AutoSizeLabel(this, 40, 40);
    Label3 = new AutoSizeLabel(this, 40, 157);
    Label4 = new AutoSizeLabel(this, 40, 220);
    Label5 = new AutoSizeLabel(this, 40, 189);
    AudioComboBox = newList(this, { AudioListLeft, 36, 193, ListHeight });
    for (const char* language : AudioLanguages)
        AudioComboBox->addItem(QString::fromLatin1(language));
    // This choice stands when FormShow does not find the stored language in the list.
    AudioComboBox->setCurrentIndex(EnglishEntry);
    // Only the row and height are final here; FormShow sets the left and width once the captions'
    // widths are known.
    UpdateComboBox = newList(this, { 0, 153, 0, ListHeight });
    // The check boxes reach to the browse buttons' right edge: the captions run wider than 329 pixels in
    // the fonts here, and nothing stands to their right.
    OpenfolderCheckBox = FormSkin::NewCheckBox(this, { 40, 68, CheckBoxWidth, 19 });
    ShutdownCheckBox = FormSkin::NewCheckBox(this, { 40, 99, CheckBoxWidth, 19 });
    ChangeButton3 = newBrowseButton(this, { 461, 185, 28, 22 });
    ChangeButton4 = newBrowseButton(this, { 461, 215, 28, 22 });
    VideoFolderEdit = newFolderEdit(this, 186);
    SnapshotFolderEdit = newFolderEdit(this, 215);
    DoneButton = FormSkin::NewCaptionButton(this, { 506, 265, 68, 20 });
    // Done keeps 34 pixels to the right edge (608 - 574) and 17 to the bottom (302 - 285).
    Anchors->Set(DoneButton, Qt::RightEdge | Qt::BottomEdge);
    MyButtonDestOpen = FormSkin::NewCaptionButton(this, { 506, 216, 68, 20 });
    ChangeButton2 = FormSkin::NewCaptionButton(this, { 506, 185, 68, 20 });
    connect(ChangeButton3, &TChangeButton::OnClick, this, &TGlobalSettingUnit::ChangeButton3Click);
    connect(ChangeButton4, &TChangeButton::OnClick, this, &TGlobalSettingUnit::ChangeButton4Click);
    connect(ChangeButton2, &TChangeButton::OnClick, this, &TGlobalSettingUnit::ChangeButton2Click);
    connect(MyButtonDestOpen, &TChangeButton::OnClick, this, &TGlobalSettingUnit::MyButtonDestOpenClick);
    connect(DoneButton, &TChangeButton::OnClick, this, &TGlobalSettingUnit::DoneButtonClick);
    // Comes last because it writes to labels, buttons and the update list, which must all exist by
    // then.
    ApplyLanguage();
}

void TGlobalSettingUnit::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    Label1->setText(texts->GetText(
        QStringLiteral("GLOBAL_SETTTING_DEFAULT_AUDIO_LANGUAGE"), QStringLiteral("Default Audio Language:")));
    OpenfolderCheckBox->SetCaption(texts->GetText(QStringLiteral("GLOBAL_SETTTING_OPEN"),
        QStringLiteral("Open the output folder when finished the conversion jobs. ")));
    ShutdownCheckBox->SetCaption(texts->GetText(QStringLiteral("GLOBAL_SETTTING_SHUTDOWN"),
        QStringLiteral("Shut down computer when finished the conversion jobs.")));
    Label3->setText(texts->GetText(QStringLiteral("GLOBAL_SETTTING_UPDATE"), QStringLiteral("Check for update:")));
    Label5->setText(texts->GetText(QStringLiteral("GLOBAL_SETTTING_OUTPUTFOLDER"), QStringLiteral("Output Folder:")));
    Label4->setText(
        texts->GetText(QStringLiteral("GLOBAL_SETTTING_SNAPSHOTFOLDER"), QStringLiteral("Snapshot Folder:")));
    const QString open = texts->GetText(QStringLiteral("BUTTON_OPEN"), QStringLiteral("Open"));
    ChangeButton2->SetCaption(open);
    MyButtonDestOpen->SetCaption(open);
    DoneButton->SetCaption(texts->GetText(QStringLiteral("BUTTON_DONE"), QStringLiteral("Done")));
    // The list is emptied first, or a second call would add the five entries again.
    UpdateComboBox->clear();
    for (const Text& entry : UpdateEntries)
        UpdateComboBox->addItem(text(entry));
    UpdateComboBox->setCurrentIndex(0);
}

void TGlobalSettingUnit::FormShow()
{
    TYDVariableForm::FormShow();
    const TGlobalOption* options = TGlobalOption::Instance();
    OpenfolderCheckBox->SetChecked(options->OpenFolderWhenDone);
    ShutdownCheckBox->SetChecked(options->ShutDownWhenDone);
    VideoFolderEdit->SetEditText(options->VideoFolder);
    SnapshotFolderEdit->SetEditText(options->SnapshotFolder);
    // The match is exact and case-sensitive. A name that is not listed gives -1, and the current
    // selection stays.
    const int language = AudioComboBox->findText(options->AudioLanguage, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (language >= 0)
        AudioComboBox->setCurrentIndex(language);
    const int update = options->CheckForUpdateIndex;
    // With five entries, 0 to 4 are taken as stored; -1 or 5, for example, shows entry 1, "Every
    // Day".
    UpdateComboBox->setCurrentIndex(update >= 0 && update < UpdateComboBox->count() ? update : EveryDayEntry);

    // The three fields share one left edge, set by the widest of their captions. With a widest
    // caption of 100 pixels, left is 40 + 100 + 3 = 143 and width is 461 - 143 - 10 = 308, which
    // leaves a gap of 10 before the browse buttons.
    const int widest = std::max({ 0, Label3->width(), Label4->width(), Label5->width() });
    const int left = Label3->x() + widest + CaptionGap;
    const int width = ChangeButton3->x() - left - ButtonGap;
    for (QWidget* control : std::initializer_list<QWidget*> { UpdateComboBox, VideoFolderEdit, SnapshotFolderEdit })
        control->setGeometry(left, control->y(), width, control->height());
    // The audio list keeps its place unless its caption reaches it: then it moves right of the caption.
    AudioComboBox->move(std::max(AudioListLeft, Label1->x() + Label1->width() + AudioCaptionGap), AudioComboBox->y());
}

void TGlobalSettingUnit::ChangeButton3Click(QWidget*)
{
    browseInto(this, VideoFolderEdit, TGlobalOption::Instance()->VideoFolder);
}

void TGlobalSettingUnit::ChangeButton4Click(QWidget*)
{
    browseInto(this, SnapshotFolderEdit, TGlobalOption::Instance()->SnapshotFolder);
}

// Opens the folder shown in the edit, which is the stored one or the one picked since.
void TGlobalSettingUnit::ChangeButton2Click(QWidget*)
{
    TGlobalOption::OpenFolder(VideoFolderEdit->MyText());
}

void TGlobalSettingUnit::MyButtonDestOpenClick(QWidget*)
{
    TGlobalOption::OpenFolder(SnapshotFolderEdit->MyText());
}

// Copies every control into the shared options before saving, because the save call is given only
// the form and no values. The audio language is stored by name and the update choice by position,
// the same forms in which FormShow reads them back.
void TGlobalSettingUnit::DoneButtonClick(QWidget*)
{
    TGlobalOption* options = TGlobalOption::Instance();
    options->OpenFolderWhenDone = OpenfolderCheckBox->Checked();
    options->ShutDownWhenDone = ShutdownCheckBox->Checked();
    options->VideoFolder = VideoFolderEdit->MyText();
    options->SnapshotFolder = SnapshotFolderEdit->MyText();
    options->AudioLanguage = AudioComboBox->currentText();
    options->CheckForUpdateIndex = UpdateComboBox->currentIndex();
    SaveOptionsOrTell(this);
    done(ModalResult::Ok);
}
