#include "ui/editors/VideoEditForm.h"

void TVideoEditForm::CheckBoxCropChecked(bool) { }

void TVideoEditForm::ComboBoxCropOriginalChange() { }

void TVideoEditForm::EditCropChange() { }

void TVideoEditForm::UpDownCropLeftChangingEx(UpDownDirection) { }

void TVideoEditForm::UpDownCropTopChangingEx(UpDownDirection) { }

void TVideoEditForm::UpDownCropWidthChangingEx(UpDownDirection) { }

void TVideoEditForm::UpDownCropHeightChangingEx(UpDownDirection) { }

void TVideoEditForm::ChangeButtonCropResetClick() { }

void TVideoEditForm::CtrlPointMouseDown(QObject*) { }

void TVideoEditForm::CtrlPointMouseUp(QObject*) { }

void TVideoEditForm::TimerFreeTimer() { }

void TVideoEditForm::LeftCropBoundaryResize() { }

void TVideoEditForm::TopCropBoundaryResize() { }

void TVideoEditForm::RightCropBoundaryResize() { }

void TVideoEditForm::BottomCropBoundaryResize() { }

void TVideoEditForm::SetCropRect(long, long, long, long) { }

bool TVideoEditForm::CropEditKeyPress(QKeyEvent*)
{
    return false;
}

void TVideoEditForm::ShowCropBoundaries() { }

void TVideoEditForm::HideCropBoundaries() { }

void TVideoEditForm::LoadCropPage() { }

void TVideoEditForm::StoreCropPage(TVideoConverter::TVideoEditInfo&) { }

void TVideoEditForm::ApplyCropAfterResolution() { }

void TVideoEditForm::LayoutCropPage() { }
