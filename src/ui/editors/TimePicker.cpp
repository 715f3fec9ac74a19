#include "ui/editors/TimePicker.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

int largestValue(QDateTimeEdit::Section section)
{
    return section == QDateTimeEdit::HourSection ? 23 : 59;
}

QTime withSection(const QTime& time, QDateTimeEdit::Section section, int value)
{
    switch (section) {
    case QDateTimeEdit::HourSection:
        return QTime(value, time.minute(), time.second());
    case QDateTimeEdit::MinuteSection:
        return QTime(time.hour(), value, time.second());
    default:
        return QTime(time.hour(), time.minute(), value);
    }
}

bool isSeparator(const QString& text)
{
    return text == QLatin1String(":");
}

} // namespace

TimePicker::TimePicker(QWidget* parent)
    : QTimeEdit(parent)
{
    // A click in the text picks the field the next digit goes into.
    lineEdit()->installEventFilter(this);
}

void TimePicker::stepBy(int steps)
{
    forgetTyping();
    QTimeEdit::stepBy(steps);
}

bool TimePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        forgetTyping();
        m_clickedWithoutKeyboard = !hasFocus();
    }
    return QTimeEdit::eventFilter(watched, event);
}

void TimePicker::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && text.size() == 1 && text.front().isDigit()) {
        typeDigit(text.front().digitValue());
        return;
    }
    if (!command && m_movedOn && isSeparator(text)) {
        m_movedOn = false;
        return;
    }
    forgetTyping();
    QTimeEdit::keyPressEvent(event);
}

void TimePicker::focusInEvent(QFocusEvent* event)
{
    forgetTyping();
    // On a busy machine a new window takes the keyboard after the user's first clicks into it were handled.
    // Taking the keyboard selects a picker's first field unless it had the keyboard before; the field the
    // click picked is kept, or the digits typed next would go into the hours.
    const bool keepClickedField = m_clickedWithoutKeyboard && event->reason() == Qt::ActiveWindowFocusReason;
    m_clickedWithoutKeyboard = false;
    const int clicked = currentSectionIndex();
    QTimeEdit::focusInEvent(event);
    if (keepClickedField && clicked >= 0 && clicked < sectionCount())
        selectSectionAt(clicked);
}

void TimePicker::focusOutEvent(QFocusEvent* event)
{
    forgetTyping();
    m_clickedWithoutKeyboard = false;
    QTimeEdit::focusOutEvent(event);
}

void TimePicker::typeDigit(int digit)
{
    const int index = typingSectionIndex();
    const Section section = sectionAt(index);
    const int largest = largestValue(section);
    const bool second = index == m_pendingIndex && m_pendingValue * 10 + digit <= largest;
    const int value = second ? m_pendingValue * 10 + digit : digit;
    const bool complete = second || value * 10 > largest;
    m_movedOn = complete && index + 1 < sectionCount();
    m_pendingIndex = complete ? -1 : index;
    m_pendingValue = value;
    // The change handlers run inside setTime and may correct the time; the typing goes on from the field.
    setTime(withSection(time(), section, value));
    selectSectionAt(m_movedOn ? index + 1 : index);
}

int TimePicker::typingSectionIndex() const
{
    const QLineEdit* edit = lineEdit();
    if (edit->hasSelectedText() && edit->selectedText() == edit->text())
        return 0;
    return std::max(currentSectionIndex(), 0);
}

void TimePicker::selectSectionAt(int index)
{
    setCurrentSectionIndex(index);
    setSelectedSection(sectionAt(index));
}

void TimePicker::forgetTyping()
{
    m_pendingIndex = -1;
    m_movedOn = false;
}
