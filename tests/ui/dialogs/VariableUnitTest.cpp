/*
 * Drives a bare frame window through size changes, mouse events and modal runs, and checks its
 * title, mask, minimise and close buttons and opacity. TestForm adds nothing but a count of
 * language calls, so what is measured comes from TYDVariableForm. The modal cases start a timer
 * before exec(), which does not return until the form is closed. The last test covers
 * FormPicture's colour search by itself.
 */
#include "DialogTestSupport.h"

#include "controls/MyButton.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/YDVariableUnit.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace DialogTest;

namespace {

class TestForm : public TYDVariableForm {
public:
    explicit TestForm(QWidget* owner = nullptr)
        : TYDVariableForm(owner)
    {
        // While the base constructor runs, a virtual call does not reach this override, so the
        // derived constructor makes the call. The counter is already 0 here, and the count becomes
        // 1.
        ApplyLanguage();
    }
    void ApplyLanguage() override { ++languageCalls; }
    int languageCalls = 0;
};

} // namespace

TEST(TYDVariableForm, CentresTheTitleAndKeepsTheSlimFrameMinimum)
{
    TestForm form;
    EXPECT_EQ(form.languageCalls, 1);
    EXPECT_EQ(form.minimumSize(), QSize(32, 74));
    EXPECT_EQ(form.TTImage->size(), QSize(270, 21));
    struct Case {
        int width, left;
    };
    // The left edge is (width - 270) / 2, truncated toward zero: 308 / 2 = 154, -69 / 2 = -34 and
    // 430 / 2 = 215. A window narrower than the title gives a negative x.
    for (const Case c : { Case { 578, 154 }, Case { 201, -34 }, Case { 700, 215 } }) {
        form.SetClientSize(c.width, 200);
        EXPECT_EQ(form.TTImage->x(), c.left) << c.width;
    }
    // Anchored pieces follow the size: the close button stays 14 pixels from the right edge.
    EXPECT_EQ(form.ButtonClose->geometry(), QRect(700 - 40, 0, 26, 18));
    // The middle keeps 16 pixels free on either side, 27 above and 45 below, which make up the 32
    // and 72 taken off.
    EXPECT_EQ(form.MImage->geometry(), QRect(16, 27, 700 - 32, 200 - 72));
}

