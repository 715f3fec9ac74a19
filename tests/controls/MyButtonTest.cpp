/*
 * Drives a button with simulated mouse input and judges it by the pixels it paints. Each state
 * picture is a solid colour, so one sampled pixel tells which picture was drawn. The tests cover
 * the states and their fallbacks, the click signal, the fitting and colour of the caption, and the
 * frame animation. Animation ticks are made by calling the timer handler directly, so no test has
 * to wait for real time to pass.
 */
#include "ControlTestSupport.h"

#include "controls/MyButton.h"

#include <QTimer>

using namespace ControlTest;

namespace {

const QColor kOn(255, 0, 0), kNormal(0, 255, 0), kDown(0, 0, 255), kDisabled(128, 128, 128);

// timer() looks the timer up among the button's children and gives null while none exists, which
// the last test relies on. shown() samples near the corner, so it suits solid pictures without a
// caption.
struct Button : Probe<TMyButton> {
    using Probe<TMyButton>::Probe;
    using TMyCustomButton::AnimationTimer;
    QTimer* timer() { return findChild<QTimer*>(); }
    QColor shown() { return offscreen().pixelColor(1, 1); }
};

void givePictures(Button& b)
{
    b.SetPicMouseOn(solid(40, 20, kOn));
    b.SetPicMouseNormal(solid(40, 20, kNormal));
    b.SetPicMouseDown(solid(40, 20, kDown));
    b.SetPicDisablePic(solid(40, 20, kDisabled));
}

} // namespace

TEST(MyButton, FourStatesFollowTheMouseAndTheEnableSwitch)
{
    QWidget window;
    auto* b = new Button(&window);
    givePictures(*b);
    window.show();
    EXPECT_EQ(b->size(), QSize(40, 20));
    EXPECT_EQ(b->shown(), kNormal);
    enter(b);
    EXPECT_EQ(b->shown(), kOn);
    press(b, { 5, 5 });
    EXPECT_EQ(b->shown(), kDown);
    release(b, { 5, 5 });
    EXPECT_EQ(b->shown(), kOn) << "down then up ends in mouse-on";
    leave(b);
    EXPECT_EQ(b->shown(), kNormal);
    release(b, { 5, 5 });
    EXPECT_EQ(b->shown(), kNormal) << "an up without a down ends in normal";

    enter(b);
    b->SetEnable(false);
    EXPECT_EQ(b->shown(), kDisabled);
    EXPECT_FALSE(b->isEnabled());
    // The unary plus turns each lambda into a plain function pointer. Without it the four lambdas
    // would have four different types and the list could not be deduced.
    for (auto input : { +[](QWidget* w) { enter(w); },
             +[](QWidget* w) {
                 press(w, { 5, 5 });
             },
             +[](QWidget* w) {
                 release(w, { 5, 5 });
             },
             +[](QWidget* w) { leave(w); } }) {
        input(b);
        EXPECT_EQ(b->shown(), kDisabled);
    }
    b->SetEnable(true);
    EXPECT_EQ(b->shown(), kNormal) << "enabled again shows normal until the next mouse event";
}

TEST(MyButton, ClickFiresOnALeftReleaseOverTheButton)
{
    QWidget window;
    auto* b = new Button(&window);
    givePictures(*b);
    window.show();
    int clicks = 0;
    QObject::connect(b, &TMyCustomButton::OnClick, [&](QWidget* sender) { clicks += sender == b; });
    click(b, { 5, 5 });
    EXPECT_EQ(clicks, 1);
    // None of these three may count: a release at x = 60, outside the 40 pixel button, a right
    // click, and a click while disabled. The total therefore stays at 1.
    press(b, { 5, 5 });
    release(b, { 60, 5 });
    press(b, { 5, 5 }, Qt::RightButton);
    release(b, { 5, 5 }, Qt::RightButton);
    b->SetEnable(false);
    click(b, { 5, 5 });
    EXPECT_EQ(clicks, 1);
}

TEST(MyButton, MissingStatePicturesFallBackToNormalThenToTheDefaultRectangle)
{
    QWidget window;
    auto* b = new Button(&window);
    b->SetPicMouseNormal(solid(30, 30, kNormal));
    window.show();
    for (auto input : { +[](QWidget* w) { enter(w); }, +[](QWidget* w) { press(w, { 5, 5 }); } }) {
        input(b);
        EXPECT_EQ(b->shown(), kNormal);
    }
    b->SetEnable(false);
    EXPECT_EQ(b->shown(), kNormal);

    // No picture at all leaves the default drawing, a black border around a white middle. The
    // button is declared after the window and so is destroyed first, which removes it from its
    // parent in time.
    Button bare(&window);
    bare.resize(30, 20);
    const QImage image = bare.offscreen();
    EXPECT_EQ(at(image, 0, 0), QColor(Qt::black));
    EXPECT_EQ(at(image, 29, 19), QColor(Qt::black));
    EXPECT_EQ(at(image, 15, 10), QColor(Qt::white));
}

