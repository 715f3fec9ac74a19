#include "ui/editors/VideoEditForm.h"

void TVideoEditForm::LoadFonts() { }

void TVideoEditForm::CheckBoxSubtitleChecked(bool) { }

void TVideoEditForm::MyButtonInnerChecked(bool) { }

void TVideoEditForm::MyButtonExtraChecked(bool) { }

void TVideoEditForm::ChangeButtonSubtitleAddClick() { }

void TVideoEditForm::LoadSubtitlePage() { }

void TVideoEditForm::StoreSubtitlePage(TVideoConverter::TVideoEditInfo&) { }
