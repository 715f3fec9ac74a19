/*
 * Runs the video edit window: four pages chosen by buttons above one shared preview. The form owns
 * the controls and the page objects, and passes signals, filtered key and mouse events and player
 * messages on to them; the pages work on the controls through the form. Each showing fills the
 * pages from EditInfo. Done and Apply check the input, note the pressed button and close through
 * done(), which also stops the preview. Neither writes anything back: StoreSettings copies the
 * controls into whatever record its caller hands over.
 */
#include "ui/editors/VideoEditForm.h"

#include "controls/ImageList.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyLoadAnimation.h"
#include "controls/MyMusicProgressBar.h"
#include "controls/MyTimerBar.h"
#include "controls/MyVariablePanel.h"
#include "foundation/Language.h"
#include "items/TargetText.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/VideoEditInfo.h"
#include "player/PlayerCore.h"
#include "player/PreviewPlayArea.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/TimePicker.h"
#include "ui/editors/TrimTimes.h"
#include "ui/editors/VideoEditCropPage.h"
#include "ui/editors/VideoEditGeneralPage.h"
#include "ui/editors/VideoEditPreview.h"
#include "ui/editors/VideoEditSubtitlePage.h"
#include "ui/editors/VideoEditTrimPage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

constexpr int ClientWidth = 524;
constexpr int ClientHeight = 593;
// The frames are looked up as LOADING_FRAME_0 to LOADING_FRAME_11, so this count has to match the
// pictures that exist under those names.
constexpr int BusyFrameCount = 12;
constexpr int BusyFrameSize = 82;
// Two separate numberings live under this one property: page numbers on the page buttons, and 0 to
// 8 on the crop handles and the preview area. A tag has a meaning only together with the kind of
// control it was read from.
const char* const TagProperty = "VideoEditTag";
// Zero-padded, 24-hour fields make text order equal time order: "09:59:59" sorts before
// "10:00:00", while an unpadded "9:59:59" would sort after it. ValidatePages compares such texts,
// so the padding must stay.
const QString PickerFormat = QStringLiteral("HH:mm:ss");

// The English text is read as UTF-8 because it may hold characters outside ASCII, such as the
// no-break spaces in the audio volume caption; read as Latin-1, each of those would become two
// characters.
QString text(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QString::fromLatin1(key), QString::fromUtf8(english));
}

QString pickerText(const QTimeEdit* picker)
{
    return picker->time().toString(PickerFormat);
}

// Seconds since midnight, the unit ChangeTrimClick gives the time bar: 00:01:30 gives 90, and the
// largest value, 23:59:59, gives 86399.
int formPickerSeconds(const QTimeEdit* picker)
{
    const QTime time = picker->time();
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

} // namespace

