/*
 * Checks how a picture size, a codec and a profile's limits become a video bit rate. Tables drive
 * the estimate, the three choices and the quality levels directly, while the last two tests reach
 * the estimate through an item, whose codec is combined with a profile's limits and a candidate
 * size. The two routes share numbers: 1280x720 in mpeg4 gives 2700 in the table and through the
 * item.
 */
#include "ProfileFixtures.h"

#include "profiles/BitrateRules.h"

#include "profiles/Profile.h"

#include "items/VideoData.h"

#include <gtest/gtest.h>

#include <limits>

using ProfileFixtures::itemWithVideo;
using TVideoConverter::TVideoData;

namespace {

// No row with two usable sides expects the default of 2000, so that result means the estimate was
// skipped.
CalBitrateStruct input(uint32_t width, uint32_t height, const char* codec = "h264", uint32_t minimum = 100,
    uint32_t maximum = 10000, uint32_t standard = 2000)
{
    CalBitrateStruct s;
    s.Codec = QString::fromLatin1(codec);
    s.TargetWidth = width;
    s.TargetHeight = height;
    s.MinBitrate = minimum;
    s.MaxBitrate = maximum;
    s.DefaultBitrate = standard;
    return s;
}

TProfile limitedProfile(const char* minimum, const char* maximum, const char* standard)
{
    TProfile profile;
    profile.VideoQuality.MinVideoBitrate = minimum;
    profile.VideoQuality.MaxVideoBitrate = maximum;
    profile.VideoQuality.DefaultValue = standard;
    return profile;
}

} // namespace

TEST(BitrateRules, EstimatesByFrameAreaWithinTheLimits)
{
    struct Case {
        CalBitrateStruct in;
        uint32_t expected;
    };
    // The codec matches in either case and inside a longer name: both MPEG4 spellings give 2700
    // where h264 gives 2500. In 32 bits 65536 x 65536 comes to 0, so a wrapped area would look
    // tiny instead of reaching the maximum.
    const Case cases[] = {
        { input(1280, 720), 2500 },
        { input(1280, 720, "MPEG4"), 2700 },
        { input(1280, 720, "xvid mpeg4 part 2"), 2700 },
        { input(1920, 1080), 5500 },
        { input(720, 480), 1000 },
        { input(640, 480), 900 },
        { input(320, 240), 300 },
        { input(176, 144), 100 },
        { input(1920, 1080, "h264", 100, 4000), 4000 },
        { input(176, 144, "h264", 500), 500 },
        // A minimum of 0 gives 100 whatever the size.
        { input(1920, 1080, "h264", 0), 100 },
        { input(176, 144, "mpeg4", 0), 100 },
        // A zero side gives the default, even outside the limits.
        { input(0, 720, "h264", 100, 1000, 20000), 20000 },
        { input(1280, 0), 2000 },
        // Rounding moves up past the maximum by up to 100.
        { input(1280, 720, "h264", 100, 2450), 2500 },
        // The widest sides do not wrap around: the maximum holds.
        { input(std::numeric_limits<uint32_t>::max(), std::numeric_limits<uint32_t>::max()), 10000 },
        { input(65536, 65536), 10000 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EstimateVideoBitrate(c.in), c.expected)
            << c.in.TargetWidth << "x" << c.in.TargetHeight << " " << c.in.Codec.toStdString();
    }
}

TEST(BitrateRules, ChoicesListLowNormalAndHigh)
{
    // The expected values fit four fifths cut down to a hundred and six fifths brought up to one:
    // 1100 gives 880 and 1320, hence 800 and 1400. A base of 0 still gets 100 as its high choice.
    EXPECT_EQ(BitrateChoices(500), (QStringList { "400", "500", "600" }));
    EXPECT_EQ(BitrateChoices(1000), (QStringList { "800", "1000", "1200" }));
    EXPECT_EQ(BitrateChoices(1100), (QStringList { "800", "1100", "1400" }));
    EXPECT_EQ(BitrateChoices(83), (QStringList { "0", "83", "100" }));
    EXPECT_EQ(BitrateChoices(0), (QStringList { "0", "0", "100" }));
}

TEST(BitrateRules, LevelsTurnTheBaseIntoTheVideoBitrate)
{
    struct Case {
        const char* base;
        int level;
        const char* expected;
    };
    // Level 2 is not the high choice: its values fit six fifths cut down to a hundred, plus 100.
    // So 1049 gives 1258, then 1200, then 1300, and 500 gives 700 where the choices offer 600.
    const Case cases[] = {
        { "500", 0, "400" },
        { "500", 2, "700" },
        { "1000", 2, "1300" },
        { "1600", 2, "2000" },
        { "1250", 0, "1000" },
        { "1250", 2, "1600" },
        { "1049", 0, "800" },
        { "1049", 2, "1300" },
        // Level 1 copies the text as it is.
        { "0500", 1, "0500" },
        // Other levels leave the bit rate alone.
        { "500", 3, "unchanged" },
    };
    for (const Case& c : cases) {
        TVideoData item;
        item.Target.BaseVideoBitrate = QString::fromLatin1(c.base);
        item.Target.VbrQuality = c.level;
        item.Target.VideoBitrate = QStringLiteral("unchanged");
        ApplyQualityLevel(item);
        EXPECT_EQ(item.Target.VideoBitrate, QLatin1String(c.expected)) << c.base << " level " << c.level;
    }
}

TEST(BitrateRules, ReestimateStoresTheBaseForTheCandidateSize)
{
    auto item = itemWithVideo(1920, 1080);
    item->Target.VideoCodec = QStringLiteral("mpeg4");
    const TProfile profile = limitedProfile("100", "10000", "2000");
    TVideoConverter::TTarget size;
    size.Resolution = QStringLiteral("1280x720");
    // The source is 1920x1080, so 2700 shows that the candidate size was used.
    EXPECT_EQ(ReestimateItemBitrate(*item, profile, size), 2700u);
    EXPECT_EQ(item->Target.BaseVideoBitrate, QStringLiteral("2700"));

    // "keep origin" takes the source's size.
    size.Resolution = QStringLiteral("keep origin");
    item->Target.VideoCodec = QStringLiteral("h264");
    EXPECT_EQ(ReestimateItemBitrate(*item, profile, size), 5500u);
}

TEST(BitrateRules, ALimitThatIsNoWholeNumberStopsBeforeWriting)
{
    auto item = itemWithVideo(1280, 720);
    item->Target.BaseVideoBitrate = QStringLiteral("untouched");
    TVideoConverter::TTarget size;
    size.Resolution = QStringLiteral("1280x720");
    // The last text exceeds the 32-bit maximum of 4294967295. The other two limits stay valid, so
    // the minimum alone causes the stop.
    for (const char* bad : { "", "12k", " 100", "99999999999" }) {
        EXPECT_FALSE(ReestimateItemBitrate(*item, limitedProfile(bad, "10000", "2000"), size)) << bad;
        EXPECT_EQ(item->Target.BaseVideoBitrate, QStringLiteral("untouched"));
    }
}
