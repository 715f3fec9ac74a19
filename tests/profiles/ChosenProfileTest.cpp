/*
 * Checks how a profile's values reach a conversion target, first as a plain copy with title and
 * artist filled in, then with the bit rate picked from the profile's bounds or estimated from the
 * picture size. The tests start from one sample profile and change their own copy of it. Applying
 * a profile to a new item joins the two ways: the bit rate's model and whether it is editable
 * decide between estimate and bounds.
 */
#include "ProfileFixtures.h"

#include "profiles/ChosenProfile.h"

#include "profiles/Profile.h"

#include "foundation/DataCenter.h"
#include "items/VideoData.h"

#include <gtest/gtest.h>

using TVideoConverter::TTarget;
using TVideoConverter::TVideoData;

namespace {

// The texts all differ, so a value copied into the wrong field shows up. The minimum, default and
// maximum of 1000, 2500 and 5000 also tell which bound was picked.
TProfile sampleProfile()
{
    TProfile p;
    p.ArgvAssembler = "Video_To_H264_With_AVEncoder";
    p.FileFormat = "mp4";
    p.VideoCodec.DefaultValue = "h264";
    p.VideoAspect.DefaultValue = "16x9";
    p.VideoFrameRate.DefaultValue = "29.97";
    p.VideoResolution.DefaultValue = "1280x720";
    p.AudioCodec.DefaultValue = "aac";
    p.AudioChannel.DefaultValue = "2";
    p.AudioQuality.DefaultValue = "160";
    p.AudioSampleRate.DefaultValue = "48000";
    p.VideoQuality.DefaultValue = "2500";
    p.VideoQuality.MaxVideoBitrate = "5000";
    p.VideoQuality.MinVideoBitrate = "1000";
    p.VideoQuality.BitrateModel.DefaultValue = "VBR";
    p.VideoQuality.QualityLevel = 2;
    return p;
}

} // namespace

TEST(ChosenProfile, CopiesTheThirteenValuesAndLeavesTheRest)
{
    TTarget target;
    target.OutputFile = QStringLiteral("/out/a.mp4");
    target.BaseVideoBitrate = QStringLiteral("777");
    // The profile's level is 2, so a 0 that survives shows that the plain copy leaves the level
    // alone, unlike the quality functions below.
    target.VbrQuality = 0;
    target.TwoPassEncode = true;
    target.TagGenre = QStringLiteral("genre");
    target.TagComments = QStringLiteral("comments");
    ApplyChosenProfile(sampleProfile(), QStringLiteral("/out/a.mp4"), target);

    EXPECT_EQ(target.VideoCodec, u"h264");
    EXPECT_EQ(target.AspectRate, u"16x9");
    EXPECT_EQ(target.Framerate, u"29.97");
    EXPECT_EQ(target.Resolution, u"1280x720");
    EXPECT_EQ(target.BitrateModel, u"VBR");
    EXPECT_EQ(target.AudioCodec, u"aac");
    EXPECT_EQ(target.Channel, u"2");
    EXPECT_EQ(target.AudioBitrates, u"160");
    EXPECT_EQ(target.SampleRate, u"48000");
    EXPECT_EQ(target.ArgvAssembler, u"Video_To_H264_With_AVEncoder");
    EXPECT_EQ(target.VideoBitrate, u"2500");
    EXPECT_EQ(target.MaxVideoBitrate, u"5000");
    EXPECT_EQ(target.FileFormat, u"mp4");
    EXPECT_EQ(target.OutputFile, u"/out/a.mp4");
    EXPECT_EQ(target.BaseVideoBitrate, u"777");
    EXPECT_EQ(target.VbrQuality, 0);
    EXPECT_TRUE(target.TwoPassEncode);
    EXPECT_EQ(target.TagGenre, u"genre");
    EXPECT_EQ(target.TagComments, u"comments");
}

TEST(ChosenProfile, TitleDefaultsToTheOutputNameCutAtTheExtensionsFirstOccurrence)
{
    struct Case {
        const char* outputName;
        const char* tagName;
        const char* expected;
    };
    // An empty title alone is replaced; one of two spaces is kept. The cut falls at the first
    // ".mp4", so "clip.mp4.backup.mp4" gives "clip", where a cut at the last dot would leave
    // "clip.mp4.backup".
    const Case cases[] = {
        { "/videos/holiday.2019.final.mp4", "", "holiday.2019.final" },
        { "/videos/no extension", "", "no extension" },
        { "/videos/clip.mp4.backup.mp4", "", "clip" },
        { "/videos/a.mp4", "  ", "  " },
        { "/videos/a.mp4", "Kept", "Kept" },
        // Only the file-name part counts: a name without folder, a dot in a folder, a folder alone.
        { "holiday.mp4", "", "holiday" },
        { "/videos.old/clip", "", "clip" },
        { "/videos/", "", "" },
    };
    for (const Case& c : cases) {
        TTarget target;
        target.TagName = QString::fromLatin1(c.tagName);
        ApplyChosenProfile(sampleProfile(), QString::fromLatin1(c.outputName), target);
        EXPECT_EQ(target.TagName, QLatin1String(c.expected)) << c.outputName;
    }
}

