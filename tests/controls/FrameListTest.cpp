/*
 * Drives a scrolling list of stacked frames with synthetic mouse and wheel events and checks that
 * scroll offset, block and frames move together. Each test builds its own fixture: a shown window,
 * a list with its bar and block pictures, then the frames. Five frames make 500 pixels of content
 * in a 300-pixel list, so the offset runs from 0 to 200 while the 40-pixel block travels 260.
 */
#include "ControlTestSupport.h"

#include "controls/FrameList.h"

#include <QPointer>

using namespace ControlTest;

namespace {

const QColor kBar(220, 220, 220), kBlock(0, 0, 200), kBlockDown(200, 0, 0), kBlockOn(0, 200, 0);
using FrameListProbe = Probe<TFrameList>;

// A 200 x 300 list with a 12-pixel bar, an 8 x 40 block and five frames 100 pixels tall.
struct FrameListFixture {
    explicit FrameListFixture(int frames = 5)
    {
        window.resize(300, 400);
        window.show();
        list = new FrameListProbe(&window);
        list->setGeometry(0, 0, 200, 300);
        list->show();
        list->SetVScrollBarTop(solid(12, 6, kBar));
        list->SetVScrollBar(solid(12, 1, kBar));
        list->SetVScrollBarBottom(solid(12, 6, kBar));
        list->SetVScrollBlock(solid(8, 40, kBlock));
        list->SetVScrollBlockMouseDown(solid(8, 40, kBlockDown));
        list->SetVScrollBlockMouseOn(solid(8, 40, kBlockOn));
        for (int i = 0; i < frames; ++i)
            list->Add(frame(100));
    }

    static QWidget* frame(int height)
    {
        auto* f = new QWidget;
        // 188 is the list's width of 200 less the 12 of the bar. The frame has no parent until the
        // list takes it over in Add.
        f->resize(188, height);
        return f;
    }

    // Positions are relative to the list, so a frame scrolled off at the top has a negative value.
    QList<int> tops() const
    {
        QList<int> result;
        for (int i = 0; i < list->Count(); ++i)
            result.append(list->Get(unsigned(i))->y());
        return result;
    }

    QWidget window;
    FrameListProbe* list = nullptr;
};

} // namespace

TEST(FrameList, WheelScrollsAHundredPixelsPerNotchWithinTheFrames)
{
    FrameListFixture f;
    EXPECT_EQ(f.list->ScrollBarRect(), QRect(188, 0, 12, 300));
    EXPECT_EQ(f.list->ScrollBlockRect(), QRect(192, 0, 8, 40));
    EXPECT_EQ(f.tops(), QList<int>({ 0, 100, 200, 300, 400 }));
    EXPECT_EQ(f.list->Get(0)->parentWidget(), f.list);
    struct Step {
        int delta, offset, blockTop;
    };
    // A notch is 120 units: -120 gives offset 100 and block top 100 * 260 / 200 = 130. Three more
    // notches would reach 400 but stop at 200, the half notch of 60 changes nothing, and 600 back
    // stops at 0.
    const Step steps[] = { { -120, 100, 130 }, { -360, 200, 260 }, { 60, 200, 260 }, { 120, 100, 130 }, { 600, 0, 0 } };
    for (const Step& s : steps) {
        wheel(f.list, { 50, 50 }, s.delta);
        EXPECT_EQ(f.list->ScrollOffset(), s.offset) << s.delta;
        EXPECT_EQ(f.list->ScrollBlockRect().top(), s.blockTop) << s.delta;
        EXPECT_EQ(f.list->Get(0)->y(), -s.offset) << s.delta;
    }
    wheel(f.list, { 50, 50 }, -120);
    EXPECT_EQ(f.tops(), QList<int>({ -100, 0, 100, 200, 300 }));

    FrameListFixture fits(2);
    wheel(fits.list, { 50, 50 }, -120);
    EXPECT_EQ(fits.list->ScrollOffset(), 0) << "frames that fit do not scroll";
}