// The page objects are created before any control is built, and each gets only a reference to the
// form. Their constructors must therefore not touch the form's controls; that work has to wait for
// the calls made from the body below.
TVideoEditForm::TVideoEditForm(QWidget* owner)
    : TYDVariableForm(owner)
    , General(std::make_unique<VideoEditGeneralPage>(*this))
    , Subtitle(std::make_unique<VideoEditSubtitlePage>(*this))
    , Trim(std::make_unique<VideoEditTrimPage>(*this))
    , Crop(std::make_unique<VideoEditCropPage>(*this))
    , Preview(std::make_unique<VideoEditPreview>(*this))
{
    setWindowTitle(QStringLiteral("VideoEdit"));
    SetClientSize(ClientWidth, ClientHeight);
    ButtonMin->hide();
    BuildPreview();
    BuildPageButtons();
    BuildGeneralPage();
    BuildSubtitlePage();
    BuildTrimPage();
    BuildCropPage();
    BuildClosingButtons();
    ConnectHandlers();
    ConnectPageHandlers();
    RaiseTitleStrip();

    GroupBoxGeneral->show();
    for (QWidget* page : { GroupBoxSubtitle, GroupBoxTrim, GroupBoxCop })
        page->hide();
    DateTimePickerStart->setDisplayFormat(PickerFormat);
    DateTimePickerEnd->setDisplayFormat(PickerFormat);
    // Key presses in these edits pass through eventFilter first, which lets the crop page swallow
    // a key before the edit sees it.
    for (QLineEdit* edit : { EditCropLeft, EditCropTop, EditCropWidth, EditCropHeight })
        edit->installEventFilter(this);
    Subtitle->LoadFonts();
    // Must come after ConnectHandlers, which sets the page tags: SelectPage compares them, and
    // without them every button would read as tag 0.
    ButtonGeneralClick();
    Preview->PlayAreaBounds = PanelPlayArea->geometry();
    Preview->ShowStopped();
    ComboBoxCropOriginal->addItems({ text("EDIT_CROP_FREE", "Free"), text("EDIT_CROP_LETTERBOX", "Crop LetterBox"),
        QStringLiteral("16:9"), QStringLiteral("4:3"), QStringLiteral("1:1") });
    // Selects the letterbox entry, index 1. The combo box is connected through activated, which Qt
    // emits only for a choice by the user, so this selection does not run
    // ComboBoxCropOriginalChange.
    ComboBoxCropOriginal->setCurrentIndex(1);
    ComboBoxSubtitilePosition->addItems({ text("EDIT_POSITION_TOP", "Top"), text("EDIT_POSITION_CENTER", "Center"),
        text("EDIT_POSITION_BOTTOM", "Bottom") });
    ComboBoxSubtitilePosition->setCurrentIndex(0);
    // The position in this array becomes the tag: 0 to 2 are the upper handles from left to right,
    // 3 and 4 the left and right ones, 5 to 7 the lower ones, and 8 the preview area. Reordering
    // the array renumbers what the crop page's mouse handlers receive.
    const QWidget* handles[] = { LTCtrlPoint, TCtrlPoint, RTCtrlPoint, LCtrlPoint, RCtrlPoint, LBCtrlPoint, BCtrlPoint,
        RBCtrlPoint, PanelPlayArea };
    for (int tag = 0; tag < int(std::size(handles)); ++tag) {
        const_cast<QWidget*>(handles[tag])->setProperty(TagProperty, tag);
        const_cast<QWidget*>(handles[tag])->installEventFilter(this);
    }
    ApplyLanguage();
}

// The disconnect finds the right connections because ConnectPageHandlers names the form as their
// context object. It runs while the page objects still exist, since members are destroyed only
// after this body.
TVideoEditForm::~TVideoEditForm()
{
    // A window that goes takes the focus from a crop edit, which then tells that it was left: the pages
    // must not hear that while they go.
    for (QLineEdit* edit : { EditCropLeft, EditCropTop, EditCropWidth, EditCropHeight })
        edit->disconnect(this);
}

// Gives 0 for a null control and for one without a tag, which is also the tag of the upper left
// handle. Code that has to tell these apart must test the property itself, as eventFilter does.
int TVideoEditForm::Tag(const QObject* control)
{
    return control ? control->property(TagProperty).toInt() : 0;
}

void TVideoEditForm::ConnectHandlers()
{
    ButtonGeneral->setProperty(TagProperty, GeneralPage);
    ChangeSubtitle->setProperty(TagProperty, SubtitlePage);
    ChangeTrim->setProperty(TagProperty, TrimPage);
    ChangeCop->setProperty(TagProperty, CropPage);
    connect(ButtonGeneral, &TMyButton::OnClick, this, [this] { ButtonGeneralClick(); });
    connect(ChangeSubtitle, &TMyButton::OnClick, this, [this] { ChangeSubtitleClick(); });
    connect(ChangeTrim, &TMyButton::OnClick, this, [this] { ChangeTrimClick(); });
    connect(ChangeCop, &TMyButton::OnClick, this, [this] { ChangeCopClick(); });
    connect(ChangeButtonDone, &TChangeButton::OnClick, this, [this] { ChangeButtonDoneClick(); });
    connect(ChangeButtonApply, &TChangeButton::OnClick, this, [this] { ChangeButtonApplyClick(); });
    connect(CheckBoxGeneral, &TMyCheckBox::OnChecked, this,
        [this](bool checked) { General->CheckBoxGeneralChecked(checked); });
    connect(VolumeBar, &TMyMusicProgressBar::OnVolumeChange, this, [this] { General->VolumeBarVolumeChange(); });
    connect(
        ChangeButtonGeneralReset, &TChangeButton::OnClick, this, [this] { General->ChangeButtonGeneralResetClick(); });
}

