/*
 * Drives a vertical scroll bar control through its setters and synthetic mouse events, then checks
 * the thumb rectangle, the content offset, the painted pixels and how often the three mouse
 * signals fire. One fixture supplies a shown window, flat-coloured pictures and signal counters,
 * so a sampled pixel tells which picture was drawn. The expected numbers rest on two ratios: thumb
 * height is bar height squared over content height, and content offset is thumb top times content
 * height over bar height.
 */
#include "ControlTestSupport.h"

#include "controls/MyVariableProgressBar.h"

using namespace ControlTest;

namespace {

const QColor kTrack(220, 220, 220), kThumb(0, 0, 200), kThumbOn(200, 0, 0);
using Bar = Probe<TMyVariableProgressBar>;

// A 12 x 200 bar for content of the given height.
struct ProgressFixture {
    // The track, thumb and selected-thumb pictures have distinct colours, except that the pieces
    // of one group share theirs. A height other than 200 is for the cases about very short bars.
    explicit ProgressFixture(int ownerHeight, int height = 200)
    {
        window.resize(100, 300);
        window.show();
        bar = new Bar(&window);
        bar->show();
        bar->SetBlockTop(solid(12, 6, kTrack));
        bar->SetBlockMid(solid(12, 1, kTrack));
        bar->SetBlockBottom(solid(12, 6, kTrack));
        bar->SetBarTop(solid(12, 4, kThumb));
        bar->SetBarMid(solid(12, 1, kThumb));
        bar->SetBarBottom(solid(12, 4, kThumb));
        bar->SetBarTopSel(solid(12, 4, kThumbOn));
        bar->SetBarMidSel(solid(12, 1, kThumbOn));
        bar->SetBarBottomSel(solid(12, 4, kThumbOn));
        // Comes after the track pictures because the width passed on here is the one the control
        // took from them; only the height is replaced.
        bar->resize(bar->width(), height);
        bar->SetOwnerHeight(ownerHeight);
        // The three handlers capture this, so the fixture has to stay where it was built for as
        // long as the bar lives.
        QObject::connect(bar, &TMyVariableProgressBar::MyOnBlockMouseDown, [this] { ++downs; });
        QObject::connect(bar, &TMyVariableProgressBar::MyOnBlockMouseMove, [this] { ++moves; });
        QObject::connect(bar, &TMyVariableProgressBar::MyOnBlockMouseUp, [this] { ++ups; });
    }

    // Owns the bar through Qt's parent link, so the raw pointer below must not be deleted
    // separately.
    QWidget window;
    Bar* bar = nullptr;
    int downs = 0, moves = 0, ups = 0;
};

} // namespace

TEST(MyVariableProgressBar, ThumbShowsTheShareOfTheContentButNeverBelowSixteen)
{
    struct Case {
        int ownerHeight, thumbHeight;
    };
    // With a 200 pixel bar, 400 of content gives 200 * 200 / 400 = 100, 2000 gives 20 and 2500
    // gives 16.
    for (const Case& c : { Case { 400, 100 }, Case { 800, 50 }, Case { 2500, 16 }, Case { 2000, 20 } }) {
        ProgressFixture f(c.ownerHeight);
        EXPECT_EQ(f.bar->width(), 12) << "the track pieces give the width";
        EXPECT_EQ(f.bar->ThumbRect(), QRect(0, 0, 12, c.thumbHeight)) << c.ownerHeight;
    }
}

TEST(MyVariableProgressBar, PositionPlacesTheThumbAndTheOwnerOffsetWithoutEvents)
{
    ProgressFixture f(800);
    struct Case {
        int position, top, offset;
    };
    // Position 50 of a range of 100 puts the top at 200 * 50 / 100 = 100, and the offset is 100 *
    // 800 / 200 = 400. Position 100 would give 200, but a 50 pixel thumb must stop at 150, hence
    // offset 600. Values outside the range end at the same limits.
    for (const Case& c : { Case { 50, 100, 400 }, Case { 100, 150, 600 }, Case { 150, 150, 600 }, Case { -5, 0, 0 } }) {
        f.bar->SetPosition(c.position);
        EXPECT_EQ(f.bar->ThumbRect().top(), c.top) << c.position;
        EXPECT_EQ(f.bar->ThumbRect().height(), 50) << c.position;
        EXPECT_EQ(f.bar->OwnerOffset(), c.offset) << c.position;
    }
    EXPECT_EQ(f.downs + f.moves + f.ups, 0);
    EXPECT_EQ(f.bar->Position(), 0);
}

