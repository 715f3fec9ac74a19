/*
 * Checks the arithmetic that links a crop rectangle in picture pixels with its outline in the
 * preview. Presets and drags give raw rectangles, which ClampCrop then makes even and fits into
 * the picture, so those tests compare values after the clamp. PreviewEdges goes the other way,
 * from picture to preview, and its edges feed both the overlay layout and the frames used for
 * dragging. The numbers mostly belong to a 720 x 480 picture in a 484 x 272 area.
 */
#include "ui/editors/CropGeometry.h"

#include <gtest/gtest.h>

using namespace CropGeometry;

namespace {

const QSize Ntsc(720, 480);
// The preview box of the edit window with its preview area at the layout's place and size.
const QSize Box(500, 287);
// The area spans x 8 to 492 and y 8 to 280 inside the box, which leaves 8 pixels at the left, top
// and right and 7 at the bottom.
const QRect Area(8, 8, 484, 272);

// Takes the preview edges from the crop itself, so a drag starts from an outline that agrees with
// the values passed beside it.
TCropFrame frameFor(const TCropValues& crop, QSize picture = Ntsc)
{
    return { Box, Area, PreviewEdges(crop, picture, Area), picture };
}

} // namespace

TEST(CropGeometry, EvenValueRoundsTowardZero)
{
    EXPECT_EQ(EvenValue(7), 6);
    // Toward zero matters below it: -3 becomes -2, where clearing the lowest bit would give -4.
    EXPECT_EQ(EvenValue(-3), -2);
    EXPECT_EQ(EvenValue(-4), -4);
    EXPECT_EQ(EvenValue(0), 0);
    EXPECT_EQ(EvenValue(1), 0);
}

TEST(CropGeometry, PresetsGiveTheEvenEditValues)
{
    struct Case {
        CropPreset preset;
        QSize picture;
        TCropValues expected;
    };
    const Case cases[] = {
        { CropPreset::LetterBox, Ntsc, { 0, 76, 720, 324 } }, // h 325, top 77: each value made even alone
        { CropPreset::LetterBox, { 1920, 1080 }, { 0, 106, 1920, 868 } },
        { CropPreset::Standard, { 1920, 1080 }, { 240, 0, 1440, 1080 } },
        { CropPreset::Wide, { 720, 576 }, { 0, 84, 720, 404 } }, // w 1024 is cut to 720
        { CropPreset::Wide, { 1440, 1080 }, { 0, 134, 1440, 810 } }, // top 135 made even
        { CropPreset::Wide, { 1920, 800 }, { 248, 0, 1422, 800 } }, // h 1080 cut to 800, w kept
        { CropPreset::Standard, Ntsc, { 40, 0, 640, 480 } },
        { CropPreset::Square, { 640, 480 }, { 80, 0, 480, 480 } },
        { CropPreset::Square, { 480, 640 }, { 0, 80, 480, 480 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.preset) << " " << c.picture.width() << "x" << c.picture.height());
        // PresetRect returns edges that may still be odd. For Wide on 1920 x 800 the width is 800
        // * 16 / 9 = 1422 and the left edge (1920 - 1422) / 2 = 249, which the clamp lowers to
        // 248.
        const std::optional<TEdgeRect> rect = PresetRect(int(c.preset), c.picture);
        ASSERT_TRUE(rect);
        EXPECT_EQ(ClampCrop(CropFromEdges(*rect), c.picture), c.expected);
    }
}

TEST(CropGeometry, FreeAndUnknownPresetsGiveNoRectangle)
{
    // Free is a valid choice without a fixed shape, so it gives the same empty optional as a
    // number outside the presets.
    EXPECT_FALSE(PresetRect(int(CropPreset::Free), Ntsc));
    EXPECT_FALSE(PresetRect(-1, Ntsc));
    EXPECT_FALSE(PresetRect(5, Ntsc));
}

TEST(CropGeometry, LetterBoxHeightIsTheWidthOver2Point21Truncated)
{
    EXPECT_EQ(PresetRect(int(CropPreset::LetterBox), { 720, 480 })->Height(), 325);
    EXPECT_EQ(PresetRect(int(CropPreset::LetterBox), { 1000, 600 })->Height(), 452);
    // 2210 / 2.21 is exactly 1000, so truncating a quotient that came out slightly too small would
    // show here as 999. The other two are 325.79 and 452.48 before truncation.
    EXPECT_EQ(PresetRect(int(CropPreset::LetterBox), { 2210, 1200 })->Height(), 1000);
}

