/*
 * Checks how a target's resolution text becomes a width and height. A text such as 1280x720 gives
 * that size, an empty, zero or oversized half gives 720x480, and other texts give zeros or the
 * size of the source, depending on the text and on what the item holds.
 */
#include "items/ParseResolution.h"

#include "items/Target.h"
#include "items/VideoData.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<MediaFileInfo> withVideo(int32_t width, int32_t height)
{
    auto info = std::make_unique<MediaFileInfo>();
    info->m_Video = std::shared_ptr<Video[]>(new Video[1]);
    info->m_Video[0].m_Width = width;
    info->m_Video[0].m_Height = height;
    info->m_VideoCount = 1;
    return info;
}

} // namespace

TEST(ParseResolution, ReadsTheTargetSizeOrTakesTheSourceSize)
{
    // NoStream is a description without video streams, whereas NoFile leaves the item with no
    // description at all.
    enum Source { NoStream, Stream1920x1080, Crop640x360, NoFile };
    struct Case {
        const char* resolution;
        Source source;
        int32_t width;
        int32_t height;
    };
    // The separator is a lower-case x, so 1280X720 falls back to the source size, as does a text
    // with a leading space. 99999999999 does not fit into 32 bits.
    const Case cases[] = {
        { "1280x720", Stream1920x1080, 1280, 720 },
        { "1280X720", Stream1920x1080, 1920, 1080 },
        { "", Stream1920x1080, 0, 0 },
        { "720", Stream1920x1080, 0, 0 },
        { "0x480", Stream1920x1080, 720, 480 },
        { "x", Stream1920x1080, 720, 480 },
        { "1280x", Stream1920x1080, 720, 480 },
        { "99999999999x480", NoStream, 720, 480 },
        { "640x360x2", NoStream, 720, 480 }, // "360x2" after the first x is no number
        { "keep origin", Crop640x360, 640, 360 },
        { "keep origin", NoStream, 0, 0 },
        { "keep origin", NoFile, 0, 0 },
        { "keep origin", Stream1920x1080, 1920, 1080 },
        { " 1280x720", Stream1920x1080, 1920, 1080 },
    };
    for (const Case& c : cases) {
        TVideoConverter::TVideoData item;
        if (c.source == Stream1920x1080 || c.source == Crop640x360)
            item.VideoFile = withVideo(1920, 1080);
        if (c.source == NoStream)
            item.VideoFile = std::make_unique<MediaFileInfo>();
        if (c.source == Crop640x360) {
            // The crop lies on a 1920x1080 stream, so getting 640x360 proves that an enabled crop
            // takes precedence.
            item.VideoEditInfo.Crop.Enable = true;
            item.VideoEditInfo.Crop.Width = 640;
            item.VideoEditInfo.Crop.Height = 360;
        }
        TVideoConverter::TTarget target;
        target.Resolution = QString::fromLatin1(c.resolution);
        // Starting from -1 shows that both outputs are written even when the result is zero.
        int32_t width = -1;
        int32_t height = -1;
        ParseResolution(item, target, width, height);
        EXPECT_EQ(width, c.width) << c.resolution << " source " << c.source;
        EXPECT_EQ(height, c.height) << c.resolution << " source " << c.source;
    }
}
