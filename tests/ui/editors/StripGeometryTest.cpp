#include "ui/editors/StripGeometry.h"

#include <gtest/gtest.h>

using namespace StripGeometry;

TEST(StripGeometry, CellsOfTheStandardStrip)
{
    EXPECT_EQ(CellWidth(485), 93);
    EXPECT_EQ(GreyCell(0, 485, 91), (TEdgeRect { 0, 13, 93, 78 }));
    EXPECT_EQ(GreyCell(4, 485, 91), (TEdgeRect { 392, 13, 485, 78 }));
    EXPECT_EQ(MiniatureCell(1, 485, 91), (TEdgeRect { 100, 15, 189, 76 }));
}

TEST(StripGeometry, FitRectPlacesPicturesInACell)
{
    const TEdgeRect cell = MiniatureCell(1, 485, 91); // 89 x 61 at left 100, top 15
    struct Case {
        QSize image;
        TEdgeRect expected;
    };
    const Case cases[] = {
        { { 4000, 3000 }, { 106, 18, 182, 73 } }, // taller than the cell: width 76
        { { 3000, 4000 }, { 123, 18, 165, 73 } }, // portrait: width 42
        { { 4000, 1000 }, { 100, 33, 189, 55 } }, // panorama: height 22, full width
        { { 80, 50 }, { 104, 20, 184, 70 } }, // fits: kept and centred
        { { 89, 61 }, { 100, 15, 189, 76 } }, // exactly the cell
        { { 90, 1 }, { 100, 44, 189, 45 } }, // a one-pixel line shrinks to height 0: its own height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.image.width()).arg(c.image.height()).toStdString());
        EXPECT_EQ(FitRect(cell, c.image, cell.Height()), c.expected);
    }
}
