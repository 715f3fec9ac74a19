#include "ui/editors/VideoEditCropPage.h"

#include "ui/editors/VideoEditForm.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "items/MediaFileInfo.h"
#include "items/VideoEditInfo.h"
#include "platform/DebugLog.h"
#include "player/PreviewPlayArea.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/CropGeometry.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/VideoEditPreview.h"

#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

using namespace CropGeometry;

namespace {

std::array<QLineEdit*, 4> cropEdits(const TVideoEditForm& form)
{
    return { form.EditCropLeft, form.EditCropTop, form.EditCropWidth, form.EditCropHeight };
}

// The picture the crop refers to: the player's report once it has come, until then the description's first
// video size; empty when neither is known.
QSize pictureSize(const TVideoEditForm& form)
{
    if (form.Preview->VideoWidth > 0 && form.Preview->VideoHeight > 0)
        return { form.Preview->VideoWidth, form.Preview->VideoHeight };
    if (form.MediaInfo && form.MediaInfo->m_VideoCount > 0)
        return { form.MediaInfo->m_Video[0].m_Width, form.MediaInfo->m_Video[0].m_Height };
    return {};
}

// An edit's whole number; none for an empty text, a lone "." or anything else that is not one.
std::optional<int> editInteger(const QLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<TCropValues> cropEditValues(const TVideoEditForm& form)
{
    const auto left = editInteger(form.EditCropLeft);
    const auto top = editInteger(form.EditCropTop);
    const auto width = editInteger(form.EditCropWidth);
    const auto height = editInteger(form.EditCropHeight);
    if (!left || !top || !width || !height)
        return std::nullopt;
    return TCropValues { *left, *top, *width, *height };
}

// Writes the four values without running the change handler for each: the caller runs it once over the
// complete rectangle, so no value is clamped against a neighbour that is about to change.
void writeCropTexts(TVideoEditForm& form, const TCropValues& crop)
{
    const int values[] = { crop.Left, crop.Top, crop.Width, crop.Height };
    const auto edits = cropEdits(form);
    for (size_t i = 0; i < edits.size(); ++i) {
        const QString text = QString::number(values[i]);
        if (edits[i]->text() != text) {
            const QSignalBlocker quiet(edits[i]);
            edits[i]->setText(text);
        }
    }
}

// The crop edit whose number is being typed: changed by the user and not yet left. None while the page's
// own writes hold the edits.
QLineEdit* editBeingTyped(const TVideoEditForm& form)
{
    const auto edits = cropEdits(form);
    const auto typing
        = std::find_if(edits.begin(), edits.end(), [](const QLineEdit* edit) { return edit->isModified(); });
    return typing == edits.end() ? nullptr : *typing;
}

// The value of the rectangle that the edit holds.
int valueFor(const TVideoEditForm& form, const QLineEdit* edit, const TCropValues& crop)
{
    const int values[] = { crop.Left, crop.Top, crop.Width, crop.Height };
    const auto edits = cropEdits(form);
    return values[std::find(edits.begin(), edits.end(), edit) - edits.begin()];
}

bool cropPageCurrent(const TVideoEditForm& form)
{
    return !form.ChangeCop->Enable();
}

std::array<TPictureBox*, 8> handles(const TVideoEditForm& form)
{
    return { form.LTCtrlPoint, form.TCtrlPoint, form.RTCtrlPoint, form.LCtrlPoint, form.RCtrlPoint, form.LBCtrlPoint,
        form.BCtrlPoint, form.RBCtrlPoint };
}

// The boundaries and the handles: what shows while the rectangle can be changed over the preview.
std::array<QWidget*, 12> overlay(const TVideoEditForm& form)
{
    std::array<QWidget*, 12> widgets { form.LeftCropBoundary, form.TopCropBoundary, form.RightCropBoundary,
        form.BottomCropBoundary };
    std::ranges::copy(handles(form), widgets.begin() + 4);
    return widgets;
}

// The handle and line pictures, loaded at the first showing of the boundaries.
void loadOverlayPictures(const TVideoEditForm& form)
{
    if (!form.LTCtrlPoint->Picture().isNull())
        return;
    const char* const handleNames[] = { "EDIT_CROP_POINT_LT", "EDIT_CROP_POINT_T", "EDIT_CROP_POINT_RT",
        "EDIT_CROP_POINT_L", "EDIT_CROP_POINT_R", "EDIT_CROP_POINT_LB", "EDIT_CROP_POINT_B", "EDIT_CROP_POINT_RB" };
    const auto points = handles(form);
    for (size_t i = 0; i < points.size(); ++i)
        points[i]->SetPicture(FormSkin::Picture(handleNames[i]));
    const std::pair<QLabel*, const char*> lines[]
        = { { form.ImageLeftLine, "EDIT_CROP_LINE_LEFT" }, { form.ImageTopLine, "EDIT_CROP_LINE_TOP" },
              { form.ImageRightLine, "EDIT_CROP_LINE_RIGHT" }, { form.ImageBottomLine, "EDIT_CROP_LINE_BOTTOM" } };
    for (const auto& [line, name] : lines)
        line->setPixmap(QPixmap::fromImage(FormSkin::Picture(name)));
}

TEdgeRect previewRect(const TVideoEditForm& form)
{
    const auto& r = form.Crop->CropPreviewRect;
    return { r.Left, r.Top, r.Right, r.Bottom };
}

TCropOverlay currentOverlay(const TVideoEditForm& form)
{
    return LayoutOverlay(form.CropBox->size(), previewRect(form));
}

// A boundary and the line along its inner side, which lives in the boundary.
void placeBoundary(QWidget* boundary, const QRect& rect, QLabel* line, const QRect& lineRect)
{
    boundary->setGeometry(rect);
    line->setGeometry(lineRect.translated(-rect.topLeft()));
}

void placeHandles(const TVideoEditForm& form, const TCropOverlay& layout, std::initializer_list<int> tags)
{
    const auto points = handles(form);
    for (const int tag : tags)
        points[tag]->setGeometry(layout.Handles[tag]);
}

using DragStep = TCropValues (*)(const TCropFrame&, int, const TCropValues&);

// What a drag does on each axis, by the dragged handle's tag; the move takes the mouse's travel, the
// handles its position.
struct DragRow {
    DragStep OnX;
    DragStep OnY;
};
constexpr DragRow DragTable[] = {
    { DragLeftEdge, DragTopEdge },
    { nullptr, DragTopEdge },
    { DragRightEdge, DragTopEdge },
    { DragLeftEdge, nullptr },
    { DragRightEdge, nullptr },
    { DragLeftEdge, DragBottomEdge },
    { nullptr, DragBottomEdge },
    { DragRightEdge, DragBottomEdge },
    { MoveHorizontally, MoveVertically },
};

void applyDragStep(TVideoEditForm& form, DragStep step, int coordinate)
{
    const QSize picture = pictureSize(form);
    const std::optional<TCropValues> crop = cropEditValues(form);
    if (!step || !crop || !IsKnownSize(picture))
        return;
    const TCropFrame frame { form.CropBox->size(), form.Preview->PictureArea(), previewRect(form), picture };
    writeCropTexts(form, step(frame, coordinate, *crop));
    form.Crop->EditCropChange();
}

// The up-down arrows change their edit by a step, and the result is made even at once.
void stepCropEdit(const TVideoEditForm& form, QLineEdit* edit, UpDownDirection direction)
{
    const std::optional<int> value = editInteger(edit);
    if (!value || !IsKnownSize(pictureSize(form)))
        return;
    // A pasted number is clamped only once all four edits hold numbers, so it can still be at int's ends.
    const long long stepped
        = static_cast<long long>(*value) + (direction == UpDownDirection::Up ? CropStep : -CropStep);
    if (stepped < std::numeric_limits<int>::min() || stepped > std::numeric_limits<int>::max())
        return;
    {
        const QSignalBlocker quiet(edit);
        edit->setText(QString::number(stepped));
    }
    form.Crop->EditCropChange();
}

// A press or release that starts or ends a drag: on a handle, or on the preview area while it offers to move
// the rectangle (the move cursor).
bool isDragSource(const TVideoEditForm& form, const QObject* sender)
{
    if (sender == form.PanelPlayArea)
        return form.PanelPlayArea->cursor().shape() == Qt::SizeAllCursor;
    const auto points = handles(form);
    return std::find(points.begin(), points.end(), sender) != points.end();
}

} // namespace

VideoEditCropPage::VideoEditCropPage(TVideoEditForm& form)
    : DragPoint(TVideoEditForm::NoDragPoint)
    , Form(form)
{
}

void VideoEditCropPage::CheckBoxCropChecked(bool checked)
{
    QWidget* const controls[] = { Form.ComboBoxCropOriginal, Form.EditCropLeft, Form.EditCropTop, Form.EditCropWidth,
        Form.EditCropHeight, Form.UpDownCropLeft, Form.UpDownCropTop, Form.UpDownCropWidth, Form.UpDownCropHeight,
        Form.Label11, Form.Label10, Form.Label14, Form.Label8, Form.Label9, Form.Label12, Form.Label13 };
    for (QWidget* control : controls)
        control->setEnabled(checked);
    Form.ChangeButtonCropReset->SetEnabled(checked);
    if (checked && cropPageCurrent(Form))
        ShowCropBoundaries();
    else
        HideCropBoundaries();
}

void VideoEditCropPage::ComboBoxCropOriginalChange()
{
    const QSize picture = pictureSize(Form);
    if (!IsKnownSize(picture))
        return;
    if (const std::optional<TEdgeRect> rect = PresetRect(Form.ComboBoxCropOriginal->currentIndex(), picture))
        SetCropRect(rect->Left, rect->Top, rect->Right, rect->Bottom);
}

void VideoEditCropPage::EditCropChange()
{
    const QSize picture = pictureSize(Form);
    const std::optional<TCropValues> typed = cropEditValues(Form);
    if (!IsKnownSize(picture) || !typed)
        return;
    TCropValues crop = FitCrop(*typed, picture);
    if (QLineEdit* typing = editBeingTyped(Form)) {
        // A number on its way (the "7" of "704") is neither made even nor allowed to cut its neighbours: they
        // are settled against it once it is whole, when its edit is left.
        const QString text = QString::number(valueFor(Form, typing, crop));
        if (typing->text() != text) {
            const QSignalBlocker quiet(typing);
            typing->setText(text);
            typing->setModified(true);
        }
    } else {
        // One clamping pass settles the values (a second would change nothing), so the rewrites need not run
        // this handler again.
        crop = ClampCrop(*typed, picture);
        writeCropTexts(Form, crop);
    }
    const TEdgeRect edges = PreviewEdges(crop, picture, Form.Preview->PictureArea());
    CropPreviewRect = { edges.Left, edges.Top, edges.Right, edges.Bottom };
    DebugLog::send(QString::number(edges.Left));
    LeftCropBoundaryResize();
    TopCropBoundaryResize();
    RightCropBoundaryResize();
    BottomCropBoundaryResize();
}

void VideoEditCropPage::CropEditFinished(QLineEdit* edit)
{
    if (edit->isModified()) {
        CropTyped = true;
        edit->setModified(false);
    }
    EditCropChange();
}

void VideoEditCropPage::UpDownCropLeftChangingEx(UpDownDirection direction)
{
    stepCropEdit(Form, Form.EditCropLeft, direction);
}

void VideoEditCropPage::UpDownCropTopChangingEx(UpDownDirection direction)
{
    stepCropEdit(Form, Form.EditCropTop, direction);
}

void VideoEditCropPage::UpDownCropWidthChangingEx(UpDownDirection direction)
{
    stepCropEdit(Form, Form.EditCropWidth, direction);
}

void VideoEditCropPage::UpDownCropHeightChangingEx(UpDownDirection direction)
{
    stepCropEdit(Form, Form.EditCropHeight, direction);
}

void VideoEditCropPage::ChangeButtonCropResetClick()
{
    const QSize picture = pictureSize(Form);
    if (!Form.EditInfo || !IsKnownSize(picture))
        return;
    Form.ComboBoxCropOriginal->setCurrentIndex(int(CropPreset::Free));
    writeCropTexts(Form, { 0, 0, picture.width(), picture.height() });
    EditCropChange();
}

void VideoEditCropPage::CtrlPointMouseDown(QObject* sender)
{
    if (!isDragSource(Form, sender) || !IsKnownSize(pictureSize(Form)))
        return;
    DragPoint = Form.Tag(sender);
    LastMousePos = QPoint(0, 0);
    Form.TimerFree->start();
}

void VideoEditCropPage::CtrlPointMouseUp(QObject* sender)
{
    if (!isDragSource(Form, sender))
        return;
    Form.ChangeButtonCropReset->setFocus();
    DragPoint = TVideoEditForm::NoDragPoint;
    Form.TimerFree->stop();
}

void VideoEditCropPage::TimerFreeTimer()
{
    const QPoint position = Form.CropBox->mapFromGlobal(QCursor::pos());
    if (LastMousePos.isNull())
        LastMousePos = position;
    if (position == LastMousePos || DragPoint < 0 || DragPoint > MoveTag)
        return;
    const DragRow& row = DragTable[DragPoint];
    const bool move = DragPoint == MoveTag;
    if (position.x() != LastMousePos.x())
        applyDragStep(Form, row.OnX, move ? position.x() - LastMousePos.x() : position.x());
    if (position.y() != LastMousePos.y())
        applyDragStep(Form, row.OnY, move ? position.y() - LastMousePos.y() : position.y());
    LastMousePos = position;
}

void VideoEditCropPage::LeftCropBoundaryResize()
{
    const TCropOverlay layout = currentOverlay(Form);
    placeBoundary(Form.LeftCropBoundary, layout.LeftBoundary, Form.ImageLeftLine, layout.LeftLine);
    placeHandles(Form, layout, { LeftTag });
}

void VideoEditCropPage::TopCropBoundaryResize()
{
    const TCropOverlay layout = currentOverlay(Form);
    placeBoundary(Form.TopCropBoundary, layout.TopBoundary, Form.ImageTopLine, layout.TopLine);
    placeHandles(Form, layout, { TopLeftTag, TopTag, TopRightTag });
}

void VideoEditCropPage::RightCropBoundaryResize()
{
    const TCropOverlay layout = currentOverlay(Form);
    placeBoundary(Form.RightCropBoundary, layout.RightBoundary, Form.ImageRightLine, layout.RightLine);
    placeHandles(Form, layout, { RightTag });
}

void VideoEditCropPage::BottomCropBoundaryResize()
{
    const TCropOverlay layout = currentOverlay(Form);
    placeBoundary(Form.BottomCropBoundary, layout.BottomBoundary, Form.ImageBottomLine, layout.BottomLine);
    placeHandles(Form, layout, { BottomLeftTag, BottomTag, BottomRightTag });
}

void VideoEditCropPage::SetCropRect(long left, long top, long right, long bottom)
{
    if (!IsKnownSize(pictureSize(Form)))
        return;
    writeCropTexts(Form, CropFromEdges({ int(left), int(top), int(right), int(bottom) }));
    EditCropChange();
}

bool VideoEditCropPage::CropEditKeyPress(QKeyEvent* event)
{
    // Only keys that type a character are judged: digits and '.' pass, backspace and the keys that move,
    // delete or leave type nothing printable and pass as in any edit.
    const QString text = event->text();
    return std::any_of(text.begin(), text.end(), [](QChar key) {
        const bool allowed = (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('.');
        return key.isPrint() && !allowed;
    });
}

void VideoEditCropPage::ShowCropBoundaries()
{
    if (!IsKnownSize(pictureSize(Form))) {
        // No picture yet, so no rectangle to show: the boundaries come when the size is known.
        HideCropBoundaries();
        return;
    }
    loadOverlayPictures(Form);
    // Above the preview area; over the player's own X window too, as each has an X window of its own.
    for (QWidget* widget : overlay(Form)) {
        widget->raise();
        widget->show();
    }
    Form.PanelPlayArea->setCursor(Qt::SizeAllCursor);
}

void VideoEditCropPage::HideCropBoundaries()
{
    for (QWidget* widget : overlay(Form))
        widget->hide();
    Form.PanelPlayArea->unsetCursor();
}

void VideoEditCropPage::LoadCropPage()
{
    Form.CheckBoxCrop->SetChecked(Form.EditInfo->Crop.Enable);
    CheckBoxCropChecked(Form.EditInfo->Crop.Enable);
    // Until the player reports the picture size, the description's size stands for it.
    ApplyCropAfterResolution();
}

void VideoEditCropPage::StoreCropPage(TVideoConverter::TVideoEditInfo& record)
{
    record.Crop.Enable = Form.CheckBoxCrop->Checked();
    // The edits hold the form's own texts until a picture size is known, and need not hold whole numbers:
    // the stored rectangle is kept then. A number still being typed is stored as leaving its edit makes it.
    const std::optional<TCropValues> typed = cropEditValues(Form);
    const QSize picture = pictureSize(Form);
    if (!typed || !IsKnownSize(picture))
        return;
    const TCropValues crop = ClampCrop(*typed, picture);
    record.Crop.Left = crop.Left;
    record.Crop.Top = crop.Top;
    record.Crop.Width = crop.Width;
    record.Crop.Height = crop.Height;
}

void VideoEditCropPage::ApplyCropAfterResolution()
{
    const QSize picture = pictureSize(Form);
    if (!IsKnownSize(picture))
        return;
    // What the user typed stays when the player reports another size than the description's, which on a
    // busy machine comes while the user types: it is only fitted into the picture.
    const bool newSize = std::exchange(CropFilledFor, picture) != picture;
    if (newSize && !CropTyped && !editBeingTyped(Form)) {
        if (Form.EditInfo && Form.EditInfo->Crop.Enable) {
            const auto& stored = Form.EditInfo->Crop;
            writeCropTexts(Form, { stored.Left, stored.Top, stored.Width, stored.Height });
        } else {
            ComboBoxCropOriginalChange();
        }
    }
    // Clamps the stored rectangle and redraws over the area as the report has fitted it, also when the
    // preset changes no value ("Free").
    EditCropChange();
    if (Form.CheckBoxCrop->Checked() && cropPageCurrent(Form))
        ShowCropBoundaries();
}

void VideoEditCropPage::LayoutCropPage()
{
    auto moveTo = [](QWidget* control, int left) { control->move(left, control->y()); };
    auto rightOf = [](const QWidget* control, int gap) { return control->x() + control->width() + gap; };
    // The two captions of a column share their edits' left, so the edits start after the wider caption:
    // in several languages "Width:" is the longer one of its pair, and "Top:" may be of its.
    auto rightOfWider = [&](const QWidget* upper, const QWidget* lower, int gap) {
        return std::max(rightOf(upper, gap), rightOf(lower, gap));
    };
    moveTo(Form.ChangeButtonCropReset, rightOf(Form.CheckBoxAutoExpand, 10));
    moveTo(Form.EditCropLeft, rightOfWider(Form.Label8, Form.Label9, 2));
    moveTo(Form.EditCropTop, Form.EditCropLeft->x());
    moveTo(Form.UpDownCropLeft, rightOf(Form.EditCropLeft, -1));
    moveTo(Form.UpDownCropTop, Form.UpDownCropLeft->x());
    moveTo(Form.Label14, rightOf(Form.UpDownCropLeft, 10));
    moveTo(Form.Label12, Form.Label14->x());
    moveTo(Form.Label13, Form.Label14->x());
    moveTo(Form.EditCropHeight, rightOfWider(Form.Label12, Form.Label13, 2));
    moveTo(Form.EditCropWidth, Form.EditCropHeight->x());
    moveTo(Form.UpDownCropWidth, rightOf(Form.EditCropWidth, -1));
    moveTo(Form.UpDownCropHeight, Form.UpDownCropWidth->x());
}
