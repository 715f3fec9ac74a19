/*
 * Creates the window's controls and gives them their fixed places in pixels; signal connections
 * and most texts are not made here. Controls are handed a Qt parent, which deletes them with
 * itself, so the form's pointers do not own them. Order matters: a container must exist before its
 * children, so BuildPageButtons has to run before the four functions that fill the pages, while
 * BuildPreview calls BuildCropOverlay itself once CropBox is there.
 */
#include "ui/editors/VideoEditForm.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyLoadAnimation.h"
#include "controls/MyMusicProgressBar.h"
#include "controls/MyTimerBar.h"
#include "controls/MyVariablePanel.h"
#include "player/PreviewPlayArea.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/SkinEdit.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/TimePicker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

const QColor CaptionGrey(167, 165, 164);
const QColor TitleInk(0x1E, 0x24, 0x30);
// In window coordinates and shared by all four pages. It ends at x 512 and y 548, just above the
// closing buttons at y 556.
const QRect PageRect(12, 428, 500, 120);
constexpr int PageButtonWidth = 104;
constexpr int PageButtonHeight = 30;
constexpr int PageButtonTop = 390;
constexpr int HandleSize = 8;
// Upper end of the volume bar, whose positions run from 0 to this value.
constexpr int VolumeMax = 20;
constexpr int LayoutBusyFrameSize = 82;

QComboBox* newList(QWidget* parent, QRect place)
{
    auto* list = new QComboBox(parent);
    list->setGeometry(place);
    return list;
}

TimePicker* newPicker(QWidget* parent, QRect place)
{
    auto* picker = new TimePicker(parent);
    picker->setGeometry(place);
    return picker;
}

QLineEdit* newCropEdit(QWidget* parent, QRect place)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(place);
    return edit;
}

// Takes its place from the edit, which must already have its geometry. The arrows overlap the
// edit's right border by one pixel: an edit at x 96 that is 56 wide puts them at 96 + 56 - 1 =
// 151.
TUpDown* newUpDown(QWidget* parent, const QLineEdit* edit)
{
    auto* upDown = new TUpDown(parent);
    upDown->setGeometry(edit->x() + edit->width() - 1, edit->y(), 17, edit->height());
    return upDown;
}

TMyVariablePanel* newPage(QWidget* parent)
{
    return FormSkin::NewFramedPanel(parent, PageRect);
}

// A handle gets a size but no position here. It is hidden explicitly because Qt would otherwise
// show a child together with its parent.
TPictureBox* newHandle(QWidget* box, Qt::CursorShape cursor)
{
    auto* handle = new TPictureBox(box);
    handle->resize(HandleSize, HandleSize);
    handle->setCursor(cursor);
    handle->hide();
    return handle;
}

// Starts hidden with an empty rectangle; its place has to be set before it can cover anything.
QWidget* newBoundary(QWidget* box)
{
    QWidget* boundary = FormSkin::NewColourPanel(box, QRect(), Qt::black);
    boundary->hide();
    return boundary;
}

// The line is a child of its boundary, so it hides and moves with it. Scaled contents stretch its
// picture to whatever size the label is given.
QLabel* newLine(QWidget* boundary)
{
    auto* line = new QLabel(boundary);
    line->setScaledContents(true);
    return line;
}

} // namespace

void TVideoEditForm::BuildPreview()
{
    EditingTitle = FormSkin::NewSmallCaptionButton(this, { 12, 31, 498, 21 }, CaptionGrey);
    EditingTitle->SetEnabled(false);
    // It only names the item: its text reads as in an enabled strip.
    EditingTitle->SetDisableFont({ EditingTitle->font(), TitleInk });
    CropBox = FormSkin::NewColourPanel(this, { 12, 49, 500, 287 }, Qt::black);
    PanelPlayArea = new PreviewPlayArea(CropBox);
    PanelPlayArea->setGeometry(8, 8, 484, 272);
    // Being a child of the play area, the still picture is placed in that area's coordinates and
    // moves with it.
    ImageBigScreenshot = new TPictureBox(PanelPlayArea);
    ImageBigScreenshot->setGeometry(0, 0, PanelPlayArea->width(), PanelPlayArea->height());
    // Built before the animation: Qt stacks later siblings higher, so the animation starts above
    // the crop frame and handles.
    BuildCropOverlay();
    MyLoadAnimation = new TMyLoadAnimation(CropBox);
    // Centred in CropBox: (500 - 82) / 2 = 209 across and (287 - 82) / 2 = 102 down, the half
    // pixel being cut.
    MyLoadAnimation->setGeometry((CropBox->width() - LayoutBusyFrameSize) / 2,
        (CropBox->height() - LayoutBusyFrameSize) / 2, LayoutBusyFrameSize, LayoutBusyFrameSize);
    // The crop frame, its handles and the busy animation lie over the play area.
    for (QWidget* control : CropBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Direct children are enough, since boundary lines go with their parents. The play area is
        // in the list itself and must be skipped. A child added to CropBox after this loop would
        // not be registered.
        if (control != PanelPlayArea)
            PanelPlayArea->KeepAbove(control);
    }

    // Neither button gets pictures here. VideoEditPreview::ShowStopped supplies them, so it can
    // run only after both exist.
    PlayButton = new TMyButton(this);
    PlayButton->setGeometry(12, 342, 30, 30);
    MyButton1 = new TMyButton(this);
    MyButton1->setGeometry(46, 342, 30, 30);
    TimerBar = new TMyTimerBar(this);
    TimerBar->setGeometry(84, 343, 352, 28);
    TimerBar->SetSlotLeftPic(FormSkin::Picture("TRIM_SLOT_L"));
    TimerBar->SetSlotMiddlePic(FormSkin::Picture("TRIM_SLOT_M"));
    TimerBar->SetSlotRightPic(FormSkin::Picture("TRIM_SLOT_R"));
    TimerBar->SetTimerLeftPic(FormSkin::Picture("TRIM_RANGE_L"));
    TimerBar->SetTimerMiddlePic(FormSkin::Picture("TRIM_RANGE_M"));
    TimerBar->SetTimerRightPic(FormSkin::Picture("TRIM_RANGE_R"));
    TimerBar->SetBeginPic(FormSkin::Picture("TRIM_BEGIN"));
    TimerBar->SetEndPic(FormSkin::Picture("TRIM_END"));
    TimerBar->SetCurPic(FormSkin::Picture("TRIM_CURSOR"));
    LabelPlayTime = new AutoSizeLabel(this, 446, 348);
    LabelPlayTime->setText(QStringLiteral("00:00:00"));
}

