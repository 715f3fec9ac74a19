/*
 * Checks ComputeVideoGeometry against tables of inputs and expected sizes. The rows build a
 * VideoGeometryInput through input() and, where a crop matters, cropped(); a loop then compares
 * the returned optional field by field and names the row in its failure messages. The result keeps
 * the scaled picture apart from the frame around it, so a 640x360 picture in a 640x480 frame is a
 * normal answer. A failure is an empty optional plus a log line, and the Quiet mode drops that
 * line.
 */
#include "commands/ffmpeg/VideoGeometry.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using ConverterCmd::ComputeVideoGeometry;
using ConverterCmd::VideoGeometryInput;

namespace {

// Sets just the target size, source size and source aspect. Crop, expand and targetAspect keep the
// struct's own defaults, so a test that depends on them has to set them itself.
VideoGeometryInput input(const char* resolution, int32_t width, int32_t height, const char* aspect = "16:9")
{
    VideoGeometryInput in;
    in.resolution = QString::fromLatin1(resolution);
    in.sourceWidth = width;
    in.sourceHeight = height;
    in.sourceAspect = QString::fromLatin1(aspect);
    return in;
}

// Takes the input by value and returns the changed copy, so it can wrap a temporary from input()
// without touching a shared one.
VideoGeometryInput cropped(VideoGeometryInput in, int32_t width, int32_t height)
{
    in.crop = true;
    in.cropWidth = width;
    in.cropHeight = height;
    return in;
}

} // namespace

// Leaves targetAspect alone, so the rows test sizes without a requested display shape.
TEST(VideoGeometry, FitsThePictureIntoTheTargetOrKeepsTheSourceSize)
{
    struct Case {
        const char* what;
        VideoGeometryInput in;
        bool scaled;
        int32_t scaleWidth, scaleHeight, frameWidth, frameHeight;
    };
    // The picture takes the largest size of the right proportions that fits: 16:9 in 640x480 gives
    // 640 * 9 / 16 = 360 lines, and 4:3 in 1280x720 gives 720 * 4 / 3 = 960 columns. Sides end on
    // multiples of four: 640 / 1.85 is about 345.9 and becomes 344, a 642x362 target drops to
    // 640x360, while a 1278x718 source goes up to 1280x720 and therefore counts as scaled.
    const Case cases[] = {
        { "16:9 into 640x480", input("640x480", 1920, 1080), true, 640, 360, 640, 480 },
        { "4:3 into 1280x720", input("1280x720", 640, 480, "4:3"), true, 960, 720, 1280, 720 },
        { "642x362 counts as 640x360", input("642x362", 1920, 1080), true, 640, 360, 640, 360 },
        { "crop decides the proportions", cropped(input("640x480", 1920, 1080), 400, 400), true, 480, 480, 640, 480 },
        { "1.85 without a colon", input("640x480", 1920, 1080, "1.85"), true, 640, 344, 640, 480 },
        { "source 1280x720 kept", input("source", 1280, 720), false, 1280, 720, 1280, 720 },
        { "source 1278x718 raised", input("source", 1278, 718), true, 1280, 720, 1280, 720 },
        { "crop kept", cropped(input("source", 1920, 1080), 638, 360), true, 640, 360, 1920, 1080 },
        { "16384 is the largest side", input("16384x9216", 1920, 1080), true, 16384, 9216, 16384, 9216 },
    };
    for (const Case& c : cases) {
        const auto geometry = ComputeVideoGeometry(c.in);
        // Stops the test on an empty optional, because the checks below dereference it.
        ASSERT_TRUE(geometry.has_value()) << c.what;
        EXPECT_EQ(geometry->scaled, c.scaled) << c.what;
        EXPECT_EQ(geometry->scaleWidth, c.scaleWidth) << c.what;
        EXPECT_EQ(geometry->scaleHeight, c.scaleHeight) << c.what;
        EXPECT_EQ(geometry->frameWidth, c.frameWidth) << c.what;
        EXPECT_EQ(geometry->frameHeight, c.frameHeight) << c.what;
    }
}

TEST(VideoGeometry, UnreadableTextsAndSizesBeyondTheEngineFail)
{
    struct Case {
        const char* what;
        VideoGeometryInput in;
        const char* logLine;
    };
    // The size rows sit at the edges. 2x2 leaves nothing once cut down to a multiple of four, and
    // 16388 is the first such multiple above the accepted 16384. For 2147483645 the next multiple
    // of four is 2147483648, which no longer fits an int32_t, so the limit has to hold without the
    // arithmetic wrapping.
    const Case cases[] = {
        { "aspect N/A", input("640x480", 1920, 1080, "N/A"), "can't get video Aspect Ratio" },
        { "empty resolution", input("", 1920, 1080), "can't get target Resolution" },
        { "resolution 2x2", input("2x2", 1920, 1080), "can't get target Resolution" },
        { "resolution 2147483647x480", input("2147483647x480", 1920, 1080), "beyond the engine's limit" },
        { "resolution 16388x9216", input("16388x9216", 1920, 1080), "beyond the engine's limit" },
        { "source width 2147483647", input("source", 2147483647, 1080), "beyond the engine's limit" },
        { "source 2147483645x2147483645", input("source", 2147483645, 2147483645), "beyond the engine's limit" },
        { "crop 2147483647 wide", cropped(input("source", 1920, 1080), 2147483647, 100), "beyond the engine's limit" },
    };
    for (const Case& c : cases) {
        // A new capture for each row, so that a message from an earlier row cannot satisfy this
        // one.
        TestSupport::LogCapture log;
        EXPECT_FALSE(ComputeVideoGeometry(c.in).has_value()) << c.what;
        EXPECT_TRUE(log.text().contains(QString::fromLatin1(c.logLine))) << c.what << "\n" << log.text().toStdString();
    }
}