TEST(TYDVariableForm, OnlyALeftDragOnTheTitleMovesTheWindow)
{
    TestForm form;
    form.show();
    form.move(100, 100);
    const QPoint start = form.pos();
    const QPoint grip = form.TTImage->mapToGlobal(QPoint(10, 10));
    // The right button goes first: it must leave the form at start, so the left drag is then
    // measured from the same place.
    for (Qt::MouseButton button : { Qt::RightButton, Qt::LeftButton }) {
        sendMouse(form.TTImage, QEvent::MouseButtonPress, grip, button);
        // A move event has no button of its own; the held one is passed in the buttons argument.
        // The local point stays at 10, 10, and the global point carries the distance of 30, 20.
        QMouseEvent moveEvent(
            QEvent::MouseMove, QPointF(10, 10), QPointF(grip + QPoint(30, 20)), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(form.TTImage, &moveEvent);
        sendMouse(form.TTImage, QEvent::MouseButtonRelease, grip + QPoint(30, 20), button);
        EXPECT_EQ(form.pos(), button == Qt::LeftButton ? start + QPoint(30, 20) : start) << int(button);
    }
    // The same drag works from the frame's title pieces.
    const QPoint piece = form.MTImage->mapToGlobal(QPoint(4, 4));
    sendMouse(form.MTImage, QEvent::MouseButtonPress, piece, Qt::LeftButton);
    // This drag goes 5 pixels up and left from where the last one ended, so 30, 20 becomes 25, 15.
    QMouseEvent moveEvent(
        QEvent::MouseMove, QPointF(4, 4), QPointF(piece - QPoint(5, 5)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.MTImage, &moveEvent);
    EXPECT_EQ(form.pos(), start + QPoint(25, 15));
}

TEST(TYDVariableForm, CutsTheKeyColourOfTheFrameOutOfTheWindow)
{
    TestForm form;
    form.SetClientSize(356, 135);
    form.show();
    // The mask checks rest on the corner picture really showing the key colour, so the test stops
    // here if it does not.
    ASSERT_EQ(form.LTImage->Picture().pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_FALSE(form.mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(form.mask().contains(QPoint(355, 134)));
    // The middle and the left border away from the corners must stay in the window; a mask that
    // cut too much would fail here.
    EXPECT_TRUE(form.mask().contains(QPoint(178, 60)));
    EXPECT_TRUE(form.mask().contains(QPoint(0, 60)));
    // The mask follows a resize.
    form.SetClientSize(470, 150);
    EXPECT_FALSE(form.mask().contains(QPoint(469, 149)));
    EXPECT_TRUE(form.mask().contains(QPoint(400, 140)));
}

// The mask is composed only where a picture shows the key colour, and the window's middle is not stretched for
// it; it is still the mask of the whole window composed at once, at the design size, below it, above it and at
// the smallest size.
TEST(TYDVariableForm, TheFrameMaskIsTheWholeCompositionsAtEverySize)
{
    TestForm form;
    form.show();
    for (const QSize size : { QSize(578, 393), QSize(356, 135), QSize(980, 666), QSize(32, 74), QSize(1601, 75) }) {
        form.SetClientSize(size.width(), size.height());
        // Had the form refused a size, the mask would be compared at a size other than the one
        // named, so the test stops first.
        ASSERT_EQ(form.size(), size);
        EXPECT_EQ(form.mask(), wholeCompositionMask(form)) << size.width() << 'x' << size.height();
    }
}

TEST(TYDVariableForm, MinimiseOnAModalDialogMinimisesTheMainWindowToo)
{
    TestForm main;
    main.show();
    TestForm dialog(&main);
    bool mainMinimised = false;
    QTimer::singleShot(50, &dialog, [&] {
        click(dialog.ButtonMin);
        // Both states are read before done() ends the modal run. The flag starts false, so a click
        // that does not arrive fails the test too.
        mainMinimised = main.isMinimized() && dialog.isMinimized();
        dialog.done(ModalResult::Ok);
    });
    dialog.exec();
    EXPECT_TRUE(mainMinimised);
}

TEST(TYDVariableForm, CloseButtonAndOtherClosesGiveCancel)
{
    TestForm form;
    QTimer::singleShot(50, &form, [&] { click(form.ButtonClose); });
    EXPECT_EQ(form.exec(), ModalResult::Cancel);
    QTimer::singleShot(50, &form, [&] { form.close(); });
    EXPECT_EQ(form.exec(), ModalResult::Cancel);
    // Escape closes nothing.
    QTimer::singleShot(50, &form, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &escape);
        EXPECT_TRUE(form.isVisible());
        // Ends the run with Ok, so the result below also tells that Escape had not already closed
        // the form with Cancel.
        form.done(ModalResult::Ok);
    });
    EXPECT_EQ(form.exec(), ModalResult::Ok);
}

TEST(TYDVariableForm, AlphaBlendingSetsTheWindowOpacity)
{
    TestForm form;
    form.SetAlphaBlendValue(51);
    // The value alone changes nothing until blending is switched on. Then 51 of 255 gives an
    // opacity of 0.2.
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
    form.SetAlphaBlend(true);
    EXPECT_NEAR(form.windowOpacity(), 0.2, 0.01);
}

// Whether a stretched picture shows the key colour does not depend on how its pixels are stored; a colour one
// step away is not the key.
TEST(FormPicture, FindsTheKeyColourOfAStretchedPictureInEveryPixelFormat)
{
    constexpr QRgb Key = 0xFFFF00FF;
    const struct {
        QImage::Format format;
        QRgb spot;
        bool shows;
    } cases[] = {
        { QImage::Format_RGB32, Key, true },
        { QImage::Format_RGB32, 0xFFFF00FE, false },
        { QImage::Format_ARGB32, Key, true },
        { QImage::Format_ARGB32_Premultiplied, Key, true },
        { QImage::Format_RGB888, Key, true },
        { QImage::Format_RGB888, 0xFFFE00FF, false },
    };
    for (const auto& c : cases) {
        QImage picture(5, 3, QImage::Format_ARGB32);
        picture.fill(0xFF204060);
        // The spot is the last pixel of the 5 x 3 picture, so a search that stops short of the
        // last row or column would miss it.
        picture.setPixel(4, 2, c.spot);
        FormPicture control(nullptr, false, true);
        // 11 x 7 is no whole multiple of 5 x 3, so the picture is stretched unevenly and the
        // single spot must survive that.
        control.resize(11, 7);
        control.SetPicture(picture.convertToFormat(c.format));
        EXPECT_EQ(control.Shown().size(), QSize(11, 7));
        EXPECT_EQ(control.ShowsColour(Key), c.shows) << c.format << ' ' << Qt::hex << c.spot;
    }
}
