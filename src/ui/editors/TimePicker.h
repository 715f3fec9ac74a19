#pragma once

#include <QTimeEdit>

// A time picker that takes typed digits field by field, as a picker does: a digit goes into the field the
// caret or selection is in (the first field when the whole time is selected), a second digit completes the
// field, and a completed field hands the typing on to the next one. Each digit changes the time at once, so
// the change handlers see every typed value. A separator typed right after a field was completed is the
// move already made, so "00:00:05" and "000005" give the same time. A click, a step or any other key
// starts the typing afresh. A field clicked in a window that takes the keyboard only afterwards stays the
// field typed into. For a display of hours, minutes and seconds.
class TimePicker : public QTimeEdit {
    Q_OBJECT

public:
    explicit TimePicker(QWidget* parent = nullptr);

    void stepBy(int steps) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typeDigit(int digit);
    // The index of the field a digit goes into.
    int typingSectionIndex() const;
    void selectSectionAt(int index);
    void forgetTyping();

    // The field holding one typed digit that a second digit completes; -1 when none.
    int m_pendingIndex = -1;
    int m_pendingValue = 0;
    // A field was just completed by digits and the typing moved on.
    bool m_movedOn = false;
    // A click picked a field while the window did not hold the keyboard yet.
    bool m_clickedWithoutKeyboard = false;
};
