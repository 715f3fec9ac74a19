#pragma once

#include "ui/editors/UpDown.h"

#include <QPoint>
#include <QSize>

class QKeyEvent;
class QLineEdit;
class QObject;
class TVideoEditForm;

namespace TVideoConverter {
struct TVideoEditInfo;
} // namespace TVideoConverter

// The Crop & Expand page of the video edit window: the crop rectangle in four edits and as boundaries with
// eight handles over the preview, the presets, and auto-expand to the profile's resolution.
class VideoEditCropPage {
public:
    explicit VideoEditCropPage(TVideoEditForm& form);

    // The check box and the boundaries.
    void LoadCropPage();
    void StoreCropPage(TVideoConverter::TVideoEditInfo& record);
    // The crop edits once the player has reported the picture size: filled from the record or the preset
    // for a size they were not filled for yet, else only redrawn over the preview area.
    void ApplyCropAfterResolution();
    // The page's controls placed after the translated label widths.
    void LayoutCropPage();

    void CheckBoxCropChecked(bool checked);
    // Runs for a preset chosen by the user only, not for a selection made by code.
    void ComboBoxCropOriginalChange();
    // Fits the four crop edits into the picture, makes them even and redraws the rectangle; runs on every
    // change of an edit's text and after each change the page makes itself. While a number is being typed
    // (its edit modified and not yet left) only that edit is held inside the picture, as typed: its digits
    // can be typed one by one, and neither they nor a pass the page makes meanwhile (the player's report,
    // the end of the preview) change it or its neighbours. The rectangle is drawn fitted all the same.
    void EditCropChange();
    // An edit was left or Enter pressed in it: its number is whole, and the four are settled around it.
    void CropEditFinished(QLineEdit* edit);
    void UpDownCropLeftChangingEx(UpDownDirection direction);
    void UpDownCropTopChangingEx(UpDownDirection direction);
    void UpDownCropWidthChangingEx(UpDownDirection direction);
    void UpDownCropHeightChangingEx(UpDownDirection direction);
    void ChangeButtonCropResetClick();
    // Mouse presses and releases on the eight handles and on the preview area; `sender` carries its Tag.
    void CtrlPointMouseDown(QObject* sender);
    void CtrlPointMouseUp(QObject* sender);
    void TimerFreeTimer();
    void LeftCropBoundaryResize();
    void TopCropBoundaryResize();
    void RightCropBoundaryResize();
    void BottomCropBoundaryResize();
    // Left, top, right, bottom in picture pixels.
    void SetCropRect(long left, long top, long right, long bottom);
    // The key filter of the four crop edits: true when the key is swallowed.
    bool CropEditKeyPress(QKeyEvent* event);
    void ShowCropBoundaries();
    void HideCropBoundaries();

    // The picture size the crop edits were last filled for; later reports of that size keep the user's
    // values (every start of the preview reports the size again).
    QSize CropFilledFor;
    // The user has typed into the crop edits since the window opened: a first report of another picture
    // size fits what was typed into the picture instead of filling the edits again.
    bool CropTyped = false;
    // Left, top, right and bottom of the crop rectangle in preview box coordinates.
    struct TCropPreviewRect {
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
    } CropPreviewRect;
    int DragPoint;
    QPoint LastMousePos;

private:
    TVideoEditForm& Form;
};