TEST(CropGeometry, ClampKeepsTheRectangleInsideThePictureAndEven)
{
    struct Case {
        TCropValues typed;
        TCropValues expected;
    };
    // The position is settled before the size: top 500 becomes 478, which leaves 480 - 478 = 2 for
    // the height. A negative size is raised to 2, while a typed 0 is kept.
    const Case cases[] = {
        { { 719, 0, 720, 480 }, { 718, 0, 2, 480 } }, // left to W - 2, then width to W - left
        { { 0, 0, -5, 480 }, { 0, 0, 2, 480 } },
        { { 0, 0, 722, 480 }, { 0, 0, 720, 480 } }, // the width's up arrow past the picture
        { { -3, -9, 100, 100 }, { 0, 0, 100, 100 } }, { { 0, 500, 720, 480 }, { 0, 478, 720, 2 } },
        { { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }, // a size of 0 typed stays 0
        { { 7, 9, 713, 471 }, { 6, 8, 712, 470 } },
        { { 0, 0, 2147483647, 2147483647 }, { 0, 0, 720, 480 } }, // pasted: no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.typed.Left << "," << c.typed.Top << "," << c.typed.Width << "," << c.typed.Height);
        EXPECT_EQ(ClampCrop(c.typed, Ntsc), c.expected);
    }
}

TEST(CropGeometry, ClampedValuesAreSettled)
{
    // Covers odd and very small picture widths with positions and sizes on both sides of the
    // limits, 4 * 9 * 9 = 324 combinations.
    for (const int w : { 2, 3, 720, 721 })
        for (const int left : { -7, -1, 0, 1, 5, 700, 719, 720, 800 })
            for (const int width : { -5, -1, 0, 1, 3, 715, 720, 721, 9000 }) {
                const QSize picture(w, 481);
                const TCropValues once = ClampCrop({ left, left, width, width }, picture);
                // Clamping twice must equal clamping once, or values already settled would shift
                // when they are clamped again.
                EXPECT_EQ(ClampCrop(once, picture), once) << w << " " << left << " " << width;
                EXPECT_LE(once.Left + once.Width, w);
                EXPECT_GE(once.Left, 0);
            }
}

TEST(CropGeometry, KnownSizesStartAtTwoPixels)
{
    EXPECT_FALSE(IsKnownSize({ 0, 0 }));
    EXPECT_FALSE(IsKnownSize({ 720, 0 }));
    EXPECT_FALSE(IsKnownSize({ 1, 480 }));
    EXPECT_TRUE(IsKnownSize({ 2, 2 }));
}

TEST(CropGeometry, PreviewEdgesScaleToTheArea)
{
    // Each edge is scaled, truncated and then moved by the area's origin: the top is 76 * 272 /
    // 480 = 43, plus 8 gives 51, and the bottom is 400 * 272 / 480 = 226, plus 8 gives 234.
    EXPECT_EQ(PreviewEdges({ 0, 76, 720, 324 }, Ntsc, Area), (TEdgeRect { 8, 51, 492, 234 }));
    EXPECT_EQ(PreviewEdges({ 0, 0, 720, 480 }, Ntsc, Area), (TEdgeRect { 8, 8, 492, 280 }));
    // A fitted area of a 4:3 picture: 362 x 272 at 69, 8.
    EXPECT_EQ(
        PreviewEdges({ 100, 40, 200, 300 }, { 640, 480 }, QRect(69, 8, 362, 272)), (TEdgeRect { 125, 30, 238, 200 }));
}

TEST(CropGeometry, OverlayPutsHandlesAndLinesAgainstTheEdges)
{
    const TEdgeRect e { 8, 51, 492, 234 };
    const TCropOverlay o = LayoutOverlay(Box, e);
    // The top and bottom boundaries take the full box width, and the side ones fill just the 234 -
    // 51 = 183 rows between them, so the four do not overlap.
    EXPECT_EQ(o.TopBoundary, QRect(0, 0, 500, 51));
    EXPECT_EQ(o.BottomBoundary, QRect(0, 234, 500, 53));
    EXPECT_EQ(o.LeftBoundary, QRect(0, 51, 8, 183));
    EXPECT_EQ(o.RightBoundary, QRect(492, 51, 8, 183));

    // The index runs row by row: three handles above, two at the sides, three below. They lie
    // outside the crop, so the first is at 8 - 8, 51 - 8. Middle ones are centred on the edge: (8
    // + 492) / 2 - 4 = 246 and (51 + 234) / 2 - 4 = 138.
    const QRect expectedHandles[] = { { 0, 43, 8, 8 }, { 246, 43, 8, 8 }, { 492, 43, 8, 8 }, { 0, 138, 8, 8 },
        { 492, 138, 8, 8 }, { 0, 234, 8, 8 }, { 246, 234, 8, 8 }, { 492, 234, 8, 8 } };
    for (int tag = 0; tag < 8; ++tag)
        EXPECT_EQ(o.Handles[tag], expectedHandles[tag]) << tag;

    EXPECT_EQ(o.LeftLine, QRect(4, 51, 4, 183));
    EXPECT_EQ(o.TopLine, QRect(8, 47, 484, 4));
    EXPECT_EQ(o.RightLine, QRect(492, 51, 4, 183));
    EXPECT_EQ(o.BottomLine, QRect(8, 234, 484, 4));
    // The lines lie inside their boundaries, along the inner side.
    EXPECT_TRUE(o.LeftBoundary.contains(o.LeftLine));
    EXPECT_TRUE(o.TopBoundary.contains(o.TopLine));
    EXPECT_TRUE(o.RightBoundary.contains(o.RightLine));
    EXPECT_TRUE(o.BottomBoundary.contains(o.BottomLine));
}

TEST(CropGeometry, EdgeDragsFollowTheMouseAndStopAtThePicture)
{
    const TCropValues letterbox { 0, 76, 720, 324 };
    const TCropFrame frame = frameFor(letterbox);
    struct Case {
        const char* what;
        // The four drag functions share one signature, so a single table can run them.
        TCropValues (*drag)(const TCropFrame&, int, const TCropValues&);
        int mouse;
        TCropValues expected;
    };
    // Picture column 360 lies at preview x 8 + 360 * 484 / 720 = 250, so a mouse at 246 stands 4
    // pixels before the edge it sets. The opposite edge stays where it was: with the top dragged
    // to 0, the bottom remains at 76 + 324 = 400. An edge dragged past its opposite leaves 2
    // pixels.
    const Case cases[] = {
        { "left before the area", DragLeftEdge, -50, letterbox },
        { "left to the middle", DragLeftEdge, 246, { 360, 76, 360, 324 } },
        { "left past the right edge", DragLeftEdge, 600, { 718, 76, 2, 324 } },
        { "right past the box", DragRightEdge, 600, letterbox },
        { "right to the middle", DragRightEdge, 246, { 0, 76, 360, 324 } },
        { "right past the left edge", DragRightEdge, -100, { 0, 76, 2, 324 } },
        { "top above the box", DragTopEdge, -40, { 0, 0, 720, 400 } },
        { "top past the bottom", DragTopEdge, 400, { 0, 398, 720, 2 } },
        { "bottom below the box", DragBottomEdge, 400, { 0, 76, 720, 404 } },
        { "bottom above the top", DragBottomEdge, -40, { 0, 76, 720, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The side not dragged keeps its exact values. Reading the top back from preview edge 51
        // would give 43 * 480 / 272 = 75 and lose a pixel, so 76 has to come from the crop passed
        // in.
        EXPECT_EQ(ClampCrop(c.drag(frame, c.mouse, letterbox), Ntsc), c.expected);
    }
}

TEST(CropGeometry, MovingKeepsTheSizeAndStopsAtThePictureSides)
{
    const TCropValues crop { 100, 76, 360, 324 };
    const TCropFrame frame = frameFor(crop);
    // Ten preview pixels are 10 * 720 / 484 = 14.9 picture pixels, which become 14 in either
    // direction. There is no ClampCrop here, so the move itself must give even values and stay
    // inside.
    EXPECT_EQ(MoveHorizontally(frame, 10, crop), (TCropValues { 114, 76, 360, 324 }));
    EXPECT_EQ(MoveHorizontally(frame, -10, crop), (TCropValues { 86, 76, 360, 324 }));
    // The limit is the picture less the crop: 720 - 360 = 360 across and 480 - 324 = 156 down.
    EXPECT_EQ(MoveHorizontally(frame, 1000, crop), (TCropValues { 360, 76, 360, 324 }));
    EXPECT_EQ(MoveHorizontally(frame, -1000, crop), (TCropValues { 0, 76, 360, 324 }));
    EXPECT_EQ(MoveVertically(frame, 20, crop), (TCropValues { 100, 110, 360, 324 }));
    EXPECT_EQ(MoveVertically(frame, 500, crop), (TCropValues { 100, 156, 360, 324 }));
    EXPECT_EQ(MoveVertically(frame, -500, crop), (TCropValues { 100, 0, 360, 324 }));
}