void TVideoEditForm::BuildCropOverlay()
{
    LeftCropBoundary = newBoundary(CropBox);
    TopCropBoundary = newBoundary(CropBox);
    RightCropBoundary = newBoundary(CropBox);
    BottomCropBoundary = newBoundary(CropBox);
    ImageLeftLine = newLine(LeftCropBoundary);
    ImageTopLine = newLine(TopCropBoundary);
    ImageRightLine = newLine(RightCropBoundary);
    ImageBottomLine = newLine(BottomCropBoundary);
    // Opposite corners share a diagonal cursor, as both resize along the same axis; side handles
    // show the one direction they move in.
    LTCtrlPoint = newHandle(CropBox, Qt::SizeFDiagCursor);
    TCtrlPoint = newHandle(CropBox, Qt::SizeVerCursor);
    RTCtrlPoint = newHandle(CropBox, Qt::SizeBDiagCursor);
    LCtrlPoint = newHandle(CropBox, Qt::SizeHorCursor);
    RCtrlPoint = newHandle(CropBox, Qt::SizeHorCursor);
    LBCtrlPoint = newHandle(CropBox, Qt::SizeBDiagCursor);
    BCtrlPoint = newHandle(CropBox, Qt::SizeVerCursor);
    RBCtrlPoint = newHandle(CropBox, Qt::SizeFDiagCursor);
}

void TVideoEditForm::BuildPageButtons()
{
    int left = 12;
    // The list holds the addresses of the form's fields, so the loop fills the fields themselves.
    // Its order is the order on screen, with crop before trim, although the page tags number trim
    // 3 and crop 4.
    for (TMyButton** button : { &ButtonGeneral, &ChangeSubtitle, &ChangeCop, &ChangeTrim }) {
        *button = new TMyButton(this);
        (*button)->setGeometry(left, PageButtonTop, PageButtonWidth, PageButtonHeight);
        FormSkin::SetButtonPictures(*button, "EDIT_PAGE");
        (*button)->SetCaptionX(-1);
        (*button)->SetCaptionY(-1);
        // Steps of 106 pixels put the buttons at x 12, 118, 224 and 330.
        left += PageButtonWidth + 2;
    }
    // The panels lie on top of each other, so one page at a time can be seen. These pointers have
    // no initial value in the class: filling a page before this point would use an indeterminate
    // parent.
    GroupBoxGeneral = newPage(this);
    GroupBoxSubtitle = newPage(this);
    GroupBoxTrim = newPage(this);
    GroupBoxCop = newPage(this);
}

void TVideoEditForm::BuildGeneralPage()
{
    // Places on a page count from the panel's corner, not from the window's.
    QWidget* page = GroupBoxGeneral;
    CheckBoxGeneral = FormSkin::NewCheckBox(page, { 16, 14, 200, 19 });
    Label1 = new AutoSizeLabel(page, 38, 56);
    VolumeBar = new TMyMusicProgressBar(page);
    FormSkin::SetSeekBarPictures(VolumeBar);
    // The height is read after the pictures are set, so a height that they give the bar is kept.
    VolumeBar->setGeometry(110, 55, 250, VolumeBar->height());
    VolumeBar->SetMin(0);
    VolumeBar->SetMax(VolumeMax);
    LabelGeneralVolume = new AutoSizeLabel(page, 372, 56);
    ChangeButtonGeneralReset = FormSkin::NewSmallCaptionButton(page, { 412, 51, 70, 24 }, CaptionGrey);
}

