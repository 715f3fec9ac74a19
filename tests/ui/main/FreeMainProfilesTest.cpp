/*
 * Checks how the profile last chosen in the main window's chooser is written into a row's target:
 * its format and title, its estimated bit rates and its fixed bounds. A made-up profile is put
 * into a chooser form, the form is hooked into the window, and the window's profile methods then
 * read the choice through it. Profile and form are passed by address, so both have to stay alive
 * while those methods run. The rates travel as text, which is why values that are no numbers are
 * tried as well.
 */
#include "MainWindowRows.h"

#include "items/MediaTracks.h"
#include "profiles/Profile.h"
#include "ui/profiles/ProfileUnit.h"

#include <gtest/gtest.h>

using namespace MainWindowRows;
using TVideoConverter::TTarget;

namespace {

// Returned by value, so a test can alter its own copy without affecting the others.
TProfile sampleProfile()
{
    TProfile p;
    p.ArgvAssembler = "Video_To_H264_With_AVEncoder";
    p.FileFormat = "mp4";
    p.VideoCodec.DefaultValue = "h264";
    p.VideoResolution.DefaultValue = "16x16";
    p.AudioCodec.DefaultValue = "aac";
    p.VideoQuality.DefaultValue = "2500";
    p.VideoQuality.MaxVideoBitrate = "5000";
    p.VideoQuality.MinVideoBitrate = "1000";
    return p;
}

// The window's chooser, with `profile` as its last choice, for the life of the object.
class Chooser {
public:
    // Nothing is copied: the form keeps the caller's profile pointer and the window gets the
    // address of the form inside this object.
    Chooser(TFreeMain& window, TProfile* profile)
        : m_form(nullptr)
    {
        m_form.CurrentProfile = profile;
        window.ProfileForm = &m_form;
    }
    // A copy would own a second form that the window knows nothing about, so copying is ruled out.
    Chooser(const Chooser&) = delete;
    Chooser& operator=(const Chooser&) = delete;

private:
    TProfileForm m_form;
};

} // namespace

TEST(FreeMainProfiles, TheChosenProfileReachesTheRowsTargetWithTheTitleCutFromItsName)
{
    TFreeMain window(nullptr);
    TCustomBarList* row = addVideoRow(window, QStringLiteral("/in/clip.avi"));
    TTarget& target = row->Item->Target;
    // No chooser is attached yet, so the call has to return without writing to the target.
    window.Profiles->ApplyChosenProfile(row, &target);
    EXPECT_TRUE(target.ArgvAssembler.isEmpty()) << "no choice made yet";

    TProfile profile = sampleProfile();
    Chooser chooser(window, &profile);
    struct Case {
        const char* name;
        const char* title;
    };
    // The cut is made at the first place where the extension occurs, even inside a longer word: in
    // "a.mp4x.mp4" the text ".mp4" is first found after "a". A name without an extension is kept
    // whole.
    const Case cases[] = {
        { "my.clip.mp4", "my.clip" },
        { "a.mp4.b.mp4", "a" }, // the extension found earlier in the name
        { "a.mp4x.mp4", "a" },
        { "plain", "plain" },
    };
    for (const Case& c : cases) {
        // A title that is already there is not replaced, so it is cleared before each case.
        target.TagName.clear();
        setOutputName(row, QString::fromUtf8(c.name));
        window.Profiles->ApplyChosenProfile(row, &target);
        EXPECT_EQ(target.TagName, QString::fromUtf8(c.title)) << c.name;
    }
    EXPECT_EQ(target.ArgvAssembler, u"Video_To_H264_With_AVEncoder");
    EXPECT_EQ(target.FileFormat, u"mp4");
    // Blanks count as a title too and are left as they are.
    target.TagName = QStringLiteral("   ");
    window.Profiles->ApplyChosenProfile(row, &target);
    EXPECT_EQ(target.TagName, u"   ");
    // A missing row or target must be tolerated; there is no result to check beyond returning.
    window.Profiles->ApplyChosenProfile(nullptr, &target);
    window.Profiles->ApplyChosenProfile(row, nullptr);
}

TEST(FreeMainProfiles, TheEstimateRuleMakesLowNormalAndHighRatesFromTheBase)
{
    TFreeMain window(nullptr);
    struct Case {
        const char* base; // the profile's minimum, which the small picture's estimate falls to
        int level;
        const char* rate;
    };
    // Level 1 keeps the base to the digit, while levels 0 and 2 give round hundreds below and
    // above it: 1049 becomes 800, 1049 and 1300.
    const Case cases[] = {
        { "1250", 0, "1000" },
        { "1250", 1, "1250" },
        { "1250", 2, "1600" },
        { "1049", 0, "800" },
        { "1049", 1, "1049" },
        { "1049", 2, "1300" },
    };
    const auto video = newVideo(QStringLiteral("/in/small.avi"));
    window.ItemList->Add(video);
    // The count further down has to match the length of this array. The frame of 16x16 is so small
    // that the estimate drops to the profile's minimum, which lets each case choose its base.
    video->VideoFile->m_Video = std::shared_ptr<Video[]>(new Video[1]);
    video->VideoFile->m_Video[0].m_Width = 16;
    video->VideoFile->m_Video[0].m_Height = 16;
    video->VideoFile->m_VideoCount = 1;
    for (const Case& c : cases) {
        TProfile profile = sampleProfile();
        profile.VideoQuality.MinVideoBitrate = c.base;
        profile.VideoQuality.QualityLevel = c.level;
        Chooser chooser(window, &profile);
        // A fresh target for each case, so no rate of the previous level can pass for a result.
        TTarget target;
        target.Resolution = QStringLiteral("16x16");
        target.VideoCodec = QStringLiteral("h264");
        window.Profiles->ApplyQualityEstimate(video.get(), &target);
        EXPECT_EQ(target.BaseVideoBitrate, QString::fromUtf8(c.base)) << c.base << " level " << c.level;
        EXPECT_EQ(target.VideoBitrate, QString::fromUtf8(c.rate)) << c.base << " level " << c.level;
        EXPECT_EQ(target.VbrQuality, c.level);
    }
}

TEST(FreeMainProfiles, BitRatesThatAreNoWholeNumbersLeaveWhatWasWritten)
{
    TFreeMain window(nullptr);
    const auto video = newVideo(QStringLiteral("/in/small.avi"));
    window.ItemList->Add(video);
    video->VideoFile->m_Video = std::shared_ptr<Video[]>(new Video[1]);
    video->VideoFile->m_VideoCount = 1;
    TProfile profile = sampleProfile();
    // The minimum is no number, so no rate can be worked out from it: the old rate stays, while
    // the maximum is still copied.
    profile.VideoQuality.MinVideoBitrate = "low";
    Chooser chooser(window, &profile);
    TTarget target;
    target.VideoBitrate = QStringLiteral("kept");
    window.Profiles->ApplyQualityEstimate(video.get(), &target);
    EXPECT_EQ(target.VideoBitrate, u"kept");
    EXPECT_EQ(target.MaxVideoBitrate, u"5000");

    // The bounds are taken over as text without any calculation: level 0 writes the minimum, even
    // "low", and level 2 the maximum.
    window.Profiles->ApplyQualityBounds(&target, 0);
    EXPECT_EQ(target.VideoBitrate, u"low");
    window.Profiles->ApplyQualityBounds(&target, 2);
    EXPECT_EQ(target.VideoBitrate, u"5000");
}