void TVideoEditForm::ConnectPageHandlers()
{
    connect(CheckBoxSubtitle, &TMyCheckBox::OnChecked, this,
        [this](bool checked) { Subtitle->CheckBoxSubtitleChecked(checked); });
    connect(MyButtonInner, &TMyCheckBox::OnChecked, this,
        [this](bool checked) { Subtitle->MyButtonInnerChecked(checked); });
    connect(MyButtonExtra, &TMyCheckBox::OnChecked, this,
        [this](bool checked) { Subtitle->MyButtonExtraChecked(checked); });
    connect(
        ChangeButtonSubtitleAdd, &TChangeButton::OnClick, this, [this] { Subtitle->ChangeButtonSubtitleAddClick(); });

    connect(TimerPlay, &QTimer::timeout, this, [this] { Preview->TimerPlayTimer(); });
    connect(PlayButton, &TMyButton::OnClick, this, [this] { Preview->PlayButtonClick(); });
    connect(MyButton1, &TMyButton::OnClick, this, [this] { Preview->MyButton1Click(); });
    connect(TimerBar, &TMyTimerBar::OnBeginTimerChange, this, [this] { Trim->TimerBarBeginTimerChange(); });
    connect(TimerBar, &TMyTimerBar::OnEndTimerChange, this, [this] { Trim->TimerBarEndTimerChange(); });
    connect(TimerBar, &TMyTimerBar::OnCurTimerChange, this, [this] { Preview->TimerBarCurTimerChange(); });
    // timeChanged also fires when code sets a different time, not just when the user edits it, so
    // the trim page's handlers must cope with being called while the page fills its own pickers.
    connect(DateTimePickerStart, &QTimeEdit::timeChanged, this, [this] { Trim->DateTimePickerStartChange(); });
    connect(DateTimePickerEnd, &QTimeEdit::timeChanged, this, [this] { Trim->DateTimePickerEndChange(); });
    connect(CheckBoxTrim, &TMyCheckBox::OnChecked, this, [this](bool checked) { Trim->CheckBoxTrimChecked(checked); });
    connect(ChangeButtonResetTrim, &TChangeButton::OnClick, this, [this] { Trim->ChangeButtonResetTrimClick(); });

    connect(CheckBoxCrop, &TMyCheckBox::OnChecked, this, [this](bool checked) { Crop->CheckBoxCropChecked(checked); });
    connect(ComboBoxCropOriginal, &QComboBox::activated, this, [this] { Crop->ComboBoxCropOriginalChange(); });
    for (QLineEdit* edit : { EditCropLeft, EditCropTop, EditCropWidth, EditCropHeight }) {
        // textChanged reports texts set by code as well as typed ones, so the crop page's own
        // writes to an edit come back into EditCropChange. editingFinished comes on Enter or when
        // the focus leaves, and the lambda passes on which edit it was.
        connect(edit, &QLineEdit::textChanged, this, [this] { Crop->EditCropChange(); });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { Crop->CropEditFinished(edit); });
    }
    // The widget argument is dropped because each up-down control has a handler of its own; only
    // the direction matters.
    connect(UpDownCropLeft, &TUpDown::OnChangingEx, this,
        [this](QWidget*, UpDownDirection direction) { Crop->UpDownCropLeftChangingEx(direction); });
    connect(UpDownCropTop, &TUpDown::OnChangingEx, this,
        [this](QWidget*, UpDownDirection direction) { Crop->UpDownCropTopChangingEx(direction); });
    connect(UpDownCropWidth, &TUpDown::OnChangingEx, this,
        [this](QWidget*, UpDownDirection direction) { Crop->UpDownCropWidthChangingEx(direction); });
    connect(UpDownCropHeight, &TUpDown::OnChangingEx, this,
        [this](QWidget*, UpDownDirection direction) { Crop->UpDownCropHeightChangingEx(direction); });
    connect(ChangeButtonCropReset, &TChangeButton::OnClick, this, [this] { Crop->ChangeButtonCropResetClick(); });
    connect(TimerFree, &QTimer::timeout, this, [this] { Crop->TimerFreeTimer(); });
}

