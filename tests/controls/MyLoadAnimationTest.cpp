/*
 * Tests a frame animation by calling its tick handler directly, so no result depends on real time
 * passing. A subclass makes the handler public and looks up the child timer and label, which tell
 * the tests whether the animation is running and which frame it shows. Frames are plain colours
 * computed from their index, so a single pixel identifies one. Start() only arms the timer; the
 * control appears with the first tick.
 */
#include "ControlTestSupport.h"

#include "controls/MyLoadAnimation.h"

#include <QLabel>
#include <QTimer>

using namespace ControlTest;

namespace {

struct Animation : TMyLoadAnimation {
    using TMyLoadAnimation::MyOnTimer;
    using TMyLoadAnimation::TMyLoadAnimation;
    QTimer* timer() { return findChild<QTimer*>(); }
    QColor frame() { return findChild<QLabel*>()->pixmap().toImage().pixelColor(0, 0); }
};

QColor colourOf(int frame)
{
    return QColor(frame * 20, 0, 255 - frame * 20);
}

std::shared_ptr<TImageList> twelveFrames()
{
    auto list = std::make_shared<TImageList>(82, 82);
    for (int i = 0; i < 12; ++i)
        list->Add(solid(82, 82, colourOf(i)));
    return list;
}

} // namespace

TEST(MyLoadAnimation, StaysHiddenWithoutFrames)
{
    QWidget window;
    auto* animation = new Animation(&window);
    // A child of a hidden window is never visible, so the window must be shown for the visibility
    // checks to say anything about the control itself.
    window.show();
    EXPECT_FALSE(animation->isVisible());
    animation->Start();
    EXPECT_FALSE(animation->timer()->isActive());
    // An empty list must count the same as no list: Start() has no frame to show and leaves the
    // timer off.
    animation->SetAnimationList(std::make_shared<TImageList>(82, 82));
    animation->Start();
    EXPECT_FALSE(animation->timer()->isActive());
    EXPECT_FALSE(animation->isVisible());
}

TEST(MyLoadAnimation, ShowsAtTheFirstTickAndCyclesTheFrames)
{
    QWidget window;
    auto* animation = new Animation(&window);
    animation->SetInterval(100);
    animation->SetAnimationList(twelveFrames());
    window.show();
    animation->Start();
    EXPECT_TRUE(animation->timer()->isActive());
    EXPECT_EQ(animation->timer()->interval(), 100);
    EXPECT_FALSE(animation->isVisible()) << "invisible until the first tick";
    for (int expected = 0; expected < 12; ++expected) {
        animation->MyOnTimer();
        EXPECT_EQ(animation->frame(), colourOf(expected));
    }
    EXPECT_TRUE(animation->isVisible());
    EXPECT_EQ(animation->size(), QSize(82, 82));
    animation->MyOnTimer();
    EXPECT_EQ(animation->frame(), colourOf(0));
}

TEST(MyLoadAnimation, StopHidesAndALaterStartContinues)
{
    QWidget window;
    auto* animation = new Animation(&window);
    animation->SetAnimationList(twelveFrames());
    window.show();
    animation->Start();
    // Six ticks show frames 0 to 5, so the first tick after the restart must show 6; a Stop() that
    // rewound would show 0.
    for (int i = 0; i <= 5; ++i)
        animation->MyOnTimer();
    animation->Stop();
    EXPECT_FALSE(animation->isVisible());
    EXPECT_FALSE(animation->timer()->isActive());
    animation->Start();
    animation->MyOnTimer();
    EXPECT_EQ(animation->frame(), colourOf(6));
}

TEST(MyLoadAnimation, BackgroundPictureSizesTheControl)
{
    TMyLoadAnimation animation;
    animation.SetBackBroundPicture(solid(90, 90, Qt::black));
    EXPECT_EQ(animation.size(), QSize(90, 90));
}
