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
    if (form.VideoWidth > 0 && form.VideoHeight > 0)
        return { form.VideoWidth, form.VideoHeight };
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
    const auto& r = form.CropPreviewRect;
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
    const TCropFrame frame { form.CropBox->size(), form.PanelPlayArea->geometry(), previewRect(form), picture };
    writeCropTexts(form, step(frame, coordinate, *crop));
    form.EditCropChange();
}

// The up-down arrows change their edit by a step; the write runs the change handler.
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
    edit->setText(QString::number(stepped));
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

void TVideoEditForm::CheckBoxCropChecked(bool checked)
{
    QWidget* const controls[] = { ComboBoxCropOriginal, EditCropLeft, EditCropTop, EditCropWidth, EditCropHeight,
        UpDownCropLeft, UpDownCropTop, UpDownCropWidth, UpDownCropHeight, Label11, Label10, Label14, Label8, Label9,
        Label12, Label13 };
    for (QWidget* control : controls)
        control->setEnabled(checked);
    ChangeButtonCropReset->SetEnabled(checked);
    if (checked && cropPageCurrent(*this))
        ShowCropBoundaries();
    else
        HideCropBoundaries();
}

void TVideoEditForm::ComboBoxCropOriginalChange()
{
    const QSize picture = pictureSize(*this);
    if (!IsKnownSize(picture))
        return;
    if (const std::optional<TEdgeRect> rect = PresetRect(ComboBoxCropOriginal->currentIndex(), picture))
        SetCropRect(rect->Left, rect->Top, rect->Right, rect->Bottom);
}

void TVideoEditForm::EditCropChange()
{
    const QSize picture = pictureSize(*this);
    const std::optional<TCropValues> typed = cropEditValues(*this);
    if (!IsKnownSize(picture) || !typed)
        return;
    // One clamping pass settles the values (a second would change nothing), so the rewrites need not run
    // this handler again.
    const TCropValues crop = ClampCrop(*typed, picture);
    writeCropTexts(*this, crop);
    const TEdgeRect edges = PreviewEdges(crop, picture, PanelPlayArea->geometry());
    CropPreviewRect = { edges.Left, edges.Top, edges.Right, edges.Bottom };
    DebugLog::send(QString::number(edges.Left));
    LeftCropBoundaryResize();
    TopCropBoundaryResize();
    RightCropBoundaryResize();
    BottomCropBoundaryResize();
}

void TVideoEditForm::UpDownCropLeftChangingEx(UpDownDirection direction)
{
    stepCropEdit(*this, EditCropLeft, direction);
}

void TVideoEditForm::UpDownCropTopChangingEx(UpDownDirection direction)
{
    stepCropEdit(*this, EditCropTop, direction);
}

void TVideoEditForm::UpDownCropWidthChangingEx(UpDownDirection direction)
{
    stepCropEdit(*this, EditCropWidth, direction);
}

void TVideoEditForm::UpDownCropHeightChangingEx(UpDownDirection direction)
{
    stepCropEdit(*this, EditCropHeight, direction);
}

void TVideoEditForm::ChangeButtonCropResetClick()
{
    const QSize picture = pictureSize(*this);
    if (!EditInfo || !IsKnownSize(picture))
        return;
    ComboBoxCropOriginal->setCurrentIndex(int(CropPreset::Free));
    writeCropTexts(*this, { 0, 0, picture.width(), picture.height() });
    EditCropChange();
}

void TVideoEditForm::CtrlPointMouseDown(QObject* sender)
{
    if (!isDragSource(*this, sender) || !IsKnownSize(pictureSize(*this)))
        return;
    DragPoint = Tag(sender);
    LastMousePos = QPoint(0, 0);
    TimerFree->start();
}

void TVideoEditForm::CtrlPointMouseUp(QObject* sender)
{
    if (!isDragSource(*this, sender))
        return;
    ChangeButtonCropReset->setFocus();
    DragPoint = NoDragPoint;
    TimerFree->stop();
}

void TVideoEditForm::TimerFreeTimer()
{
    const QPoint position = CropBox->mapFromGlobal(QCursor::pos());
    if (LastMousePos.isNull())
        LastMousePos = position;
    if (position == LastMousePos || DragPoint < 0 || DragPoint > MoveTag)
        return;
    const DragRow& row = DragTable[DragPoint];
    const bool move = DragPoint == MoveTag;
    if (position.x() != LastMousePos.x())
        applyDragStep(*this, row.OnX, move ? position.x() - LastMousePos.x() : position.x());
    if (position.y() != LastMousePos.y())
        applyDragStep(*this, row.OnY, move ? position.y() - LastMousePos.y() : position.y());
    LastMousePos = position;
}

void TVideoEditForm::LeftCropBoundaryResize()
{
    const TCropOverlay layout = currentOverlay(*this);
    placeBoundary(LeftCropBoundary, layout.LeftBoundary, ImageLeftLine, layout.LeftLine);
    placeHandles(*this, layout, { LeftTag });
}

void TVideoEditForm::TopCropBoundaryResize()
{
    const TCropOverlay layout = currentOverlay(*this);
    placeBoundary(TopCropBoundary, layout.TopBoundary, ImageTopLine, layout.TopLine);
    placeHandles(*this, layout, { TopLeftTag, TopTag, TopRightTag });
}

