/*
 * Checks how a stored picture size, an aspect text and a clockwise turn become the size a picture
 * is shown at, and where that aspect text comes from. The first test walks a table and names a
 * failing row through its trace. The second builds a file description by hand, first without video
 * and then with two streams.
 */
#include "items/ShownPicture.h"
#include "items/MediaFileInfo.h"

#include <gtest/gtest.h>

TEST(ShownPicture, StoredPixelsTakeTheDisplayAspectUprightWithoutGrowingASide)
{
    struct Case {
        const char* what;
        QSize stored;
        const char* aspect;
        int clockwise;
        QSize shown;
    };
    // The aspect describes the upright picture, so a quarter turn swaps the sides first: 320x180
    // turned by 90 is 180x320, and 27:64 then narrows it to 320*27/64 = 135. One side shrinks and
    // neither grows: 720x480 at 16:9 would need a width of 853, so the height drops to 405
    // instead. The last row expects the invalid default QSize, not 0x0.
    const Case cases[] = {
        { "square pixels", { 640, 360 }, "16:9", 0, { 640, 360 } },
        { "square pixels turned upside down", { 640, 360 }, "16:9", 180, { 640, 360 } },
        { "a phone's portrait clip, stored across", { 320, 180 }, "9:16", 90, { 180, 320 } },
        { "the same turned the other way", { 320, 180 }, "9:16", 270, { 180, 320 } },
        { "a turned clip with wide pixels (4:3 samples)", { 320, 180 }, "27:64", 90, { 135, 320 } },
        { "NTSC DVD or DV at 4:3", { 720, 480 }, "4:3", 0, { 640, 480 } },
        { "NTSC DVD or DV at 16:9", { 720, 480 }, "16:9", 0, { 720, 405 } },
        { "PAL DVD or DV at 4:3", { 720, 576 }, "4:3", 0, { 720, 540 } },
        { "PAL DVD or DV at 16:9", { 720, 576 }, "16:9", 0, { 720, 405 } },
        { "HDV H.264 at 16:9", { 1440, 1080 }, "16:9", 0, { 1440, 810 } },
        { "a decimal aspect", { 720, 576 }, "1.85", 0, { 720, 389 } },
        { "no aspect", { 720, 480 }, "", 0, { 720, 480 } },
        { "no aspect, turned", { 720, 480 }, "", 270, { 480, 720 } },
        { "an aspect that does not read", { 720, 480 }, "N/A", 0, { 720, 480 } },
        { "an absurdly wide aspect", { 720, 480 }, "1000000:1", 0, { 720, 1 } },
        { "an absurdly narrow aspect", { 720, 480 }, "1:1000000", 0, { 1, 480 } },
        { "no stored size", { 0, 0 }, "16:9", 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownPictureSize(c.stored, QString::fromLatin1(c.aspect), c.clockwise), c.shown);
    }
}

TEST(ShownPicture, TheDisplayAspectIsTheFirstVideoStreamsAndNoneWithoutOne)
{
    MediaFileInfo info;
    EXPECT_TRUE(DisplayAspectOf(info).isEmpty());
    info.m_Video = std::shared_ptr<Video[]>(new Video[2]);
    info.m_VideoCount = 2;
    info.m_Video[0].m_AspectRatio = QStringLiteral("16:9");
    info.m_Video[1].m_AspectRatio = QStringLiteral("4:3");
    EXPECT_EQ(DisplayAspectOf(info), QStringLiteral("16:9"));
}