void TVideoEditForm::BuildSubtitlePage()
{
    QWidget* page = GroupBoxSubtitle;
    CheckBoxSubtitle = FormSkin::NewCheckBox(page, { 16, 12, 200, 19 });
    Label2 = new AutoSizeLabel(page, 300, 14);
    ComboBoxSubtitilePosition = newList(page, { 370, 10, 112, 22 });
    MyButtonInner = FormSkin::NewCheckBox(page, { 36, 46, 72, 19 });
    // The inner choice is the starting one of the pair, and both boxes start disabled.
    MyButtonInner->SetChecked(true);
    MyButtonInner->SetEnalbed(false);
    cbxSubtitleInner = newList(page, { 110, 44, 180, 22 });
    Label4 = new AutoSizeLabel(page, 300, 48);
    ComboBoxSubitle = newList(page, { 370, 44, 112, 22 });
    MyButtonExtra = FormSkin::NewCheckBox(page, { 36, 81, 72, 19 });
    MyButtonExtra->SetEnalbed(false);
    EditSubtitleExtra = NewSkinEdit(page, { 110, 79, 310, 23 });
    ChangeButtonSubtitleAdd = FormSkin::NewSmallCaptionButton(page, { 426, 79, 56, 24 }, CaptionGrey);
}

void TVideoEditForm::BuildTrimPage()
{
    QWidget* page = GroupBoxTrim;
    CheckBoxTrim = FormSkin::NewCheckBox(page, { 16, 12, 200, 19 });
    // The labels sit 4 pixels below the top of the pickers, 50 against 46, to line their text up
    // with the taller boxes.
    Label5 = new AutoSizeLabel(page, 38, 50);
    DateTimePickerStart = newPicker(page, { 120, 46, 90, 24 });
    Label6 = new AutoSizeLabel(page, 240, 50);
    DateTimePickerEnd = newPicker(page, { 320, 46, 90, 24 });
    TrimDuration = new AutoSizeLabel(page, 38, 86);
    ChangeButtonResetTrim = FormSkin::NewSmallCaptionButton(page, { 412, 82, 70, 24 }, CaptionGrey);
}

void TVideoEditForm::BuildCropPage()
{
    QWidget* page = GroupBoxCop;
    CheckBoxCrop = FormSkin::NewCheckBox(page, { 16, 9, 150, 19 });
    Label11 = new AutoSizeLabel(page, 190, 11);
    ComboBoxCropOriginal = newList(page, { 290, 7, 140, 22 });
    Label10 = new AutoSizeLabel(page, 38, 34);
    Label8 = new AutoSizeLabel(page, 48, 54);
    EditCropLeft = newCropEdit(page, { 96, 50, 56, 22 });
    // Each edit is made before its arrows, which read its geometry.
    UpDownCropLeft = newUpDown(page, EditCropLeft);
    Label9 = new AutoSizeLabel(page, 48, 78);
    EditCropTop = newCropEdit(page, { 96, 74, 56, 22 });
    UpDownCropTop = newUpDown(page, EditCropTop);
    Label14 = new AutoSizeLabel(page, 190, 34);
    Label12 = new AutoSizeLabel(page, 200, 54);
    EditCropWidth = newCropEdit(page, { 252, 50, 56, 22 });
    UpDownCropWidth = newUpDown(page, EditCropWidth);
    Label13 = new AutoSizeLabel(page, 200, 78);
    EditCropHeight = newCropEdit(page, { 252, 74, 56, 22 });
    UpDownCropHeight = newUpDown(page, EditCropHeight);
    // The edits start as a 720 by 480 rectangle at the top-left corner; only the texts are set,
    // not the arrows' positions.
    EditCropLeft->setText(QStringLiteral("0"));
    EditCropTop->setText(QStringLiteral("0"));
    EditCropWidth->setText(QStringLiteral("720"));
    EditCropHeight->setText(QStringLiteral("480"));
    CheckBoxAutoExpand = FormSkin::NewCheckBox(page, { 16, 98, 300, 19 });
    ChangeButtonCropReset = FormSkin::NewSmallCaptionButton(page, { 330, 96, 70, 22 }, CaptionGrey);
}

void TVideoEditForm::BuildClosingButtons()
{
    // The pair ends flush with the pages: 424 + 88 = 512, the same right edge as 12 + 500.
    ChangeButtonApply = FormSkin::NewCaptionButton(this, { 318, 556, 100, 28 });
    ChangeButtonDone = FormSkin::NewCaptionButton(this, { 424, 556, 88, 28 });
    // The timers are created but not started here. A QTimer repeats by default, so with a 1 ms
    // interval a one-time handler has to stop it first, as TimerPlayTimer does.
    TimerPlay = new QTimer(this);
    TimerPlay->setInterval(1);
    TimerFree = new QTimer(this);
    TimerFree->setInterval(1);
}
