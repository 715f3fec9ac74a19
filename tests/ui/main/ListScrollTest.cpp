/*
 * Checks the step from a scroll bar's position to the offset of the list beside it, first as plain
 * arithmetic and then on bars drawn by the window skins. The drawn bars are grabbed as images, so
 * that test needs a running QApplication.
 */
#include "ui/main/ListScroll.h"

#include "controls/MyScrollBar.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/main/MainWindowSkin.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(ListScroll, TheBarPositionScalesTheOverflowAndNeverDividesByNothing)
{
    // The overflow is the content less the bar, 900 - 472 = 428, and the offset is the position's
    // share of it: 50 of 100 gives 214.
    struct Case {
        int position, maximum, minimum, content, bar;
        int offset;
    };
    const Case cases[] = {
        { 0, 100, 0, 900, 472, 0 }, { 100, 100, 0, 900, 472, 428 }, { 50, 100, 0, 900, 472, 214 },
        { 33, 100, 0, 901, 472, 141 }, // 141.57 cut toward zero
        { 50, 0, 0, 900, 472, 0 }, // no range
        { 50, 10, 20, 900, 472, 0 }, // a reversed range
        { 50, 100, 0, 400, 472, 0 }, // everything fits
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListOffsetForBar(c.position, c.maximum, c.minimum, c.content, c.bar), c.offset)
            << c.position << " " << c.content;
}

TEST(ListScroll, AtItsMaximumEveryWindowsBarShowsItsBlockAtTheEndOfTheTrack)
{
    QWidget window;
    window.resize(200, 600);
    struct Case {
        const char* name;
        TMyScrollBar* bar;
    };
    const Case cases[] = {
        { "job list", MainWindowSkin::NewScrollBar(&window, { 0, 7, 15, 472 }) },
        { "profile tiles", FormSkin::NewScrollBar(&window, { 30, 0, 15, 309 }) },
        { "slideshow pictures", FormSkin::NewScrollBar(&window, { 60, 0, 15, 259 }) },
        { "slideshow music", FormSkin::NewScrollBar(&window, { 90, 0, 15, 168 }) },
    };
    for (const Case& c : cases) {
        // The position is set before the grab, so that the picture shows the block at its lowest
        // place.
        c.bar->SetPosition(c.bar->GetMax());
        const QImage shot = c.bar->grab().toImage();
        const QImage block = c.bar->BlockNormal();
        ASSERT_FALSE(block.isNull()) << c.name;
        // The block's middle row lies half a block above the end of the track.
        const int x = (c.bar->width() - block.width()) / 2 + block.width() / 2;
        // A block that stopped short would put another of its rows, or the bare track, under this
        // pixel.
        EXPECT_EQ(shot.pixelColor(x, c.bar->height() - block.height() / 2),
            block.pixelColor(block.width() / 2, block.height() / 2))
            << c.name;
    }
}
