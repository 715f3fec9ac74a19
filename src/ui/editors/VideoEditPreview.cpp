#include "ui/editors/VideoEditForm.h"

void TVideoEditForm::TimerPlayTimer() { }

void TVideoEditForm::PlayButtonClick() { }

void TVideoEditForm::MyButton1Click() { }

void TVideoEditForm::ShowStopped() { }

void TVideoEditForm::ShowPlaying() { }

void TVideoEditForm::ShowPaused() { }

void TVideoEditForm::OnPlayProgress(int, int) { }

void TVideoEditForm::ResetPreview() { }

void TVideoEditForm::TimerBarBeginTimerChange() { }

void TVideoEditForm::TimerBarEndTimerChange() { }

void TVideoEditForm::TimerBarCurTimerChange() { }

void TVideoEditForm::DateTimePickerStartChange() { }

void TVideoEditForm::DateTimePickerEndChange() { }

void TVideoEditForm::CheckBoxTrimChecked(bool) { }

void TVideoEditForm::ChangeButtonResetTrimClick() { }

void TVideoEditForm::WndProc(const WindowMessage& message)
{
    TYDVariableForm::WndProc(message);
}

void TVideoEditForm::StopPreview() { }

void TVideoEditForm::LoadTrimPage() { }

void TVideoEditForm::StoreTrimPage(TVideoConverter::TVideoEditInfo&, int) { }
