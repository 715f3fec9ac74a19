/*
 * Tests a vertical scroll bar through its setters, simulated mouse input and rendered images.
 * Normal and highlighted blocks have different colours, so a pixel shows both where the block is
 * and whether the mouse counts as over it. Position and block are tied by the free travel, bar
 * height minus block height. Setter calls and drags both report through OnCurValueChange, so the
 * drag tests connect their counter only after placing the block.
 */
#include "ControlTestSupport.h"

#include "controls/MyScrollBar.h"

using namespace ControlTest;

namespace {

const QColor kScrollBar(200, 200, 200), kScrollBlock(0, 0, 255), kScrollBlockOn(255, 0, 0);
using ScrollBar = Probe<TMyScrollBar>;

ScrollBar* makeBar(QWidget* window, int barHeight, int blockHeight)
{
    auto* bar = new ScrollBar(window);
    bar->SetBar(solid(15, barHeight, kScrollBar));
    bar->SetBlockNormal(solid(9, blockHeight, kScrollBlock));
    bar->SetBlockMouseOn(solid(9, blockHeight, kScrollBlockOn));
    return bar;
}

int blockTop(const QImage& image)
{
    // Column 7 is the middle of the 15-wide bar and runs through the 9-wide block. Both block
    // colours count, so the result does not depend on hovering; -1 means no block was found.
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(7, y) == kScrollBlock || image.pixelColor(7, y) == kScrollBlockOn)
            return y;
    return -1;
}

} // namespace

TEST(MyScrollBar, SetPositionClampsToTheRangeAndReportsEveryCall)
{
    TMyScrollBar bar;
    QList<int> reports;
    QObject::connect(&bar, &TMyScrollBar::OnCurValueChange,
        [&](QWidget* sender) { reports.append(static_cast<TMyScrollBar*>(sender)->GetPosition()); });
    // 150 is cut to 100, and the following 100 is reported again although nothing changed; -3
    // becomes 0.
    for (int value : { 150, 100, -3, 42 })
        bar.SetPosition(value);
    EXPECT_EQ(reports, QList<int>({ 100, 100, 0, 42 }));
    EXPECT_EQ(bar.GetMin(), 0);
    EXPECT_EQ(bar.GetMax(), 100);
}

TEST(MyScrollBar, BlockFollowsTheDragFromWhereItWasGrabbed)
{
    QWidget window;
    ScrollBar* bar = makeBar(&window, 300, 100);
    EXPECT_EQ(bar->size(), QSize(15, 300)) << "the bar picture sizes the control";
    window.show();
    // The travel is 300 - 100 = 200 pixels for 100 steps, so position 50 puts the block's top at
    // 100.
    bar->SetPosition(50);
    EXPECT_EQ(blockTop(bar->offscreen()), 100);
    EXPECT_EQ(columnsOf(bar->offscreen(), 150, kScrollBlock), std::pair(3, 11));

    int reports = 0;
    QObject::connect(bar, &TMyScrollBar::OnCurValueChange, [&] { ++reports; });
    press(bar, { 7, 110 });
    // Moving 50 pixels adds 50 * 100 / 200 = 25 steps. The top goes to 150 rather than jumping to
    // the mouse, because the 10 pixels between top and grab point are kept.
    move(bar, { 7, 160 }, Qt::LeftButton);
    EXPECT_EQ(bar->GetPosition(), 75);
    EXPECT_EQ(reports, 1);
    const QImage dragged = bar->offscreen();
    EXPECT_EQ(blockTop(dragged), 150);
    EXPECT_EQ(dragged.pixelColor(7, 200), kScrollBlockOn);
    move(bar, { 2, 160 }, Qt::LeftButton);
    EXPECT_EQ(reports, 1) << "moves along x only do nothing";
    release(bar, { 2, 160 });
    move(bar, { 7, 10 });
    EXPECT_EQ(bar->offscreen().pixelColor(7, 200), kScrollBlock);
    move(bar, { 7, 200 });
    EXPECT_EQ(bar->offscreen().pixelColor(7, 200), kScrollBlockOn) << "hovering only switches the picture";
    EXPECT_EQ(bar->GetPosition(), 75);

    // The block covers rows 150 to 249 here, so y 20 is bare track and the following move must not
    // drag.
    press(bar, { 7, 20 });
    move(bar, { 7, 60 }, Qt::LeftButton);
    EXPECT_EQ(bar->GetPosition(), 75) << "a press beside the block does not page";
}

TEST(MyScrollBar, WithoutBlockPicturesDrawsATenthHighBlock)
{
    QWidget window;
    auto* bar = new ScrollBar(&window);
    bar->resize(12, 100);
    window.show();
    for (int position : { 0, 10, 55, 100 }) {
        bar->SetPosition(position);
        const QImage image = bar->offscreen();
        // The default block is 10 high in a bar of 100, leaving 90 pixels of travel. Position 55
        // gives trunc(49.5) = 49, so the black outline is on rows 49 and 58 with white between
        // them.
        const int top = int(position * 0.9);
        EXPECT_EQ(columnsOf(image, top + 1, Qt::white), std::pair(1, 10)) << position;
        EXPECT_EQ(image.pixelColor(5, top), QColor(Qt::black)) << position;
        EXPECT_EQ(image.pixelColor(5, top + 9), QColor(Qt::black)) << position;
    }
}

TEST(MyScrollBar, ABlockAsTallAsTheBarCannotBeDragged)
{
    QWidget window;
    // Equal heights leave a travel of 0, so a mouse distance cannot be converted into a position;
    // the drag must change and report nothing.
    ScrollBar* bar = makeBar(&window, 80, 80);
    window.show();
    int reports = 0;
    QObject::connect(bar, &TMyScrollBar::OnCurValueChange, [&] { ++reports; });
    press(bar, { 7, 10 });
    move(bar, { 7, 50 }, Qt::LeftButton);
    EXPECT_EQ(bar->GetPosition(), 0);
    EXPECT_EQ(reports, 0);
}