TEST(MyVariableProgressBar, TrackPressPagesByOneThumb)
{
    ProgressFixture f(800);
    // The thumb covers 0 to 49, so a press at 120 lies below it and moves it down by its own
    // height of 50.
    press(f.bar, { 5, 120 });
    EXPECT_EQ(f.bar->ThumbRect().top(), 50);
    EXPECT_EQ(f.bar->OwnerOffset(), 200);
    // Two more pages bring the top from 50 through 100 to 150, the lowest place for this thumb.
    press(f.bar, { 5, 199 });
    press(f.bar, { 5, 199 });
    EXPECT_EQ(f.bar->ThumbRect().top(), 150);
    press(f.bar, { 5, 20 });
    EXPECT_EQ(f.bar->ThumbRect().top(), 100);
    EXPECT_EQ(f.downs, 4);
    // The thumb now covers 100 to 149, so this press grabs it and raises no block-down signal.
    press(f.bar, { 5, 130 });
    press(f.bar, { 5, 120 }, Qt::RightButton);
    EXPECT_EQ(f.bar->ThumbRect().top(), 100);
    EXPECT_EQ(f.downs, 4) << "a press on the thumb or with another button pages nothing";

    ProgressFixture fits(150);
    press(fits.bar, { 5, 120 });
    EXPECT_EQ(fits.bar->ThumbRect(), QRect()) << "content that fits has no thumb";
    EXPECT_EQ(fits.downs, 0);
}

TEST(MyVariableProgressBar, DragHoldsAtTheEndsAndResumesFromTheLastMovedPoint)
{
    ProgressFixture f(800);
    press(f.bar, { 5, 10 });
    struct Step {
        int y, top, moves;
    };
    // Each move adds the distance from the last point that moved the thumb. From 10 to 100 gives
    // 90; from 100 to 300 would give 290 and stops at 150. The move to 400 changes nothing and is
    // not remembered, so 280 counts from 300: 150 - 20 = 130.
    const Step steps[] = { { 100, 90, 1 }, { 300, 150, 2 }, { 400, 150, 2 }, { 280, 130, 3 }, { -50, 0, 4 } };
    for (const Step& s : steps) {
        move(f.bar, { 5, s.y }, Qt::LeftButton);
        EXPECT_EQ(f.bar->ThumbRect().top(), s.top) << s.y;
        EXPECT_EQ(f.moves, s.moves) << s.y;
    }
    release(f.bar, { 5, 0 });
    move(f.bar, { 5, 100 });
    EXPECT_EQ(f.bar->ThumbRect().top(), 0) << "the release ends the drag";
    release(f.bar, { 5, 0 });
    release(f.bar, { 5, 0 }, Qt::RightButton);
    EXPECT_EQ(f.ups, 2) << "every left release reports, with or without a drag";
}

TEST(MyVariableProgressBar, HoverSwitchesTheThumbPictures)
{
    ProgressFixture f(400);
    // Content of 400 gives a thumb over rows 0 to 99, so row 50 samples the thumb and row 150 the
    // track.
    EXPECT_EQ(f.bar->offscreen().pixelColor(5, 50), kThumb);
    EXPECT_EQ(f.bar->offscreen().pixelColor(5, 150), kTrack);
    move(f.bar, { 5, 50 });
    EXPECT_EQ(f.bar->offscreen().pixelColor(5, 50), kThumbOn);
    leave(f.bar);
    EXPECT_EQ(f.bar->offscreen().pixelColor(5, 50), kThumb);
}

TEST(MyVariableProgressBar, WithoutTrackPicturesOutlinesTheControl)
{
    QWidget window;
    window.show();
    auto* bar = new Bar(&window);
    bar->setGeometry(0, 0, 12, 100);
    const QImage image = bar->offscreen();
    EXPECT_EQ(image.pixelColor(0, 50), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(11, 50), QColor(Qt::black));
}

TEST(MyVariableProgressBar, GuardedCasesNeverDivideByZero)
{
    // A bar without height would be the divisor when the thumb top is turned into a content
    // offset.
    ProgressFixture zeroHeight(400, 0);
    zeroHeight.bar->SetPosition(50);
    zeroHeight.bar->repaint();
    press(zeroHeight.bar, { 5, 0 });
    EXPECT_EQ(zeroHeight.bar->OwnerOffset(), 0);

    ProgressFixture noContent(0);
    noContent.bar->SetPosition(50);
    noContent.bar->offscreen();
    press(noContent.bar, { 5, 100 });
    EXPECT_EQ(noContent.bar->ThumbRect(), QRect()) << "no content, no thumb";
    EXPECT_EQ(noContent.downs, 0);

    // The thumb is first moved to the end, so the later zero shows that the empty range really
    // resets it.
    ProgressFixture emptyRange(800);
    emptyRange.bar->SetPosition(100);
    emptyRange.bar->SetMax(0);
    emptyRange.bar->SetPosition(30);
    EXPECT_EQ(emptyRange.bar->ThumbRect().top(), 0) << "an empty range puts the thumb at the top";
    EXPECT_EQ(emptyRange.bar->Position(), 0);

    // 10 * 10 / 400 rounds down to 0, so the minimum of 16 applies and exceeds the 10 pixel bar.
    // The lowest top would be 10 - 16 = -6, which must not be used, not even by the drag below.
    ProgressFixture shortBar(400, 10);
    EXPECT_EQ(shortBar.bar->ThumbRect().top(), 0) << "a thumb taller than the bar stays at the top";
    press(shortBar.bar, { 5, 5 });
    move(shortBar.bar, { 5, 9 }, Qt::LeftButton);
    EXPECT_EQ(shortBar.bar->ThumbRect().top(), 0);
}