// Returning true keeps an event from its target. Only a key swallowed by the crop page does so
// here; mouse events are reported to the crop page and then still go to the base class filter.
bool TVideoEditForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool cropEdit
        = watched == EditCropLeft || watched == EditCropTop || watched == EditCropWidth || watched == EditCropHeight;
    if (cropEdit && event->type() == QEvent::KeyPress)
        return Crop->CropEditKeyPress(static_cast<QKeyEvent*>(event));
    const bool press = event->type() == QEvent::MouseButtonPress;
    // The order of these tests matters: the cast to QMouseEvent is valid only once the type is
    // known to be a press or a release. The second press of a double click has an event type of
    // its own, so CtrlPointMouseUp can be called without a CtrlPointMouseDown just before it.
    if (!cropEdit && (press || event->type() == QEvent::MouseButtonRelease) && watched->property(TagProperty).isValid()
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (press)
            Crop->CtrlPointMouseDown(watched);
        else
            Crop->CtrlPointMouseUp(watched);
    }
    return TYDVariableForm::eventFilter(watched, event);
}

// Does the part of a page change that the four click handlers share; they show and hide the group
// boxes themselves. The button of the chosen page is disabled and the other three enabled. Trim
// points and crop boundaries appear only on their own page and only while its check box is ticked,
// so leaving the page clears them from the shared preview controls.
void TVideoEditForm::SelectPage(int tag)
{
    for (TMyButton* button : { ButtonGeneral, ChangeSubtitle, ChangeTrim, ChangeCop })
        button->SetEnable(Tag(button) != tag);
    TimerBar->ShowTimerCtrlPoint(tag == TrimPage && CheckBoxTrim->Checked());
    if (tag == CropPage && CheckBoxCrop->Checked())
        Crop->ShowCropBoundaries();
    else
        Crop->HideCropBoundaries();
}

void TVideoEditForm::ButtonGeneralClick()
{
    SelectPage(GeneralPage);
    GroupBoxGeneral->show();
    GroupBoxSubtitle->hide();
    GroupBoxTrim->hide();
    GroupBoxCop->hide();
}

void TVideoEditForm::ChangeSubtitleClick()
{
    SelectPage(SubtitlePage);
    GroupBoxSubtitle->show();
    GroupBoxGeneral->hide();
    GroupBoxTrim->hide();
    GroupBoxCop->hide();
}

void TVideoEditForm::ChangeTrimClick()
{
    SelectPage(TrimPage);
    GroupBoxTrim->show();
    GroupBoxGeneral->hide();
    GroupBoxSubtitle->hide();
    GroupBoxCop->hide();
    // The bar takes its range from the pickers each time the page opens with trimming on; with
    // trimming off its begin and end are left as they are.
    if (CheckBoxTrim->Checked()) {
        TimerBar->SetBeginTime(uint32_t(formPickerSeconds(DateTimePickerStart)));
        TimerBar->SetEndTime(uint32_t(formPickerSeconds(DateTimePickerEnd)));
    }
}

void TVideoEditForm::ChangeCopClick()
{
    SelectPage(CropPage);
    GroupBoxCop->show();
    GroupBoxGeneral->hide();
    GroupBoxSubtitle->hide();
    GroupBoxTrim->hide();
}

// Settings are loaded on every showing, so control values not stored in EditInfo by then are
// replaced wherever a page loads them.
void TVideoEditForm::FormShow()
{
    TYDVariableForm::FormShow();
    LoadSettings();
    TimerPlay->start();
    EditingTitle->SetCaption(ItemCaption());
    // The frames are read once and kept for later showings; the animation gets the same list each
    // time.
    if (!BusyFrames) {
        BusyFrames = std::make_shared<TImageList>(BusyFrameSize, BusyFrameSize);
        for (int i = 0; i < BusyFrameCount; ++i)
            BusyFrames->Add(FormSkin::Picture(QStringLiteral("LOADING_FRAME_%1").arg(i).toLatin1().constData()));
    }
    MyLoadAnimation->SetAnimationList(BusyFrames);
    MyLoadAnimation->Start();
    Crop->LayoutCropPage();
}

// A title gives its number after the translated label, or 0 when it has no title object; a video
// file gives its name without the folder. With no item, or one of another type, both casts yield
// null and the caption is empty.
QString TVideoEditForm::ItemCaption() const
{
    if (const auto* title = dynamic_cast<const TVideoConverter::TTitleData*>(CurPlayData)) {
        const unsigned number = title->Title ? unsigned(title->Title->m_TitleNo) : 0;
        return text("PROCESS_UNIT_CURRENT_TITLE", "Current Title:") + QString::number(number);
    }
    if (const auto* video = dynamic_cast<const TVideoConverter::TVideoData*>(CurPlayData))
        return video->VideoFile ? QFileInfo(video->VideoFile->m_FilePath).fileName() : QString();
    return QString();
}

