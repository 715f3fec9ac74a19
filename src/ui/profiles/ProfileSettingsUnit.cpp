/*
 * Builds the settings window and handles its layout and typing, while the profile's values are
 * filled in by ShowProfile and SelectFromTarget. The constructor creates the controls at
 * provisional places, gives them their captions, shows the profile and then lays the row's own
 * choices over it. When the window appears, FormShow puts the size texts into the edits and moves
 * the columns to fit the translated captions. From then on the event filter keeps the number
 * fields to digits and reports when a size edit loses focus.
 */
#include "ui/profiles/ProfileSettingsUnit.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyVariablePanel.h"
#include "items/DataBase.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/SkinEdit.h"
#include "ui/profiles/ProfileTexts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

const QColor GreyCaption(167, 165, 164);
constexpr int NoteWidth = 515;
constexpr int ListWidth = 109;
constexpr int ListHeight = 22;

// The parent owns the list. PlaceColumns later changes the left position but keeps the top and the
// width given here.
QComboBox* newList(QWidget* parent, int left, int top, bool editable = false)
{
    auto* list = new QComboBox(parent);
    list->setEditable(editable);
    list->setGeometry(left, top, ListWidth, ListHeight);
    return list;
}

// At left 32 in a panel 579 wide, the note leaves 32 on each side (32 + 515 + 32), so its centred
// text sits in the middle of the panel.
QLabel* newNote(QWidget* parent, int left, int top)
{
    auto* note = new QLabel(parent);
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note->setGeometry(left, top, NoteWidth, 16);
    return note;
}

// Keys and focus changes go to the line edit inside the control, not to the control itself, so the
// event filter has to watch this inner field. Gives null if there is none.
QLineEdit* innerEdit(TMyEdit* edit)
{
    return edit->findChild<QLineEdit*>();
}

// Typed characters other than the digits and backspace are dropped; keys that type nothing pass.
bool IsDroppedKey(const QKeyEvent& key)
{
    const QString text = key.text();
    // Arrow and modifier keys carry no text. Backspace and Delete do carry a control character on
    // common platforms, so they have to be let through by key code.
    if (text.isEmpty() || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return false;
    // The length is tested first, which drops input of several characters at once and makes
    // reading the first one valid.
    return text.size() != 1 || text[0] < QLatin1Char('0') || text[0] > QLatin1Char('9');
}

} // namespace

// The order of the calls matters: captions and profile values need the controls to exist, and
// SelectFromTarget needs the lists that ShowProfile fills. The profile, the item and the chooser
// are kept as plain pointers.
TProfileSettingsForm::TProfileSettingsForm(QWidget* owner, TProfileForm* chooser, TProfile* profile,
    TVideoConverter::TDataBase* item, const QByteArray& majorId, const QByteArray& secondaryId)
    : TYDVariableForm(owner)
    , InitialProfile(profile)
    , InitialMajorId(majorId)
    , InitialSecondaryId(secondaryId)
    , EditedItem(item)
    , m_chooser(chooser)
{
    SetClientSize(631, 405);
    BuildControls();
    // The box lies over the place of MyButtonLRestore, both starting at 22 from the left. It keeps
    // its state while hidden, and SelectFromTarget still sets its tick.
    chheckTwoPassEncode->hide();
    ApplyLanguage();
    ShowProfile(InitialProfile, InitialMajorId, InitialSecondaryId);
    SelectFromTarget(EditedItem->Target);
    // Comes last so that the result starts as an exact copy of the item's target; the rate-mode
    // setters run by ShowProfile have already written BitrateModel into ResultTarget.
    ResultTarget = EditedItem->Target;
}

// Qt deletes the controls that have the window or one of its panels as parent. The chooser,
// profile and item are not deleted here.
TProfileSettingsForm::~TProfileSettingsForm() = default;

