/*
 * Tests a panel framed by four corner and four edge pictures around a middle that is a colour or a
 * picture. Each kind of piece has its own plain colour, and the tests measure where that colour
 * begins and ends in the rendered image. The frame is all or nothing: if one border piece is
 * missing, the panel paints nothing.
 */
#include "ControlTestSupport.h"

#include "controls/MyVariablePanel.h"

using namespace ControlTest;

namespace {

const QColor kCorner(255, 0, 0), kEdge(0, 0, 255), kPanelFill(0, 200, 0);
using Panel = Probe<TMyVariablePanel>;

void giveBorder(Panel& panel)
{
    panel.SetPicTopLeft(solid(8, 8, kCorner));
    panel.SetPicTopRight(solid(8, 8, kCorner));
    panel.SetPicBottomLeft(solid(8, 8, kCorner));
    panel.SetPicBottomRight(solid(8, 8, kCorner));
    panel.SetPicTop(solid(1, 8, kEdge));
    panel.SetPicBottom(solid(1, 8, kEdge));
    panel.SetPicLeft(solid(8, 1, kEdge));
    panel.SetPicRight(solid(8, 1, kEdge));
}

} // namespace

TEST(MyVariablePanel, CornersEdgesAndAColouredMiddle)
{
    QWidget window;
    auto* panel = new Panel(&window);
    // With 8-pixel borders the middle spans columns 8 to 372 and rows 8 to 256, so the
    // 1-pixel-wide and 1-pixel-high edge pieces have to be extended to fill the gaps.
    panel->resize(381, 265);
    giveBorder(*panel);
    panel->SetColor(kPanelFill);
    window.show();
    const QImage image = panel->offscreen();
    EXPECT_EQ(columnsOf(image, 4, kCorner), std::pair(0, 380));
    EXPECT_EQ(columnsOf(image, 4, kEdge), std::pair(8, 372));
    EXPECT_EQ(columnsOf(image, 100, kEdge), std::pair(0, 380));
    EXPECT_EQ(columnsOf(image, 100, kPanelFill), std::pair(8, 372));
    EXPECT_EQ(at(image, 100, 7), kEdge);
    EXPECT_EQ(at(image, 100, 8), kPanelFill);
    EXPECT_EQ(at(image, 100, 256), kPanelFill);
    EXPECT_EQ(at(image, 100, 257), kEdge);

    // A middle picture takes the place of the colour and covers the same columns.
    panel->SetPicMiddle(solid(1, 1, Qt::yellow));
    EXPECT_EQ(columnsOf(panel->offscreen(), 100, Qt::yellow), std::pair(8, 372));
}

TEST(MyVariablePanel, OneMissingBorderPiecePaintsNothing)
{
    QWidget window;
    window.resize(200, 200);
    auto* panel = new Panel(&window);
    panel->setGeometry(10, 10, 100, 100);
    giveBorder(*panel);
    panel->SetPicMiddle(solid(1, 1, kPanelFill));
    // A null image removes one corner while everything else, the middle included, stays set.
    panel->SetPicBottomRight(QImage());
    window.show();
    const QImage image = panel->offscreen();
    for (const QPoint p : { QPoint(0, 0), QPoint(50, 50), QPoint(99, 99) })
        EXPECT_EQ(image.pixelColor(p).alpha(), 0);
    const QImage onScreen = window.grab().toImage();
    // The panel covers 10 to 109 in both directions, so (60, 60) is on it and (150, 150) is bare
    // window; equal colours mean nothing was painted between.
    EXPECT_EQ(onScreen.pixelColor(60, 60), onScreen.pixelColor(150, 150)) << "the window shows through";
}
