/*
 * Checks a scroll bar view that stands beside a separate panel and moves the frames inside that
 * panel. The fixture gives the view its pictures, then the panel, then the frames, and keeps its
 * own list of frames so that positions can be read even after the view has dropped one. Mouse
 * events go to the view in its own coordinates, while their effect is read from the panel's
 * children.
 */
#include "ControlTestSupport.h"

#include "controls/FrameView.h"

using namespace ControlTest;

namespace {

const QColor kViewBar(220, 220, 220), kViewBlock(0, 0, 200), kViewBlockDown(200, 0, 0), kViewBlockOn(0, 200, 0);
using FrameViewProbe = Probe<TFrameView>;

// A 150 x 200 panel at (10, 10) with the view beside it: a 12-pixel bar and an 8 x 40 block.
struct FrameViewFixture {
    explicit FrameViewFixture(std::initializer_list<int> heights)
    {
        window.resize(300, 300);
        window.show();
        panel = new QWidget(&window);
        panel->setGeometry(10, 10, 150, 200);
        view = new FrameViewProbe(&window);
        view->resize(12, 50);
        view->show();
        view->SetVScrollBarTop(solid(12, 6, kViewBar));
        view->SetVScrollBar(solid(12, 1, kViewBar));
        view->SetVScrollBarBottom(solid(12, 6, kViewBar));
        view->SetVScrollBlock(solid(8, 40, kViewBlock));
        view->SetVScrollBlockMouseDown(solid(8, 40, kViewBlockDown));
        view->SetVScrollBlockMouseOn(solid(8, 40, kViewBlockOn));
        view->SetPanel(panel);
        for (int height : heights) {
            auto* frame = new QWidget;
            frame->resize(40, height);
            frames.append(frame);
            view->AddFrame(frame);
        }
    }

    QList<int> tops() const
    {
        QList<int> result;
        for (const QWidget* frame : frames)
            result.append(frame->y());
        return result;
    }

    QWidget window;
    QWidget* panel = nullptr;
    FrameViewProbe* view = nullptr;
    QList<QWidget*> frames;
};

} // namespace

TEST(FrameView, StandsBesideThePanelAndStacksItsFrames)
{
    FrameViewFixture f({ 120, 90, 150 });
    // The left edge is the panel's 10 plus its width of 150. Of the size set in the fixture only
    // the width of 12 is left; the height has become the panel's 200.
    EXPECT_EQ(f.view->geometry(), QRect(160, 10, 12, 200));
    EXPECT_EQ(f.tops(), QList<int>({ 0, 120, 210 }));
    // The frame was made 40 pixels wide and has been stretched to the width of the panel.
    EXPECT_EQ(f.frames[1]->width(), 150);
    EXPECT_EQ(f.frames[1]->parentWidget(), f.panel);
    EXPECT_EQ(f.view->GetFrameTotleHeight(), 360);
    EXPECT_EQ(f.view->ScrollBarRect(), QRect(0, 0, 12, 200));
    EXPECT_EQ(f.view->ScrollBlockRect(), QRect(4, 0, 8, 40)) << "the block is sized from its picture";
}

TEST(FrameView, DraggingTheBlockMovesTheFrames)
{
    FrameViewFixture f({ 120, 90, 150 });
    move(f.view, { 8, 10 });
    EXPECT_EQ(f.view->offscreen().pixelColor(8, 20), kViewBlockOn) << "hovering shows the mouse-on block";
    press(f.view, { 8, 10 });
    EXPECT_EQ(f.view->offscreen().pixelColor(8, 20), kViewBlockDown);
    struct Step {
        int y, blockTop;
        QList<int> tops;
    };
    // The frames need 360 pixels and the panel shows 200, so 160 are hidden. The block also
    // travels 200 - 40 = 160, so each pixel of block moves the frames by one. Held 10 pixels below
    // its top, it stands at 80 for y 90 and stops at 160 for y 500.
    const Step steps[] = {
        { 90, 80, { -80, 40, 130 } },
        { 500, 160, { -160, -40, 50 } },
        { 10, 0, { 0, 120, 210 } },
    };
    for (const Step& s : steps) {
        move(f.view, { 8, s.y }, Qt::LeftButton);
        EXPECT_EQ(f.view->ScrollBlockRect().top(), s.blockTop) << s.y;
        EXPECT_EQ(f.tops(), s.tops) << s.y;
    }
    // The last step brought the block back to the top, so the pixel at (8, 20) lies on it again.
    release(f.view, { 8, 10 });
    leave(f.view);
    EXPECT_EQ(f.view->offscreen().pixelColor(8, 20), kViewBlock);
}

TEST(FrameView, FramesThatFitNeverDrag)
{
    // 120 + 80 is exactly the panel's height, the largest content that still leaves nothing to
    // scroll.
    FrameViewFixture f({ 120, 80 });
    press(f.view, { 8, 10 });
    move(f.view, { 8, 90 }, Qt::LeftButton);
    EXPECT_EQ(f.view->ScrollBlockRect().top(), 0);
    EXPECT_EQ(f.tops(), QList<int>({ 0, 120 }));
}

TEST(FrameView, ListOperationsNeitherMoveNorDestroyFrames)
{
    FrameViewFixture f({ 120, 90, 150 });
    QWidget spare;
    EXPECT_EQ(f.view->ChangeFrame(f.frames[1], &spare), f.frames[1]);
    // The call above already took this frame out of the list, so it is not found and nothing is
    // replaced.
    EXPECT_EQ(f.view->ChangeFrame(f.frames[1], &spare), nullptr);
    // This also takes spare out again before it is destroyed, which happens ahead of the fixture.
    EXPECT_EQ(f.view->ChangeFrame(1u, f.frames[1]), &spare);
    EXPECT_EQ(f.view->ChangeFrame(3u, &spare), nullptr);
    f.view->Remove(f.frames[0]);
    f.view->Remove(5u);
    EXPECT_EQ(f.view->GetCount(), 2);
    // The first frame is gone from the list, yet the others keep their places instead of closing
    // the gap.
    EXPECT_EQ(f.tops(), QList<int>({ 0, 120, 210 }));
    // Index 0 now means the second frame, since the first was removed above.
    f.view->Remove(0u);
    EXPECT_EQ(f.view->GetCount(), 1);
    EXPECT_EQ(f.frames[1]->parentWidget(), f.panel) << "the panel still owns its frames";

    TFrameView alone;
    QWidget frame;
    frame.move(3, 7);
    alone.AddFrame(&frame);
    // A null frame is ignored and does not count.
    alone.AddFrame(nullptr);
    EXPECT_EQ(alone.GetCount(), 1);
    EXPECT_EQ(frame.parentWidget(), nullptr) << "without a panel the frame is only listed";
    EXPECT_EQ(frame.pos(), QPoint(3, 7));
}

TEST(FrameView, ABlockAsLongAsTheBarNeverDrags)
{
    FrameViewFixture f({ 120, 90, 150 });
    // The block fills the whole 200-pixel bar and has no travel, although 160 pixels of frames are
    // hidden.
    f.view->SetVScrollBlock(solid(8, 200, kViewBlock));
    press(f.view, { 8, 10 });
    move(f.view, { 8, 60 }, Qt::LeftButton);
    EXPECT_EQ(f.tops(), QList<int>({ 0, 120, 210 }));
}