void TProfileSettingsForm::BuildControls()
{
    ButtonMin->hide();
    // Created before the other controls, because a later child lies above its older siblings. For
    // the same reason the title strip is raised again once the background is in place.
    auto* background = new FormPicture(this, false, true);
    background->setGeometry(rect());
    background->SetPicture(FormSkin::Picture("PROFILE_SETTINGS_BACKGROUND"));
    RaiseTitleStrip();

    Label1 = new AutoSizeLabel(this, 29, 38);
    OutputprofileButton = FormSkin::NewSmallCaptionButton(this, { 131, 32, 369, 25 }, GreyCaption);
    OutputprofileButton->SetCaptionX(8);
    const QImage arrow = FormSkin::Picture("ITEM_COMBOX_DOWN");
    OutputprofileButton->SetIconNormal(arrow);
    OutputprofileButton->SetIconMouseOn(arrow);
    OutputprofileButton->SetIconMouseDown(arrow);
    // Leaves 12 pixels to the right of the arrow: on the button's width of 369, an arrow 10 wide
    // starts at 347.
    OutputprofileButton->SetIconX(OutputprofileButton->width() - arrow.width() - 12);
    connect(OutputprofileButton, &TChangeButton::OnClick, this, &TProfileSettingsForm::OutputprofileButtonClick);
    Label2 = new QLabel(this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(29, 66, 572, 30);
    Label3 = new AutoSizeLabel(this, 29, 98);
    BuildVideoGroup();
    Label10 = new AutoSizeLabel(this, 29, 244);
    BuildAudioGroup();

    chheckTwoPassEncode = FormSkin::NewCheckBox(this, { 22, 369, 122, 19 });
    MyButtonLRestore = FormSkin::NewSmallCaptionButton(this, { 22, 370, 80, 20 }, GreyCaption);
    MyButtonCancel = FormSkin::NewSmallCaptionButton(this, { 334, 370, 70, 20 }, GreyCaption);
    MyButtonOk = FormSkin::NewSmallCaptionButton(this, { 417, 370, 70, 20 }, GreyCaption);
    MyButtonApplyAll = FormSkin::NewSmallCaptionButton(this, { 508, 370, 100, 20 }, GreyCaption);
    connect(MyButtonLRestore, &TChangeButton::OnClick, this, &TProfileSettingsForm::MyButtonLRestoreClick);
    connect(MyButtonCancel, &TChangeButton::OnClick, this, &TProfileSettingsForm::MyButtonCancelClick);
    connect(MyButtonOk, &TChangeButton::OnClick, this, &TProfileSettingsForm::MyButtonOkClick);
    connect(MyButtonApplyAll, &TChangeButton::OnClick, this, &TProfileSettingsForm::MyButtonApplyAllClick);
}

// Positions are relative to the panel. The left positions of the options are provisional, as
// PlaceColumns sets them again, but the tops stay as given here.
void TProfileSettingsForm::BuildVideoGroup()
{
    MyVariablePanel1 = FormSkin::NewFramedPanel(this, { 22, 114, 579, 116 });
    QWidget* group = MyVariablePanel1;
    Label4 = new AutoSizeLabel(group, 24, 17);
    cbxVideoCodec = newList(group, 96, 11);
    Label7 = new AutoSizeLabel(group, 249, 17);
    VBitrate = newList(group, 342, 11, true);
    // Keeps a typed bit rate from being added as an entry, so the list holds just what
    // FillBitrateChoices put there.
    VBitrate->setInsertPolicy(QComboBox::NoInsert);
    // This field belongs to the list and exists only while the list is editable; making the list
    // read-only would leave the pointer dangling.
    m_bitrateField = VBitrate->lineEdit();
    m_bitrateField->installEventFilter(this);
    VBRButton = FormSkin::NewModeButton(group, { 464, 12, 43, 20 });
    VBRButton->SetCaption(QStringLiteral("VBR"));
    CBRButton = FormSkin::NewModeButton(group, { 507, 12, 43, 20 });
    CBRButton->SetCaption(QStringLiteral("CBR"));
    connect(VBRButton, &TChangeButton::OnClick, this, &TProfileSettingsForm::VBRButtonClick);
    connect(CBRButton, &TChangeButton::OnClick, this, &TProfileSettingsForm::CBRButtonClick);
    Label5 = new AutoSizeLabel(group, 24, 52);
    cbxVideoRate = newList(group, 96, 46);
    Label8 = new AutoSizeLabel(group, 268, 52);
    cbxVideoAspect = newList(group, 342, 46);
    Label6 = new AutoSizeLabel(group, 28, 86);
    cbxVideoResolution = newList(group, 341, 82);
    // The activated signal is sent when the user picks an entry, not when code changes the
    // selection, so filling the list does not run the handler as a user's choice.
    connect(cbxVideoResolution, &QComboBox::activated, this, [this] { cbxVideoResolutionChange(cbxVideoResolution); });
    EditResoWidth = NewSkinEdit(group, { 96, 82, 47, 21 });
    Label15 = new QLabel(QStringLiteral("\u00D7"), group);
    Label15->move(146, 85);
    // PlaceColumns puts the height edit after this label's width, so the label must be as wide as
    // its text.
    Label15->adjustSize();
    EditResoHeight = NewSkinEdit(group, { 158, 82, 47, 21 });
    m_widthField = innerEdit(EditResoWidth);
    m_heightField = innerEdit(EditResoHeight);
    for (QLineEdit* field : { m_widthField, m_heightField })
        field->installEventFilter(this);
    // The window starts with the size list; ShowTypedSize brings these three up in its place.
    EditResoWidth->hide();
    EditResoHeight->hide();
    Label15->hide();
    MyButtonCustomize = FormSkin::NewSmallCaptionButton(group, { 217, 83, 70, 20 }, GreyCaption);
    connect(MyButtonCustomize, &TChangeButton::OnClick, this, &TProfileSettingsForm::MyButtonCustomizeClick);
    Label16 = newNote(group, 32, 52);
}

// Uses the same two columns as the video panel. Label17 lies across the options and takes their
// place when ShowAudioOptions hides them.
void TProfileSettingsForm::BuildAudioGroup()
{
    MyVariablePanel5 = FormSkin::NewFramedPanel(this, { 22, 260, 579, 84 });
    QWidget* group = MyVariablePanel5;
    Label11 = new AutoSizeLabel(group, 18, 19);
    cbxAudioCodec = newList(group, 96, 12);
    Label12 = new AutoSizeLabel(group, 290, 19);
    cbxAudioChannel = newList(group, 342, 13);
    Label13 = new AutoSizeLabel(group, 18, 54);
    cbxAudioRate = newList(group, 96, 49);
    Label14 = new AutoSizeLabel(group, 291, 54);
    cbxAudioBitRate = newList(group, 342, 49);
    Label17 = newNote(group, 32, 36);
}

// Changes the caption widths, so the columns fit only after PlaceColumns has run on the new texts.
void TProfileSettingsForm::ApplyLanguage()
{
    using ProfileText::Get;
    Label1->setText(Get("PROFILESETTINGSUNIT_OUTPUT_FILE", "Output Profile:"));
    Label3->setText(Get("PROFILESETTINGSUNIT_VIDEO_OPTIONS", "Video Options"));
    Label4->setText(Get("PROFILESETTINGSUNIT_VIDEO_CODEC", "Video Codec:"));
    Label7->setText(Get("PROFILESETTINGSUNIT_QUALITY", "Bit Rate(Quality): "));
    Label5->setText(Get("PROFILESETTINGSUNIT_FRAME", "Frame Rate:"));
    Label8->setText(Get("PROFILESETTINGSUNIT_ASPECT_RATIO", "Aspect Ratio:"));
    Label6->setText(Get("PROFILESETTINGSUNIT_RESOLUTION", "Resolution:"));
    // This caption and the text of Label16 depend on the profile and on how the size is shown. The
    // constructor therefore calls ApplyLanguage before ShowProfile, which then sets them to match.
    MyButtonCustomize->SetCaption(Get("PROFILESETTINGSUNIT_CUSTOMIZE", "Customize"));
    Label16->setText(Get("PROFILESETTINGSUNIT_KEEP_ORIGINAL_VIDEO", "Video Codec: Keep original video"));
    Label10->setText(Get("PROFILESETTINGSUNIT_AUDIO_OPTIONS", "Audio Options"));
    Label11->setText(Get("PROFILESETTINGSUNIT_AUDIO_CODEC", "Audio Codec:"));
    Label12->setText(Get("PROFILESETTINGSUNIT_CHANNEL", "Channel:"));
    Label14->setText(Get("PROFILESETTINGSUNIT_BIT", "Bit Rate:"));
    Label13->setText(Get("PROFILESETTINGSUNIT_SAMPLE_RATE", "Sample Rate:"));
    chheckTwoPassEncode->SetCaption(Get("PROFILESETTINGSUNIT_TWO_PASS", "two pass encode"));
    Label17->setText(Get("PROFILESETTINGSUNIT_AUDIO_INFO", "Audio Codec: Keep original 5.1 channel, AC3/DTS audio"));
    MyButtonLRestore->SetCaption(Get("BUTTON_DEFAULT", "Default"));
    MyButtonCancel->SetCaption(Get("BUTTON_CANCEL", "Cancel"));
    MyButtonOk->SetCaption(Get("BUTTON_OK", "OK"));
    MyButtonApplyAll->SetCaption(Get("BUTTON_APPLY_TO_ALL", "Apply to All"));
}

void TProfileSettingsForm::FormShow()
{
    TYDVariableForm::FormShow();
    // The opener may set WidthText and HeightText after construction, so the edits can take them
    // only now. A typed size from the constructor is already in both texts.
    EditResoWidth->SetEditText(WidthText);
    EditResoHeight->SetEditText(HeightText);
    PlaceColumns();
}

// Spreads the spare width of the video panel between the columns and gives the audio panel the
// same ones. Example with widest captions w1 = 80 and w2 = 95: spare is 579 - (80 + 95 + 218 + 86)
// = 100, q is 10, left captions start at 11, lists at 93, right captions at 243, VBitrate at 340
// and VBRButton at 454.
void TProfileSettingsForm::PlaceColumns()
{
    const int w1 = std::max({ Label4->width(), Label5->width(), Label6->width(), Label11->width(), Label13->width() });
    const int w2 = std::max({ Label7->width(), Label8->width(), Label12->width(), Label14->width() });
    const int spare
        = MyVariablePanel1->width() - (w1 + w2 + 2 * cbxVideoCodec->width() + VBRButton->width() + CBRButton->width());
    const int q = (spare / 2) / 5;
    const int labelLeft = q + 1;
    for (QWidget* label : std::initializer_list<QWidget*> { Label4, Label5, Label6, Label11, Label13 })
        label->move(labelLeft, label->y());
    const int listLeft = labelLeft + w1 + 2;
    for (QWidget* list : std::initializer_list<QWidget*> {
             cbxVideoCodec, cbxVideoRate, cbxVideoResolution, cbxAudioCodec, cbxAudioRate })
        list->move(listLeft, list->y());
    // Reads the codec list's new position, so the left lists must have been moved already. The
    // steps below likewise build on controls placed just before them.
    const int rightLabelLeft = 4 * q + cbxVideoCodec->x() + cbxVideoCodec->width() + 1;
    for (QWidget* label : std::initializer_list<QWidget*> { Label7, Label8, Label12, Label14 })
        label->move(rightLabelLeft, label->y());
    VBitrate->move(Label7->x() + w2 + 2, VBitrate->y());
    VBRButton->move(VBitrate->x() + VBitrate->width() + 5, VBRButton->y());
    CBRButton->move(VBRButton->x() + VBRButton->width(), CBRButton->y());
    for (QWidget* list : std::initializer_list<QWidget*> { cbxVideoAspect, cbxAudioChannel, cbxAudioBitRate })
        list->move(VBitrate->x(), list->y());
    // The edits take the size list's place, so both ways of showing the size start at the same
    // left edge.
    EditResoWidth->move(cbxVideoResolution->x(), EditResoWidth->y());
    Label15->move(EditResoWidth->x() + EditResoWidth->width() + 3, Label15->y());
    EditResoHeight->move(Label15->x() + Label15->width() + 3, EditResoHeight->y());
    MyButtonCustomize->move(Label7->x(), MyButtonCustomize->y());
}

bool TProfileSettingsForm::eventFilter(QObject* watched, QEvent* event)
{
    // The null test keeps a null object from matching a field pointer that is still null while the
    // controls are being built.
    const bool sizeEdit = watched && (watched == m_widthField || watched == m_heightField);
    // Returning true stops the key before the field sees it. The event type is tested first, which
    // makes the cast to a key event valid.
    if (event->type() == QEvent::KeyPress && (sizeEdit || (watched && watched == m_bitrateField))
        && IsDroppedKey(*static_cast<QKeyEvent*>(event)))
        return true;
    // The handlers get the outer edit rather than the inner field. The event is then passed on, so
    // the field still handles its own loss of focus.
    if (event->type() == QEvent::FocusOut && sizeEdit) {
        if (watched == m_widthField)
            EditResoWidthExit(EditResoWidth);
        else
            EditResoHeightExit(EditResoHeight);
    }
    return TYDVariableForm::eventFilter(watched, event);
}

bool TProfileSettingsForm::Shown(const QWidget* control) const
{
    // Tells whether the control would be visible once the window is. Plain isVisible would be
    // false for every control during the constructor, where ShowProfile and SelectFromTarget
    // already ask.
    return control->isVisibleTo(this);
}