// The base class handles every message first; a player report then also refreshes the preview.
void TVideoEditForm::WndProc(const WindowMessage& message)
{
    TYDVariableForm::WndProc(message);
    if (message.message() == WM_PLAYER_INFO)
        Preview->UpdateFromPlayer();
}

// Closing work hangs on done(), so both Done and Apply hide the window and stop the preview before
// the base class ends the dialog with the result.
void TVideoEditForm::done(int result)
{
    FormClose();
    TYDVariableForm::done(result);
}

void TVideoEditForm::FormClose()
{
    hide();
    Preview->StopPreview();
}

// Without an EditInfo the pages keep what they show. The test also covers LoadAutoExpandCaption,
// which reads EditInfo without checking it and so must be called after it.
void TVideoEditForm::LoadSettings()
{
    if (!EditInfo)
        return;
    General->LoadGeneralPage();
    Subtitle->LoadSubtitlePage();
    Trim->LoadTrimPage();
    Crop->LoadCropPage();
    LoadAutoExpandCaption();
    Preview->ShowItemPicture();
}

// Replaces the sample resolution that ApplyLanguage puts in the caption. A target of "1280*720" is
// appended as it is; a missing item, an empty resolution or a keep-origin one shows the translated
// "keep origin" instead.
void TVideoEditForm::LoadAutoExpandCaption()
{
    const QString resolution = CurPlayData ? CurPlayData->Target.Resolution : QString();
    const QString shown = resolution.isEmpty() || TargetText::IsKeepOrigin(resolution)
        ? text("PROFILE_ITEM_KEEP_ORIGIN", "keep origin")
        : resolution;
    CheckBoxAutoExpand->SetCaption(text("EDIT_AUTO_EXPAND", "Auto expand to profile video resolution:") + shown);
    CheckBoxAutoExpand->SetChecked(EditInfo->AutoExpand);
}

// Writes to the given record, not to EditInfo, so the same controls can be stored into several
// records. The duration is passed in for the trim page rather than taken from the form's Duration.
void TVideoEditForm::StoreSettings(TVideoConverter::TVideoEditInfo& record, int duration)
{
    General->StoreGeneralPage(record);
    Subtitle->StoreSubtitlePage(record);
    Trim->StoreTrimPage(record, duration);
    Crop->StoreCropPage(record);
    record.AutoExpand = CheckBoxAutoExpand->Checked();
}

// Stops at the first broken rule, so at most one notice is shown here. The times are checked even
// when trimming is off. For a length of 00:10:00, an end of 00:10:00 passes and 00:10:01 is
// refused; a start equal to the end is refused too.
bool TVideoEditForm::ValidatePages()
{
    // Texts of equal shape compare like times, and the rule is kept as texts: it refuses what they refuse.
    const QString length = TrimTimes::ClockText(Duration);
    const QString start = pickerText(DateTimePickerStart);
    const QString end = pickerText(DateTimePickerEnd);
    if (start > length || end > length) {
        ShowNotice(text("MSGUNIT_LABEL1", "The time is over the length"));
        return false;
    }
    if (start >= end) {
        ShowNotice(text("MSGUNIT_LABEL2", "Start time must smaller than end time"));
        return false;
    }
    if (CheckBoxSubtitle->Checked() && MyButtonExtra->Checked() && EditSubtitleExtra->MyText().trimmed().isEmpty()) {
        ShowNotice(text("MSGUNIT_LABEL3", "Please choose an extra subtitle"));
        return false;
    }
    // A path typed by hand is judged as a chosen file is; typing detects no code page to keep.
    QString notKept = Subtitle->CodePage;
    // The file is judged only when subtitles are on and the extra one is chosen.
    // RefuseSubtitleFile answers true for a refusal, hence the negation, and it works on the copy
    // so that the page's CodePage stays unchanged.
    return !(CheckBoxSubtitle->Checked() && MyButtonExtra->Checked()
        && Subtitle->RefuseSubtitleFile(EditSubtitleExtra->MyText(), notKept));
}