TEST(ChosenProfile, ABlankArtistBecomesTheProductName)
{
    TTarget blank;
    blank.TagArtist = QStringLiteral("   ");
    ApplyChosenProfile(sampleProfile(), QStringLiteral("a.mp4"), blank);
    EXPECT_EQ(blank.TagArtist, TDataCenter::Instance()->FileDescription);
    // Without this check the comparison above would also hold if the product name were empty and
    // the artist had merely been cleared.
    EXPECT_FALSE(blank.TagArtist.trimmed().isEmpty());

    TTarget named;
    named.TagArtist = QStringLiteral("Someone");
    ApplyChosenProfile(sampleProfile(), QStringLiteral("a.mp4"), named);
    EXPECT_EQ(named.TagArtist, u"Someone");
}

TEST(ChosenProfile, QualityBoundsPickMinimumDefaultOrMaximumByLevel)
{
    const TProfile profile = sampleProfile();
    // The level passed in picks the bound, and one outside 0 to 2 falls back to the default. The
    // stored VbrQuality still comes from the profile, so it is 2 in each round. The first pair
    // names its type because the braced ones after it take theirs from it.
    for (const auto& [level, expected] : { std::pair { 0, "1000" }, { 1, "2500" }, { 2, "5000" }, { 7, "2500" } }) {
        TTarget target;
        ApplyQualityBounds(profile, target, level);
        EXPECT_EQ(target.VideoBitrate, QLatin1String(expected)) << level;
        EXPECT_EQ(target.VbrQuality, 2);
        EXPECT_EQ(target.FileFormat, u"mp4");
        EXPECT_EQ(target.MaxVideoBitrate, u"5000");
    }
}

TEST(ChosenProfile, QualityEstimateSetsBaseAndBitrateByTheProfilesLevel)
{
    const auto video = ProfileFixtures::itemWithVideo(0, 0);
    TVideoData& item = *video;
    TProfile profile = sampleProfile();
    profile.VideoQuality.MinVideoBitrate = "100";
    profile.VideoQuality.MaxVideoBitrate = "10000";
    // For h264 at 1280x720 the base is 2500 at each level, and only the bit rate moves: four
    // fifths make 2000, and six fifths plus 100 make 3100.
    for (const auto& [level, expected] : { std::pair { 0, "2000" }, { 1, "2500" }, { 2, "3100" } }) {
        profile.VideoQuality.QualityLevel = level;
        TTarget target;
        target.Resolution = QStringLiteral("1280x720");
        target.VideoCodec = QStringLiteral("h264");
        ASSERT_TRUE(ApplyQualityEstimate(profile, item, target));
        EXPECT_EQ(target.BaseVideoBitrate, u"2500");
        EXPECT_EQ(target.VideoBitrate, QLatin1String(expected)) << level;
        EXPECT_EQ(target.VbrQuality, level);
    }
}

TEST(ChosenProfile, QualityEstimateStopsWithoutVideoOrWithABadLimit)
{
    TVideoData audioOnly;
    audioOnly.VideoFile = std::make_unique<MediaFileInfo>();
    TTarget target;
    target.VideoBitrate = QStringLiteral("kept");
    // Having no video counts as success: the file format is still copied, but the bit rate keeps
    // its earlier value.
    EXPECT_TRUE(ApplyQualityEstimate(sampleProfile(), audioOnly, target));
    EXPECT_EQ(target.VideoBitrate, u"kept");
    EXPECT_EQ(target.FileFormat, u"mp4");

    const auto video = ProfileFixtures::itemWithVideo(0, 0);
    TProfile bad = sampleProfile();
    bad.VideoQuality.MinVideoBitrate = "low";
    TTarget written;
    EXPECT_FALSE(ApplyQualityEstimate(bad, *video, written));
    // The limit is parsed after the plain values are written, so a caller that gets false holds a
    // partly filled target: the maximum is set, the base is not.
    EXPECT_EQ(written.MaxVideoBitrate, u"5000");
    EXPECT_TRUE(written.BaseVideoBitrate.isEmpty());
}

TEST(ChosenProfile, ANewItemTakesTheEstimateOnlyForAnEditableOrConstantRate)
{
    struct Case {
        bool editable;
        const char* model;
        const char* expected;
    };
    // The sample's level 2 makes the two ways distinguishable. The estimate for 1280x720 is 2500,
    // which that level raises to 3100, while the bounds give the maximum of 5000. A fixed VBR rate
    // is the one case here that takes the bounds.
    for (const Case& c :
        { Case { true, "VBR", "3100" }, Case { false, "CBR", "3100" }, Case { false, "VBR", "5000" } }) {
        const auto video = ProfileFixtures::itemWithVideo(0, 0);
        TVideoData& item = *video;
        TProfile profile = sampleProfile();
        profile.VideoQuality.MinVideoBitrate = "100";
        profile.VideoQuality.MaxVideoBitrate = "5000";
        profile.VideoQuality.BitrateModel.DefaultValue = c.model;
        profile.VideoQuality.BitrateModel.Customizable = c.editable;
        ASSERT_TRUE(ApplyProfileToNewItem(profile, item));
        EXPECT_EQ(item.Target.VideoBitrate, QLatin1String(c.expected)) << c.model << c.editable;
    }
}
