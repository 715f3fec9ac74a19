/*
 * Runs single steps of the base converter command, those for picture, sound and tags, and compares
 * the arguments each one adds. The filter chain gets the most cases, because it combines target
 * frame, aspect, crop, deinterlacing, expansion and frame rate in one text. Each case takes a new
 * title item and changes only the fields it is about. The tests also separate input that makes a
 * step fail from input that it passes over without adding an option.
 */
#include "KoCoreTestSupport.h"

using namespace KoCoreTest;

namespace {

using Cmd = Keyed<ConverterCmd::TKoCoreHDConverterCmd>;
using C = ConverterCmd::TKoCoreHDConverterCmd;

class KoCorePictureSteps : public ::testing::Test {
protected:
    Disc m_disc;
    Cmd m_cmd;
};

// The fields go into the item's crop in this order, position before size. The filter text has the
// size first: 8, 40, 704, 400 becomes crop=704:400:8:40.
struct Crop {
    bool on = false;
    int left = 0, top = 0, width = 0, height = 0;
};

} // namespace

TEST_F(KoCorePictureSteps, FilterChains)
{
    struct Case {
        const char* resolution;
        const char* aspect;
        Crop crop;
        bool deinterlace;
        bool expand;
        const char* framerate;
        const char* chain;
    };
    const Crop crop704 { true, 8, 40, 704, 400 };
    // The side that limits the picture is given and the other is left to the scaler as -2. At
    // 720x480 a 4x3 picture would need 720 * 3 / 4 = 540 lines, more than 480, so the height is
    // fixed; 16x9 needs 405, so the width is. A width of 854 comes out as 852, a multiple of 4.
    // Deinterlacing puts yadif=0 in the place of noise.
    const Case cases[] = {
        { "1280x720", "16x9", {}, false, false, "25", "noise,scale=1280:-2,harddup,fixpts=25" },
        { "720x480", "4x3", {}, false, false, "25", "noise,scale=-2:480,harddup,fixpts=25" },
        { "854x480", "16x9", {}, false, false, "25", "noise,scale=852:-2,harddup,fixpts=25" },
        { "720x480", "16x9", {}, false, true, "25", "noise,scale=720:-2,expand=720:480,harddup,fixpts=25" },
        // A target frame that is no frame: default scale, or the crop's size; the title's own frame to expand to.
        { "Original", "16x9", {}, false, false, "25", "noise,scale=720:-2,harddup,fixpts=25" },
        { "Original", "16x9", crop704, false, true, "25",
            "noise,crop=704:400:8:40,scale=704:400,expand=720:576,harddup,fixpts=25" },
        // With crop and a frame-shaped target the crop's proportions count: 720 * 400 / 704 = 409 -> 408.
        { "720x400", "16x9", crop704, true, false, "25", "yadif=0,crop=704:400:8:40,scale=-2:400,harddup,fixpts=25" },
        // An aspect that is no WxH takes the title's display aspect (16:9).
        { "720x480", "16:9", {}, false, false, "25", "noise,scale=720:-2,harddup,fixpts=25" },
        { "720x480", "4", {}, false, false, "25", "noise,scale=720:-2,harddup,fixpts=25" },
        { "1280x720", "16x9", {}, false, false, "23.97", "noise,scale=1280:-2,harddup,fixpts=24000/1001" },
        { "1280x720", "16x9", {}, false, false, "29.97", "noise,scale=1280:-2,harddup,fixpts=30000/1001" },
        { "1280x720", "16x9", {}, false, false, "ntsc", "noise,scale=1280:-2,harddup,fixpts" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        auto item = m_disc.titleItem();
        item->Target.Resolution = QLatin1String(c.resolution);
        item->Target.AspectRate = QLatin1String(c.aspect);
        item->Target.Framerate = QLatin1String(c.framerate);
        item->Global.UseDeinterlace = c.deinterlace;
        item->VideoEditInfo.AutoExpand = c.expand;
        item->VideoEditInfo.Crop = { c.crop.on, c.crop.left, c.crop.top, c.crop.width, c.crop.height };
        EXPECT_EQ(m_cmd.run(&C::AddVideoFilter, *item), (Args { "-vf", c.chain }));
    }
}

TEST_F(KoCorePictureSteps, FilterChainFailsOnTextsItCannotRead)
{
    struct Case {
        const char* name;
        const char* resolution;
        const char* aspect;
        const char* displayAspect;
        bool zeroCrop;
        const char* logged;
    };
    // A null message marks cases where only the failure is checked. The zero crop case switches
    // cropping on with its sides at 0, so the proportions are 0:0. In the last case "wide" is no
    // WxH, so the display aspect is used instead, and "1.85:1" is not made of integers.
    const Case cases[] = {
        { "empty target frame", "", "16x9", "16:9", false, nullptr },
        { "target frame without x", "720", "16x9", "16:9", false, nullptr },
        { "empty part of the frame", "x480", "16x9", "16:9", false, "'x480' is not a valid integer pair" },
        { "two x in the aspect", "720x480", "16x9x2", "16:9", false, "'16x9x2' is not a valid integer pair" },
        { "zero aspect width", "720x480", "0x9", "16:9", false, "aspect 0:9 has a zero side" },
        { "zero crop", "720x480", "16x9", "16:9", true, "aspect 0:0 has a zero side" },
        { "display aspect no numbers", "720x480", "wide", "1.85:1", false, "'1.85:1' is not a valid integer pair" },
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets the display aspect, as the disc is shared and would keep the value of
        // the case before.
        m_disc.title(0).m_Video[0].m_AspectRatio = QLatin1String(c.displayAspect);
        auto item = m_disc.titleItem();
        item->Target.Resolution = QLatin1String(c.resolution);
        item->Target.AspectRate = QLatin1String(c.aspect);
        item->VideoEditInfo.Crop.Enable = c.zeroCrop;
        log.clear();
        bool result = true;
        // A failed chain leaves nothing behind, not even the "-vf" that would introduce it.
        EXPECT_TRUE(m_cmd.run(&C::AddVideoFilter, *item, &result).isEmpty());
        EXPECT_FALSE(result);
        if (c.logged) {
            EXPECT_TRUE(log.text().contains(QLatin1String(c.logged))) << log.text().toStdString();
        }
    }
    // A disc item is no source of pictures.
    bool result = true;
    EXPECT_TRUE(m_cmd.run(&C::AddVideoFilter, m_disc.disc, &result).isEmpty());
    EXPECT_FALSE(result);
}

TEST_F(KoCorePictureSteps, FrameRateAndAspect)
{
    struct Case {
        const char* framerate;
        Args expected;
    };
    // The two NTSC rates go out as exact fractions, 24000/1001 being about 23.976. A text that is
    // no known rate adds no option, so the output rate is left open.
    for (const Case& c : { Case { "23.97", { "-ofps", "24000/1001" } }, Case { "29.97", { "-ofps", "30000/1001" } },
             Case { "25", { "-ofps", "25" } }, Case { "ntsc", {} } }) {
        auto item = m_disc.titleItem();
        item->Target.Framerate = QLatin1String(c.framerate);
        EXPECT_EQ(m_cmd.run(&C::AddFrameRate, *item), c.expected) << c.framerate;
    }

    struct AspectCase {
        const char* aspect;
        bool result;
        Args expected;
    };
    LogCapture log;
    // Only text in the form WxH becomes an option. "16:9" and "4" add nothing and still succeed,
    // while an empty aspect is a failure and ends a build.
    for (const AspectCase& c : { AspectCase { "16x9", true, { "-aspect", "16:9" } }, AspectCase { "16:9", true, {} },
             AspectCase { "4", true, {} }, AspectCase { "", false, {} } }) {
        auto item = m_disc.titleItem();
        item->Target.AspectRate = QLatin1String(c.aspect);
        // Starting from the opposite value proves that the step's own result arrives here.
        bool result = !c.result;
        EXPECT_EQ(m_cmd.run(&C::AddAspect, *item, &result), c.expected) << c.aspect;
        EXPECT_EQ(result, c.result) << c.aspect;
    }
    EXPECT_TRUE(log.text().contains(QStringLiteral("sourceData->Target.AspectRate is Empty")));
}

TEST_F(KoCorePictureSteps, SoundOptions)
{
    struct Case {
        bool on;
        int volume;
        const char* filter;
    };
    // A fixed volume needs both the switch and a value above 0; anything else falls back to
    // normalising.
    for (const Case& c : { Case { true, 5, "volume=5" }, Case { true, 0, "volnorm=1" }, Case { true, -3, "volnorm=1" },
             Case { false, 5, "volnorm=1" } }) {
        auto item = m_disc.titleItem();
        item->VideoEditInfo.Volume = { c.on, c.volume };
        EXPECT_EQ(m_cmd.run(&C::AddAudioFilter, *item), (Args { "-af", c.filter }));
    }

    auto item = m_disc.titleItem();
    EXPECT_EQ(m_cmd.run(&C::AddSampleRate, *item), (Args { "-srate", "44100" }));
    EXPECT_EQ(m_cmd.run(&C::AddChannels, *item), (Args { "-channels", "2" }));
    LogCapture log;
    item->Target.SampleRate.clear();
    item->Target.Channel.clear();
    bool result = true;
    EXPECT_TRUE(m_cmd.run(&C::AddSampleRate, *item, &result).isEmpty());
    EXPECT_FALSE(result);
    EXPECT_TRUE(m_cmd.run(&C::AddChannels, *item, &result).isEmpty());
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.text().contains(QStringLiteral("sourceData->Target.Channel is empty")));
}

TEST_F(KoCorePictureSteps, TagsBecomeSafeWordsInOneInfo)
{
    auto item = m_disc.titleItem();
    EXPECT_TRUE(m_cmd.run(&C::AddInfo, *item).isEmpty());
    item->Target.TagName = QStringLiteral("Movie One");
    EXPECT_EQ(m_cmd.run(&C::AddInfo, *item), (Args { "-info", "name=\"Movie_One\"" }));
    item->Target.TagArtist = QStringLiteral("The \"Band\"");
    item->Target.TagGenre = QStringLiteral("Drama");
    // Spaces become underscores and quotes are dropped, so The "Band" turns into The_Band. The
    // quotes left in the argument enclose the values, and colons join the tags. Tags that are
    // empty are left out, and without any tag there is no -info.
    EXPECT_EQ(
        m_cmd.run(&C::AddInfo, *item), (Args { "-info", "name=\"Movie_One\":artist=\"The_Band\":genre=\"Drama\"" }));
}