TEST(MyButton, CaptionShrinksToFourFifthsOfTheWidthAndIsPlacedByCaptionX)
{
    QWidget window;
    auto* b = new Button(&window);
    b->SetPicMouseNormal(solid(50, 30, Qt::white));
    b->SetMyCaption(QStringLiteral("ABCDEFGHIJ"));
    window.show();
    const QColor ink = b->palette().color(QPalette::WindowText);
    // Finds the leftmost and rightmost columns that are not white. A blank image gives a first of
    // 50 and a last of -1, which the ASSERT_GE below catches.
    const auto inked = [&](const QImage& image) {
        int first = image.width(), last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    first = std::min(first, x), last = std::max(last, x);
        return std::pair(first, last);
    };
    ASSERT_EQ(ink, QColor(Qt::black));
    // -1 asks for centring. The caption may take 40 of the 50 pixels, and 49 - last is the right
    // margin: ink from 6 to 43 leaves 6 on both sides.
    b->SetCaptionX(-1);
    b->SetCaptionY(-1);
    const auto [first, last] = inked(b->offscreen());
    ASSERT_GE(last, first);
    EXPECT_LE(last - first + 1, 40);
    EXPECT_LE(std::abs(first - (49 - last)), 3) << "centred: " << first << ".." << last;
    EXPECT_EQ(b->font(), QWidget().font()) << "the button's own font is left alone";

    b->SetCaptionX(0);
    EXPECT_LE(inked(b->offscreen()).first, 2);

    // A caption that cannot fit stops shrinking at the smallest size instead of looping.
    b->SetMyCaption(QString(200, QLatin1Char('W')));
    b->offscreen();
}

TEST(MyButton, ADisabledButtonDrawsItsCaptionInTheFontsColour)
{
    QWidget window;
    auto* b = new Button(&window);
    b->SetPicMouseNormal(solid(60, 30, Qt::white));
    b->SetPicDisablePic(solid(60, 30, Qt::white));
    b->SetMyCaption(QStringLiteral("Stop"));
    window.show();
    // The colour is read from the active group while the button is enabled, because the disabled
    // group differs, as the next check makes sure. Counting exact matches leaves out blended edge
    // pixels, and equal counts then mean the same caption colour.
    const QColor ink = b->palette().color(QPalette::Active, QPalette::WindowText);
    ASSERT_NE(b->palette().color(QPalette::Disabled, QPalette::WindowText), ink) << "the platform greys disabled text";
    const auto inkedPixels = [&](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == ink;
        return count;
    };
    const int enabled = inkedPixels(b->offscreen());
    ASSERT_GT(enabled, 0);
    b->SetEnable(false);
    EXPECT_EQ(inkedPixels(b->offscreen()), enabled);
}

TEST(MyButton, AnimationCyclesFramesPausesUnderTheMouseAndResumesAfterTheWait)
{
    QWidget window;
    auto* b = new Button(&window);
    b->SetPicMouseNormal(solid(40, 40, Qt::white));
    auto frames = std::make_shared<TImageList>(10, 10);
    const QColor colours[] = { Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta };
    for (const QColor& c : colours)
        frames->Add(solid(10, 10, c));
    b->SetTimerInterval(200);
    b->SetAnimationList(frames);
    window.show();
    // The middle of the 40 x 40 button, where a frame is drawn over the white picture. White
    // therefore means that no frame is showing.
    const auto frame = [&] { return b->offscreen().pixelColor(20, 20); };

    EXPECT_EQ(frame(), QColor(Qt::white)) << "no frame before the animation starts";
    b->StartAnimation();
    ASSERT_TRUE(b->timer()->isActive());
    EXPECT_EQ(b->timer()->interval(), 200);
    EXPECT_EQ(frame(), colours[0]);
    // Five frames have indices 0 to 4, so the step from 4 to 0 proves the wrap-around.
    for (int expected : { 1, 2, 3, 4, 0, 1 }) {
        b->AnimationTimer();
        EXPECT_EQ(frame(), colours[expected]);
    }

    enter(b);
    EXPECT_FALSE(b->timer()->isActive());
    EXPECT_EQ(frame(), QColor(Qt::white)) << "no frame while the mouse is over the button";
    // The new interval is set during the pause and does not shorten the wait. Leaving starts a
    // wait of 1000, the first tick ends it without advancing and switches to 300, and the second
    // tick moves on to frame 1.
    b->SetTimerInterval(300);
    leave(b);
    EXPECT_TRUE(b->timer()->isActive());
    EXPECT_EQ(b->timer()->interval(), 1000) << "waits out AnimateInterval";
    EXPECT_EQ(frame(), colours[0]);
    b->AnimationTimer();
    EXPECT_EQ(frame(), colours[0]) << "the waiting tick does not advance";
    EXPECT_EQ(b->timer()->interval(), 300);
    b->AnimationTimer();
    EXPECT_EQ(frame(), colours[1]);
}

// A null timer shows that the call returned before creating one.
TEST(MyButton, StartAnimationWithoutAListDoesNothing)
{
    Button b;
    b.StartAnimation();
    EXPECT_EQ(b.timer(), nullptr);
}
