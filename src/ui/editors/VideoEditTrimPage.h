#pragma once

class TVideoEditForm;

namespace TVideoConverter {
struct TVideoEditInfo;
} // namespace TVideoConverter

// The Trim page of the video edit window: the trim range in two time pickers, kept in step with the handles
// of the preview's time bar.
class VideoEditTrimPage {
public:
    explicit VideoEditTrimPage(TVideoEditForm& form);

    // The trim bar, check box, pickers and duration caption.
    void LoadTrimPage();
    // Trim.End is lowered to `duration` (seconds) when larger.
    void StoreTrimPage(TVideoConverter::TVideoEditInfo& record, int duration);
    void CheckBoxTrimChecked(bool checked);
    // The pickers' change handlers run for the user's changes; code that sets a picker blocks its signals.
    void DateTimePickerStartChange();
    void DateTimePickerEndChange();
    void TimerBarBeginTimerChange();
    void TimerBarEndTimerChange();
    void ChangeButtonResetTrimClick();

private:
    // The record's trim end, the whole duration when it has none.
    int StoredTrimEnd() const;

    TVideoEditForm& Form;
};
