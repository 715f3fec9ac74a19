// Typing into the time picker of the trim page, as a user types: a click into a field or the whole time
// selected, then digits; also in a window that takes the keyboard only after the click.

#include "ui/editors/TimePicker.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

enum class Start { ClickHours, ClickSeconds, SelectAll };

// A shown, focused picker at 00:00:00 in the trim page's format.
struct PickerFixture {
    PickerFixture()
    {
        picker.setDisplayFormat(QStringLiteral("HH:mm:ss"));
        picker.setTime(QTime(0, 0, 0));
        picker.resize(90, 24);
        picker.show();
        picker.activateWindow();
        picker.setFocus();
        QApplication::processEvents();
    }

    void begin(Start start)
    {
        QLineEdit* edit = picker.findChild<QLineEdit*>();
        const int middle = edit->height() / 2;
        switch (start) {
        case Start::ClickHours:
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(1, middle));
            break;
        case Start::ClickSeconds:
            // Past the end of the text: the caret goes to the end of the last field.
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 2, middle));
            break;
        case Start::SelectAll:
            QTest::keyClick(&picker, Qt::Key_A, Qt::ControlModifier);
            break;
        }
    }

    QString shown() const { return picker.time().toString(QStringLiteral("HH:mm:ss")); }

    TimePicker picker;
};

} // namespace

TEST(TimePicker, TypedDigitsFillTheFieldAndMoveOnToTheNext)
{
    struct Case {
        Start start;
        const char* keys;
        const char* shown;
    };
    const Case cases[] = {
        { Start::ClickSeconds, "07", "00:00:07" },
        // One digit counts at once; nothing waits for the field to be left.
        { Start::ClickSeconds, "5", "00:00:05" },
        { Start::SelectAll, "000005", "00:00:05" },
        { Start::SelectAll, "012345", "01:23:45" },
        // A separator after a completed field is the move already made.
        { Start::SelectAll, "00:00:05", "00:00:05" },
        { Start::SelectAll, "01:23:45", "01:23:45" },
        // A digit that no second digit can follow completes its field.
        { Start::ClickHours, "37", "03:07:00" },
        // A field completed is typed anew, not extended.
        { Start::ClickSeconds, "073", "00:00:03" },
    };
    for (const Case& c : cases) {
        PickerFixture f;
        QSignalSpy changes(&f.picker, &QTimeEdit::timeChanged);
        f.begin(c.start);
        QTest::keyClicks(&f.picker, QString::fromLatin1(c.keys));
        EXPECT_EQ(f.shown(), QString::fromLatin1(c.shown)) << c.keys;
        ASSERT_FALSE(changes.isEmpty()) << c.keys;
        EXPECT_EQ(changes.last().at(0).toTime(), f.picker.time()) << c.keys;
    }
}

TEST(TimePicker, AStepOrAClickStartsTheTypingAfresh)
{
    PickerFixture f;
    f.begin(Start::ClickSeconds);
    QTest::keyClicks(&f.picker, QStringLiteral("1"));
    QTest::keyClick(&f.picker, Qt::Key_Up);
    EXPECT_EQ(f.shown(), QStringLiteral("00:00:02"));
    QTest::keyClicks(&f.picker, QStringLiteral("5"));
    EXPECT_EQ(f.shown(), QStringLiteral("00:00:05"));

    f.begin(Start::ClickHours);
    QTest::keyClicks(&f.picker, QStringLiteral("1"));
    f.begin(Start::ClickHours);
    QTest::keyClicks(&f.picker, QStringLiteral("2"));
    EXPECT_EQ(f.shown(), QStringLiteral("02:00:05"));
}

// On a busy machine a new window takes the keyboard only after the clicks into it were handled: the window's
// activation comes after the click, and the digits typed then belong to the field the click picked.
TEST(TimePicker, AFieldClickedBeforeItsWindowTookTheKeyboardTakesTheDigits)
{
    QWidget window;
    window.resize(120, 40);
    auto* picker = new TimePicker(&window);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    picker->setTime(QTime(0, 0, 0));
    picker->setGeometry(0, 0, 90, 24);
    // The window system tells the window that it is active through a queued event, handled after the click.
    window.show();
    ASSERT_FALSE(window.isActiveWindow());
    QLineEdit* edit = picker->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 2, edit->height() / 2));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(picker->hasFocus());
    QTest::keyClicks(picker, QStringLiteral("02"));
    EXPECT_EQ(picker->time().toString(QStringLiteral("HH:mm:ss")), QStringLiteral("00:00:02"));
}