TEST(VideoGeometry, TheOutputShowsTheSourcesProportionsInTheTargetsPixels)
{
    struct Case {
        const char* what;
        VideoGeometryInput in;
        const char* targetAspect;
        bool expand;
        int32_t scaleWidth, scaleHeight, frameWidth, frameHeight;
        const char* displayAspect;
    };
    const VideoGeometryInput anamorphic = input("source", 720, 576, "16:9");
    // Without bars the display aspect is that of the picture: 720 * 9 / 16 = 405 becomes 404, and
    // 404:720 reduces to 101:180. With expand the frame's aspect is reported instead. For the DVD
    // frame with bars the pixel shape counts too: a 4:3 picture 576 lines high needs 576 * 4 / 3 =
    // 768 square pixels, and 768 * 45 / 64 = 540. Cropping 720 columns to 360 halves 16:9 to 8:9.
    const Case cases[] = {
        { "16:9 into 1280x720 at 16:9", input("1280x720", 1920, 1080), "16x9", false, 1280, 720, 1280, 720, "16:9" },
        { "the target's own text stands", input("1280x720", 1920, 1080), "32x18", false, 1280, 720, 1280, 720,
            "32:18" },
        { "portrait phone clip", input("1280x720", 1080, 1920, "9:16"), "16x9", false, 404, 720, 1280, 720, "101:180" },
        { "portrait phone clip with bars", input("1280x720", 1080, 1920, "9:16"), "16x9", true, 404, 720, 1280, 720,
            "16:9" },
        { "4:3 into 1280x720 at 16:9", input("1280x720", 640, 480, "4:3"), "16x9", false, 960, 720, 1280, 720, "4:3" },
        { "16:9 into 640x480 at 16:9", input("640x480", 1920, 1080), "16x9", false, 640, 360, 640, 480, "16:9" },
        { "a word leaves the aspect open", input("1280x720", 640, 480, "4:3"), "KEEP ORIGIN", false, 960, 720, 1280,
            720, "" },
        // A 720x576 frame shown at 16:9 has pixels 64:45 wide, at 4:3 16:15.
        { "4:3 camcorder clip into a 16:9 DVD frame", input("720x576", 720, 576, "4:3"), "16x9", true, 540, 576, 720,
            576, "16:9" },
        { "16:9 into a 16:9 DVD frame", input("720x576", 1920, 1080), "16x9", true, 720, 576, 720, 576, "16:9" },
        { "16:9 into a 4:3 DVD frame", input("720x576", 1920, 1080), "4x3", true, 720, 432, 720, 576, "4:3" },
        { "16:9 into a 4:3 DVD frame without bars", input("720x576", 1920, 1080), "4x3", false, 720, 404, 720, 576,
            "180:101" },
        { "source size kept at 16:9", input("source", 640, 480, "4:3"), "16x9", false, 640, 480, 640, 480, "4:3" },
        { "anamorphic source kept", anamorphic, "4x3", false, 720, 576, 720, 576, "16:9" },
        { "anamorphic source kept, cropped", cropped(input("source", 720, 576, "16:9"), 360, 576), "16x9", false, 360,
            576, 720, 576, "8:9" },
        { "anamorphic source cropped into 1280x720", cropped(input("1280x720", 720, 576, "16:9"), 360, 576), "16x9",
            false, 640, 720, 1280, 720, "8:9" },
    };
    for (const Case& c : cases) {
        // The row is const, so the two settings that this table varies go into a copy.
        VideoGeometryInput in = c.in;
        in.targetAspect = QString::fromLatin1(c.targetAspect);
        in.expand = c.expand;
        const auto geometry = ComputeVideoGeometry(in);
        ASSERT_TRUE(geometry.has_value()) << c.what;
        EXPECT_EQ(geometry->scaleWidth, c.scaleWidth) << c.what;
        EXPECT_EQ(geometry->scaleHeight, c.scaleHeight) << c.what;
        EXPECT_EQ(geometry->frameWidth, c.frameWidth) << c.what;
        EXPECT_EQ(geometry->frameHeight, c.frameHeight) << c.what;
        EXPECT_EQ(geometry->displayAspect, QString::fromLatin1(c.displayAspect)) << c.what;
    }
}

// Repeats two inputs that log a message by default; with Quiet they still fail, but the log stays
// empty.
TEST(VideoGeometry, AQuietQuestionLogsNothing)
{
    TestSupport::LogCapture log;
    EXPECT_FALSE(ComputeVideoGeometry(input("640x480", 1920, 1080, "N/A"), ConverterCmd::GeometryErrors::Quiet));
    EXPECT_FALSE(ComputeVideoGeometry(input("", 1920, 1080), ConverterCmd::GeometryErrors::Quiet));
    EXPECT_TRUE(log.text().isEmpty()) << log.text().toStdString();
}
