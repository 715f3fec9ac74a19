/*
 * Keeps one trim range in three places: the edit record, the start and end pickers, and the
 * handles of the time bar. A picker change is corrected and passed to the bar, and a moved handle
 * is written back to its picker with signals blocked, so the two don't trigger each other in a
 * loop. The pickers are what StoreTrimPage reads. Times are whole seconds outside the pickers, and
 * Form.Duration bounds the end.
 */
#include "ui/editors/VideoEditTrimPage.h"

#include "ui/editors/VideoEditForm.h"

#include "commands/base/CmdFunctions.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyLoadAnimation.h"
#include "controls/MyTimerBar.h"
#include "foundation/Language.h"
#include "items/MediaFileInfo.h"
#include "items/VideoEditInfo.h"
#include "platform/DebugLog.h"
#include "player/PlayCmd.h"
#include "player/PlayerCore.h"
#include "player/PreviewPlayArea.h"
#include "player/PreviewReport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/TimePicker.h"
#include "ui/editors/TrimTimes.h"

#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

using TrimTimes::ClockTime;

namespace {

ClockTime pickerTime(const QTimeEdit* picker)
{
    const QTime time = picker->time();
    return { time.hour(), time.minute(), time.second() };
}

int pickerSeconds(const QTimeEdit* picker)
{
    return TrimTimes::ToSeconds(pickerTime(picker));
}

// Sets a picker as code does: its change handler does not run.
void setPicker(QTimeEdit* picker, const ClockTime& time)
{
    const QSignalBlocker quiet(picker);
    picker->setTime(QTime(time.Hours, time.Minutes, time.Seconds));
}

void setPickerSeconds(QTimeEdit* picker, int seconds)
{
    setPicker(picker, TrimTimes::FromSeconds(seconds));
}

} // namespace

VideoEditTrimPage::VideoEditTrimPage(TVideoEditForm& form)
    : Form(form)
{
}

void VideoEditTrimPage::CheckBoxTrimChecked(bool checked)
{
    for (QWidget* control : std::initializer_list<QWidget*> {
             Form.Label5, Form.Label6, Form.TrimDuration, Form.DateTimePickerStart, Form.DateTimePickerEnd })
        control->setEnabled(checked);
    Form.ChangeButtonResetTrim->SetEnabled(checked);
    Form.TimerBar->ShowTimerCtrlPoint(checked);
    // Turning trim on hands the pickers' range to the bar again. Turning it off leaves the
    // pickers' values alone, and they are still stored.
    if (checked) {
        Form.TimerBar->SetBeginTime(uint32_t(pickerSeconds(Form.DateTimePickerStart)));
        Form.TimerBar->SetEndTime(uint32_t(pickerSeconds(Form.DateTimePickerEnd)));
    }
}

void VideoEditTrimPage::DateTimePickerStartChange()
{
    const ClockTime start
        = TrimTimes::CorrectStart(pickerTime(Form.DateTimePickerStart), pickerTime(Form.DateTimePickerEnd));
    // The picker is rewritten only when the correction changed something, but the bar gets the
    // corrected time in either case.
    if (start != pickerTime(Form.DateTimePickerStart))
        setPicker(Form.DateTimePickerStart, start);
    Form.TimerBar->SetBeginTime(uint32_t(TrimTimes::ToSeconds(start)));
}

void VideoEditTrimPage::DateTimePickerEndChange()
{
    // Unlike the start, the end is also checked against the title's duration.
    const ClockTime end = TrimTimes::CorrectEnd(
        pickerTime(Form.DateTimePickerEnd), pickerTime(Form.DateTimePickerStart), Form.Duration);
    if (end != pickerTime(Form.DateTimePickerEnd))
        setPicker(Form.DateTimePickerEnd, end);
    Form.TimerBar->SetEndTime(uint32_t(TrimTimes::ToSeconds(end)));
}

void VideoEditTrimPage::TimerBarBeginTimerChange()
{
    // Blocked signals keep DateTimePickerStartChange from running and sending the value back to
    // the bar.
    setPickerSeconds(Form.DateTimePickerStart, int(Form.TimerBar->BeginTime()));
}

void VideoEditTrimPage::TimerBarEndTimerChange()
{
    setPickerSeconds(Form.DateTimePickerEnd, int(Form.TimerBar->EndTime()));
}

int VideoEditTrimPage::StoredTrimEnd() const
{
    // An end of 0 stands for no end: with a duration of 90, a stored 0 gives 90 and a stored 40
    // gives 40.
    return Form.EditInfo->Trim.End != 0 ? Form.EditInfo->Trim.End : Form.Duration;
}

void VideoEditTrimPage::ChangeButtonResetTrimClick()
{
    if (!Form.EditInfo)
        return;
    // Returns to the range in the record, not to the whole title. Both pickers are set before
    // either handler runs, since each handler corrects its time against the other picker and would
    // otherwise compare with a time about to be replaced.
    setPickerSeconds(Form.DateTimePickerStart, Form.EditInfo->Trim.Start);
    setPickerSeconds(Form.DateTimePickerEnd, StoredTrimEnd());
    // Called by hand because the blocked signals above kept the handlers from running; they
    // correct the times and update the bar.
    DateTimePickerStartChange();
    DateTimePickerEndChange();
}

void VideoEditTrimPage::LoadTrimPage()
{
    const TVideoConverter::TVideoEditInfo::TTrim& trim = Form.EditInfo->Trim;
    Form.TimerBar->SetTotalTime(uint32_t(Form.Duration));
    Form.CheckBoxTrim->SetChecked(trim.Enable);
    // Passes the pickers' old times to the bar when trim is on; the calls at the end of this
    // method replace them with the record's range.
    CheckBoxTrimChecked(trim.Enable);
    setPickerSeconds(Form.DateTimePickerStart, trim.Start);
    setPickerSeconds(Form.DateTimePickerEnd, StoredTrimEnd());
    Form.TrimDuration->setText(TLanguage::Instance()->GetMultiLanguage()->GetText(
                                   QStringLiteral("EDIT_TITLE_DURATION"), QStringLiteral("Title Duration :"))
        + TrimTimes::ClockText(Form.Duration));
    // The range follows the pickers: a record without an end trims to the whole title.
    Form.TimerBar->SetBeginTime(uint32_t(trim.Start));
    Form.TimerBar->SetEndTime(uint32_t(pickerSeconds(Form.DateTimePickerEnd)));
    // The page's own button is disabled while its page is the current one. The handles therefore
    // show only on this page with trim on, which overrides the choice CheckBoxTrimChecked made
    // from the check box alone.
    const bool trimPageCurrent = !Form.ChangeTrim->Enable();
    Form.TimerBar->ShowTimerCtrlPoint(trimPageCurrent && trim.Enable);
}

void VideoEditTrimPage::StoreTrimPage(TVideoConverter::TVideoEditInfo& record, int duration)
{
    record.Trim.Enable = Form.CheckBoxTrim->Checked();
    record.Trim.Start = pickerSeconds(Form.DateTimePickerStart);
    // An end of 95 with a duration of 90 is stored as 90.
    record.Trim.End = std::min(pickerSeconds(Form.DateTimePickerEnd), duration);
}
