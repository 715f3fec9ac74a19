/*
 * Carries the volume setting from the edit record to the controls and back. Loading fills the
 * controls and runs the check box handler to enable or grey them; storing reads them into
 * whichever record the caller passes.
 */
#include "ui/editors/VideoEditForm.h"

#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyMusicProgressBar.h"
#include "items/VideoEditInfo.h"
#include "ui/dialogs/AutoSizeLabel.h"

namespace {

QString volumeText(int value)
{
    return QString::asprintf("%i", value);
}

} // namespace

void TVideoEditForm::LoadGeneralPage()
{
    CheckBoxGeneral->SetChecked(EditInfo->Volume.Enable);
    CheckBoxGeneralChecked(CheckBoxGeneral->Checked());
    VolumeBar->SetPosition(EditInfo->Volume.Value);
    LabelGeneralVolume->setText(volumeText(EditInfo->Volume.Value));
}

void TVideoEditForm::StoreGeneralPage(TVideoConverter::TVideoEditInfo& record)
{
    record.Volume.Enable = CheckBoxGeneral->Checked();
    // The position is stored even with the box unchecked, so the chosen volume is kept while it is
    // switched off.
    record.Volume.Value = VolumeBar->Position();
}

void TVideoEditForm::CheckBoxGeneralChecked(bool)
{
    const bool on = CheckBoxGeneral->Checked();
    Label1->setEnabled(on);
    VolumeBar->setEnabled(on);
    LabelGeneralVolume->setEnabled(on);
    ChangeButtonGeneralReset->SetEnabled(on);
}

void TVideoEditForm::VolumeBarVolumeChange()
{
    LabelGeneralVolume->setText(volumeText(VolumeBar->Position()));
}

void TVideoEditForm::ChangeButtonGeneralResetClick()
{
    if (!EditInfo)
        return;
    // Back to the record's value, not to a fixed default.
    VolumeBar->SetPosition(EditInfo->Volume.Value);
    VolumeBarVolumeChange();
}
