/*
 * Checks an edit control that wraps a QLineEdit in a frame made of pictures. The tests reach the
 * inner field with findChild and work on it directly, then compare it with what the outer control
 * reports, where it places the field and which frame it paints.
 */
#include "ControlTestSupport.h"

#include "controls/MyEdit.h"

#include "support/TestSupport.h"

#include <QLineEdit>

using namespace ControlTest;

TEST(MyEdit, TextFollowsTypingAndSetEditText)
{
    QWidget window;
    auto* edit = new TMyEdit(&window);
    window.show();
    auto* inner = edit->findChild<QLineEdit*>();
    ASSERT_NE(inner, nullptr);
    inner->insert(QStringLiteral("a"));
    EXPECT_EQ(edit->MyText(), QStringLiteral("a"));
    inner->insert(QStringLiteral("b"));
    EXPECT_EQ(edit->MyText(), QStringLiteral("ab"));
    edit->SetEditText(QStringLiteral("/home/user/Videos/"));
    EXPECT_EQ(edit->MyText(), QStringLiteral("/home/user/Videos/"));
    EXPECT_EQ(inner->text(), edit->MyText());
    edit->SetReadOnly(true);
    EXPECT_TRUE(inner->isReadOnly());
}

TEST(MyEdit, InnerFieldIsPlacedOnEveryResize)
{
    QWidget window;
    auto* edit = new TMyEdit(&window);
    window.show();
    EXPECT_EQ(edit->size(), QSize(122, 23));
    auto* inner = edit->findChild<QLineEdit*>();
    // The field keeps 5 pixels on each side, so its width is 122 - 10 = 112, and its 16 pixels are
    // centred with whole numbers: (23 - 16) / 2 = 3.
    EXPECT_EQ(inner->geometry(), QRect(5, 3, 112, 16));
    edit->resize(300, 21);
    EXPECT_EQ(inner->geometry(), QRect(5, 2, 290, 16));
    EXPECT_FALSE(inner->hasFrame());
}

TEST(MyEdit, FrameShowsTheFocusSetOnlyWhileTheFieldHasTheFocus)
{
    QWidget window;
    auto* edit = new Probe<TMyEdit>(&window);
    // A second field is needed to take the focus away from the edit; it is moved down so that the
    // two do not overlap.
    auto* other = new QLineEdit(&window);
    other->move(0, 50);
    edit->SetLeftNor(solid(3, 25, Qt::red));
    EXPECT_EQ(edit->height(), 25) << "a Nor picture gives the control its height";
    edit->SetMidNor(solid(1, 25, Qt::green));
    edit->SetRightNor(solid(3, 25, Qt::blue));
    edit->SetLeftOn(solid(3, 25, Qt::darkRed));
    edit->SetMidOn(solid(1, 25, Qt::darkGreen));
    edit->SetRightOn(solid(3, 25, Qt::darkBlue));
    window.show();
    window.activateWindow();
    // Qt gives a widget the keyboard focus only in the active window, so the focus checks below
    // would mean nothing before this.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isActiveWindow(); })) << "the window never became active";
    other->setFocus();
    const QImage normal = edit->offscreen();
    // Row 1 lies above the inner field, which starts at (25 - 16) / 2 = 4, so the frame is visible
    // across the full width.
    EXPECT_EQ(columnsOf(normal, 1, Qt::red), std::pair(0, 2));
    EXPECT_EQ(columnsOf(normal, 1, Qt::green), std::pair(3, 118));
    EXPECT_EQ(columnsOf(normal, 1, Qt::blue), std::pair(119, 121));
    edit->findChild<QLineEdit*>()->setFocus();
    ASSERT_TRUE(edit->findChild<QLineEdit*>()->hasFocus());
    EXPECT_EQ(edit->offscreen().pixelColor(50, 1), QColor(Qt::darkGreen));
    other->setFocus();
    EXPECT_EQ(edit->offscreen().pixelColor(50, 1), QColor(Qt::green)) << "the Nor frame again after leaving";
}