void TVideoEditForm::RightCropBoundaryResize()
{
    const TCropOverlay layout = currentOverlay(*this);
    placeBoundary(RightCropBoundary, layout.RightBoundary, ImageRightLine, layout.RightLine);
    placeHandles(*this, layout, { RightTag });
}

void TVideoEditForm::BottomCropBoundaryResize()
{
    const TCropOverlay layout = currentOverlay(*this);
    placeBoundary(BottomCropBoundary, layout.BottomBoundary, ImageBottomLine, layout.BottomLine);
    placeHandles(*this, layout, { BottomLeftTag, BottomTag, BottomRightTag });
}

void TVideoEditForm::SetCropRect(long left, long top, long right, long bottom)
{
    if (!IsKnownSize(pictureSize(*this)))
        return;
    writeCropTexts(*this, CropFromEdges({ int(left), int(top), int(right), int(bottom) }));
    EditCropChange();
}

bool TVideoEditForm::CropEditKeyPress(QKeyEvent* event)
{
    // Only keys that type a character are judged: digits and '.' pass, backspace and the keys that move,
    // delete or leave type nothing printable and pass as in any edit.
    const QString text = event->text();
    return std::any_of(text.begin(), text.end(), [](QChar key) {
        const bool allowed = (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('.');
        return key.isPrint() && !allowed;
    });
}

void TVideoEditForm::ShowCropBoundaries()
{
    if (!IsKnownSize(pictureSize(*this))) {
        // No picture yet, so no rectangle to show: the boundaries come when the size is known.
        HideCropBoundaries();
        return;
    }
    loadOverlayPictures(*this);
    // Above the preview area; over the player's own X window too, as Qt makes the siblings of a native
    // window native.
    for (QWidget* widget : overlay(*this)) {
        widget->raise();
        widget->show();
    }
    PanelPlayArea->setCursor(Qt::SizeAllCursor);
}

void TVideoEditForm::HideCropBoundaries()
{
    for (QWidget* widget : overlay(*this))
        widget->hide();
    PanelPlayArea->unsetCursor();
}

void TVideoEditForm::LoadCropPage()
{
    CheckBoxCrop->SetChecked(EditInfo->Crop.Enable);
    CheckBoxCropChecked(EditInfo->Crop.Enable);
    // Until the player reports the picture size, the description's size stands for it.
    ApplyCropAfterResolution();
}

void TVideoEditForm::StoreCropPage(TVideoConverter::TVideoEditInfo& record)
{
    record.Crop.Enable = CheckBoxCrop->Checked();
    // The edits hold the form's own texts until a picture size is known, and need not hold whole numbers:
    // the stored rectangle is kept then.
    const std::optional<TCropValues> crop = cropEditValues(*this);
    if (!crop || !IsKnownSize(pictureSize(*this)))
        return;
    record.Crop.Left = crop->Left;
    record.Crop.Top = crop->Top;
    record.Crop.Width = crop->Width;
    record.Crop.Height = crop->Height;
}

void TVideoEditForm::ApplyCropAfterResolution()
{
    const QSize picture = pictureSize(*this);
    if (!IsKnownSize(picture))
        return;
    if (picture != CropFilledFor) {
        CropFilledFor = picture;
        if (EditInfo && EditInfo->Crop.Enable) {
            const auto& stored = EditInfo->Crop;
            writeCropTexts(*this, { stored.Left, stored.Top, stored.Width, stored.Height });
        } else {
            ComboBoxCropOriginalChange();
        }
    }
    // Clamps the stored rectangle and redraws over the area as the report has fitted it, also when the
    // preset changes no value ("Free").
    EditCropChange();
    if (CheckBoxCrop->Checked() && cropPageCurrent(*this))
        ShowCropBoundaries();
}

void TVideoEditForm::LayoutCropPage()
{
    auto moveTo = [](QWidget* control, int left) { control->move(left, control->y()); };
    auto rightOf = [](const QWidget* control, int gap) { return control->x() + control->width() + gap; };
    // The two captions of a column share their edits' left, so the edits start after the wider caption:
    // in several languages "Width:" is the longer one of its pair, and "Top:" may be of its.
    auto rightOfWider = [&](const QWidget* upper, const QWidget* lower, int gap) {
        return std::max(rightOf(upper, gap), rightOf(lower, gap));
    };
    moveTo(ChangeButtonCropReset, rightOf(CheckBoxAutoExpand, 10));
    moveTo(EditCropLeft, rightOfWider(Label8, Label9, 2));
    moveTo(EditCropTop, EditCropLeft->x());
    moveTo(UpDownCropLeft, rightOf(EditCropLeft, -1));
    moveTo(UpDownCropTop, UpDownCropLeft->x());
    moveTo(Label14, rightOf(UpDownCropLeft, 10));
    moveTo(Label12, Label14->x());
    moveTo(Label13, Label14->x());
    moveTo(EditCropHeight, rightOfWider(Label12, Label13, 2));
    moveTo(EditCropWidth, EditCropHeight->x());
    moveTo(UpDownCropWidth, rightOf(EditCropWidth, -1));
    moveTo(UpDownCropHeight, UpDownCropWidth->x());
}