TEST(FrameList, DraggingTheBlockScrollsAndHoldsAtTheEnds)
{
    FrameListFixture f;
    press(f.list, { 195, 10 });
    EXPECT_EQ(f.list->GetBlockState(), TFrameList::BlockMouseDown);
    EXPECT_EQ(f.list->offscreen().pixelColor(195, 20), kBlockDown);
    struct Step {
        int y, offset, blockTop;
    };
    // The press holds the block 10 pixels below its top, so y 75 puts the top at 65 and the offset
    // at 65 * 200 / 260 = 50. After the overshoot, y 250 gives top 210 rather than the 240 of the
    // first grip, and 210 * 200 / 260 is cut to 161.
    for (const Step& s :
        { Step { 75, 50, 65 }, Step { 400, 200, 260 }, Step { 500, 200, 260 }, Step { 250, 161, 210 } }) {
        move(f.list, { 195, s.y }, Qt::LeftButton);
        EXPECT_EQ(f.list->ScrollOffset(), s.offset) << s.y;
        EXPECT_EQ(f.list->ScrollBlockRect().top(), s.blockTop) << s.y;
        EXPECT_EQ(f.list->Get(0)->y(), -s.offset) << s.y;
    }
    // The block now covers y 210 to 249, so this point lies just below it, while 220 further down
    // lies on it.
    release(f.list, { 195, 250 });
    EXPECT_EQ(f.list->GetBlockState(), TFrameList::BlockMouseOn) << "released beside the block";
    press(f.list, { 195, 220 });
    release(f.list, { 195, 220 });
    EXPECT_EQ(f.list->GetBlockState(), TFrameList::BlockNormal);
    EXPECT_EQ(f.list->offscreen().pixelColor(195, 220), kBlock);
    move(f.list, { 195, 100 });
    EXPECT_EQ(f.list->ScrollOffset(), 161) << "only a press on the block drags";
}

TEST(FrameList, AddPlacesBelowTheShownFramesAndRemoveClosesTheGap)
{
    FrameListFixture f;
    wheel(f.list, { 50, 50 }, -120);
    f.list->Add(FrameListFixture::frame(50));
    // The first five frames end at 500; less the offset of 100, the new one starts at 400.
    EXPECT_EQ(f.list->Get(5)->y(), 400);
    EXPECT_EQ(f.list->TotalHeight(), 550);

    // A QPointer turns null when its widget is destroyed, which makes the deletion visible to the
    // test.
    QPointer<QWidget> second = f.list->Get(1);
    f.list->Remove(second.data());
    EXPECT_TRUE(second.isNull()) << "the list destroys what it removes";
    EXPECT_EQ(f.tops(), QList<int>({ -100, 0, 100, 200, 300 }));
    QPointer<QWidget> last = f.list->Get(4);
    f.list->Remove(4u);
    EXPECT_TRUE(last.isNull());
    QWidget stranger;
    // A widget that is not listed and an index past the end are both ignored; the count and height
    // below stay the same.
    f.list->Remove(&stranger);
    f.list->Remove(42u);
    EXPECT_EQ(f.list->Count(), 4);
    EXPECT_EQ(f.list->TotalHeight(), 400);
    EXPECT_EQ(f.list->Get(4), nullptr);
}

TEST(FrameList, PaintsTheBarOnlyWithAllItsPictures)
{
    FrameListFixture f;
    const QImage image = f.list->offscreen();
    // The bar starts at x 188 and the block at 192, so x 190 shows the bar and x 195 the block.
    EXPECT_EQ(image.pixelColor(190, 150), kBar);
    EXPECT_EQ(image.pixelColor(195, 20), kBlockOn) << "the block starts in its hover state";
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::transparent)) << "frames and the parent show through";

    f.list->SetVScrollBarBottom(QImage());
    const QImage bare = f.list->offscreen();
    EXPECT_EQ(bare.pixelColor(190, 150), QColor(Qt::transparent));
    EXPECT_EQ(bare.pixelColor(195, 20), QColor(Qt::transparent));
}

TEST(FrameList, ABlockAsTallAsTheListNeverDrags)
{
    FrameListFixture f;
    // A 300-pixel block in a 300-pixel list has no room to travel, although 200 pixels of frames
    // are still hidden.
    f.list->SetVScrollBlock(solid(8, 300, kBlock));
    press(f.list, { 195, 10 });
    move(f.list, { 195, 60 }, Qt::LeftButton);
    EXPECT_EQ(f.list->ScrollOffset(), 0);
    EXPECT_EQ(f.list->Get(0)->y(), 0);
}