void TVideoEditForm::ChangeButtonDoneClick()
{
    if (!ValidatePages())
        return;
    // Both buttons close with the same Ok result, so PressedButton is the only thing that tells
    // them apart. It has to be set before done() ends the window.
    PressedButton = ChangeButtonDone;
    done(ModalResult::Ok);
}

void TVideoEditForm::ChangeButtonApplyClick()
{
    if (!ValidatePages())
        return;
    PressedButton = ChangeButtonApply;
    done(ModalResult::Ok);
}

// Fits the box to the notice with a margin of 15 on each side. In a box 300 wide, a label of 280
// needs 310, so the box grows to 310 and the label starts at 15; a label of 200 leaves the box
// alone and is centred at 50.
void TVideoEditForm::ShowNotice(const QString& notice)
{
    TMsgForm box(this);
    box.Label1->setText(notice);
    box.Label2->setText(QString());
    const int labelWidth = box.Label1->width();
    if (box.width() < labelWidth + 30) {
        box.Label1->move(15, box.Label1->y());
        box.SetClientSize(labelWidth + 30, box.height());
    } else {
        box.Label1->move((box.width() - labelWidth) / 2, box.Label1->y());
    }
    box.exec();
}

// Needs all controls to be built, which is why the constructor calls it last. The entries of the
// two combo boxes are not set here but once in the constructor, so calling this again leaves them
// in their earlier language.
void TVideoEditForm::ApplyLanguage()
{
    const QString reset = text("BUTTON_RESET", "Reset");
    const QString position = text("EDIT_POSITION", "Position:");
    ButtonGeneral->SetMyCaption(text("EDIT_GENERAL", "General"));
    ChangeSubtitle->SetMyCaption(text("EDIT_SUBTITLE", "Subtitle"));
    ChangeCop->SetMyCaption(text("EDIT_CROP_EXPAND", "Crop & Expand"));
    ChangeTrim->SetMyCaption(text("EDIT_TRIM", "Trim"));
    // The no-break spaces keep the English caption from being wrapped between its words.
    CheckBoxGeneral->SetCaption(text("EDIT_ADJUST_AUDIO_VOLUME", "Adjust\u00A0Audio\u00A0Volume"));
    Label1->setText(text("EDIT_VOLUME", "Volume:"));
    ChangeButtonGeneralReset->SetCaption(reset);
    CheckBoxTrim->SetCaption(text("EDIT_ENABLE_TRIM", "Enable Trim"));
    Label5->setText(text("EDIT_START_TIME", "Start Time:"));
    Label6->setText(text("EDIT_END_TIME", "End Time:"));
    ChangeButtonResetTrim->SetCaption(reset);
    CheckBoxSubtitle->SetCaption(text("EDIT_ENABLE_SUBTITLE", "Enable Subtitle"));
    MyButtonInner->SetCaption(text("EDIT_INNER", "Inner"));
    MyButtonExtra->SetCaption(text("EDIT_EXTRA", "Extra"));
    Label2->setText(position);
    Label4->setText(text("EDIT_LANGUAG", "Language:"));
    ChangeButtonSubtitleAdd->SetCaption(text("BUTTON_ADD", "Add"));
    CheckBoxCrop->SetCaption(text("EDIT_ENBLE_CROP", "Enable Crop"));
    Label11->setText(text("EDIT_CROP_ORIGINAL", "Crop Original:"));
    CheckBoxAutoExpand->SetCaption(
        text("EDIT_AUTO_EXPAND", "Auto expand to profile video resolution:") + QStringLiteral("960*640"));
    Label10->setText(position);
    Label8->setText(text("EDIT_LEFT", "Left:"));
    Label9->setText(text("EDIT_TOP", "Top:"));
    Label14->setText(text("EDIT_SIZE", "Size:"));
    Label12->setText(text("EDIT_WIDTH", "Width:"));
    Label13->setText(text("EDIT_HEIGHT", "Height:"));
    ChangeButtonCropReset->SetCaption(reset);
    ChangeButtonApply->SetCaption(text("BUTTON_APPLY_TO_ALL", "Apply to All"));
    ChangeButtonDone->SetCaption(text("BUTTON_DONE", "Done"));
}
