/*
 * Exchanges the volume setting between the window's controls and the edit record. The page holds
 * no value of its own: until storing, a change lives only in the check box and the bar, so reset
 * can go back to the record.
 */
#include "ui/editors/VideoEditGeneralPage.h"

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

VideoEditGeneralPage::VideoEditGeneralPage(TVideoEditForm& form)
    : Form(form)
{
}

// Form.EditInfo must be set before this runs.
void VideoEditGeneralPage::LoadGeneralPage()
{
    Form.CheckBoxGeneral->SetChecked(Form.EditInfo->Volume.Enable);
    // Called directly, so the enabled state is right whether or not SetChecked reports a change.
    CheckBoxGeneralChecked(Form.CheckBoxGeneral->Checked());
    Form.VolumeBar->SetPosition(Form.EditInfo->Volume.Value);
    Form.LabelGeneralVolume->setText(volumeText(Form.EditInfo->Volume.Value));
}

void VideoEditGeneralPage::StoreGeneralPage(TVideoConverter::TVideoEditInfo& record)
{
    record.Volume.Enable = Form.CheckBoxGeneral->Checked();
    record.Volume.Value = Form.VolumeBar->Position();
}

void VideoEditGeneralPage::CheckBoxGeneralChecked(bool)
{
    // The box itself is asked; the argument is ignored.
    const bool on = Form.CheckBoxGeneral->Checked();
    Form.Label1->setEnabled(on);
    Form.VolumeBar->setEnabled(on);
    Form.LabelGeneralVolume->setEnabled(on);
    Form.ChangeButtonGeneralReset->SetEnabled(on);
}

void VideoEditGeneralPage::VolumeBarVolumeChange()
{
    Form.LabelGeneralVolume->setText(volumeText(Form.VolumeBar->Position()));
}

void VideoEditGeneralPage::ChangeButtonGeneralResetClick()
{
    if (!Form.EditInfo)
        return;
    Form.VolumeBar->SetPosition(Form.EditInfo->Volume.Value);
    VolumeBarVolumeChange();
}
