#include "DiscReaderRun.h"
#include "iforead/DiscStructure.h"
#include "support/FlashBeep.h"
#include "support/TestDisc.h"

#include <gtest/gtest.h>

namespace {

// Title `title` of the disc as the disc reader describes it; nothing when it describes none.
std::optional<DiscStructure::TitleSpans> readSpans(const QString& disc, int title)
{
    const std::optional<std::string> description = DiscReaderRun::description({ disc, QString::number(title) });
    return description ? DiscStructure::parseSpans(*description) : std::nullopt;
}

} // namespace

// Where a title holds its sound is read from every cell: after a still picture without sound the sound starts
// with the next cell, and after a still picture's short sound the next cell's sound lies apart from it. A player
// holds a still picture for its short sound's unit and then its still time, and a cell's last picture while its
// stretched last unit plays the sound past it.
TEST(TitleSpansRead, FindsEachCellsSoundWhereItLies)
{
    ASSERT_FALSE(FlashBeep::syncDisc().isEmpty());
    // A frame at 25 a second: a cell's sound starts with the first sound frame in its packets, which may start
    // before or after its picture by less than that.
    constexpr double Frame = 40;
    const struct {
        const char* name;
        FlashBeep::SyncTitle title;
        double pictureMs;
        std::vector<std::pair<double, double>> pieces; // where the sound lies cell by cell, in milliseconds
        std::vector<std::pair<double, double>> holds = {}; // where a player holds a picture, and how long
    } cases[] = {
        { "sound late after its picture", FlashBeep::SyncLateSound, 8000,
            { { FlashBeep::SyncLateSoundSeconds * 1000, 8000 } } },
        // The still's unit lasts its sound's four AC-3 frames; its cell is held 3 s after it.
        { "a still picture's short sound, then the feature's late sound", FlashBeep::SyncStillWithShortSound, 8040,
            { { 0, 128 }, { 40 + FlashBeep::SyncStillFeatureLateSeconds * 1000, 8040 } }, { { 40, 88 + 3000 } } },
        { "a still picture without sound, then the feature's sound", FlashBeep::SyncMuteStill,
            FlashBeep::SyncMuteSeconds * 1000 + 8000, { { FlashBeep::SyncMuteSeconds * 1000, 11000 } } },
        { "a sound that starts before its picture", FlashBeep::SyncEarlySound, 8000,
            { { -FlashBeep::SyncEarlySoundSeconds * 1000, 8000 } } },
        { "a late sound that runs past its picture, its last unit stretched over it", FlashBeep::SyncOverrunningSound,
            8000, { { FlashBeep::SyncOverrunSeconds * 1000, 8000 + FlashBeep::SyncOverrunSeconds * 1000 } },
            { { 8000, FlashBeep::SyncOverrunSeconds * 1000 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DiscStructure::TitleSpans> spans = readSpans(FlashBeep::syncDisc(), c.title);
        ASSERT_TRUE(spans);
        EXPECT_EQ(spans->picture.start, 0);
        EXPECT_NEAR(double(spans->picture.end), c.pictureMs, Frame);
        ASSERT_EQ(spans->sounds.size(), 1u);
        const DiscStructure::SoundSpan& sound = spans->sounds.front();
        EXPECT_EQ(sound.id, 128u);
        ASSERT_EQ(sound.pieces.size(), c.pieces.size());
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_NEAR(double(sound.pieces[i].start), c.pieces[i].first, Frame) << "piece " << i;
            EXPECT_NEAR(double(sound.pieces[i].end), c.pieces[i].second, Frame) << "piece " << i;
        }
        EXPECT_EQ(sound.span.start, sound.pieces.front().start);
        EXPECT_EQ(sound.span.end, sound.pieces.back().end);
        ASSERT_EQ(spans->holds.size(), c.holds.size());
        for (size_t i = 0; i < c.holds.size(); ++i) {
            EXPECT_NEAR(double(spans->holds[i].at), c.holds[i].first, Frame) << "hold " << i;
            EXPECT_NEAR(double(spans->holds[i].hold), c.holds[i].second, Frame) << "hold " << i;
        }
    }
}

// A feature cut into cells at its chapters is one stream: the sound of each chapter's last pictures is stored
// in the next cell's first packs, and lies where it is played, so the cells' sound follows on without a gap.
TEST(TitleSpansRead, FindsNoGapInTheSoundOfAFeatureCutAtItsChapters)
{
    ASSERT_FALSE(FlashBeep::syncDisc().isEmpty());
    constexpr double Frame = 40;
    const std::optional<DiscStructure::TitleSpans> spans = readSpans(FlashBeep::syncDisc(), FlashBeep::SyncChapters);
    ASSERT_TRUE(spans);
    EXPECT_NEAR(double(spans->picture.end), FlashBeep::SyncFeatureSeconds * 1000, Frame);
    ASSERT_EQ(spans->sounds.size(), 1u);
    const std::vector<DiscStructure::Span>& pieces = spans->sounds.front().pieces;
    ASSERT_EQ(pieces.size(), std::size(FlashBeep::SyncChapterSeconds) + 1);
    EXPECT_NEAR(double(pieces.front().start), 0, Frame);
    EXPECT_NEAR(double(pieces.back().end), FlashBeep::SyncFeatureSeconds * 1000, Frame);
    for (size_t i = 1; i < pieces.size(); ++i)
        EXPECT_NEAR(double(pieces[i].start), double(pieces[i - 1].end), Frame) << "chapter " << i;
}

// A held still picture lasts its one frame, its sound as long as it holds, and a player holds it as long as
// its sound and then its still time; a cell of moving pictures lasts as long as they do, though it is held too
// or lies in one unit, whose last pictures carry no time: the sound of the feature's first chapter, one unit
// long, follows on into the next.
TEST(TitleSpansRead, TellsAStillPictureFromACellOfOneUnit)
{
    const FlashBeep::Title title = FlashBeep::stillTitle(FlashBeep::StillFirst);
    ASSERT_FALSE(title.disc.isEmpty());
    constexpr double Frame = 40;
    const std::optional<DiscStructure::TitleSpans> spans = readSpans(title.disc, title.title);
    ASSERT_TRUE(spans);
    EXPECT_NEAR(double(spans->picture.end), title.seconds * 1000, Frame);
    ASSERT_EQ(spans->sounds.size(), 1u);
    const std::vector<DiscStructure::Span>& pieces = spans->sounds.front().pieces;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NEAR(double(pieces[0].start), 0, Frame);
    EXPECT_NEAR(double(pieces[0].end), FlashBeep::StillSoundSeconds * 1000, Frame);
    EXPECT_NEAR(double(pieces[1].start), title.frameSeconds * 1000, Frame);
    EXPECT_NEAR(double(pieces[2].start), double(pieces[1].end), Frame);
    EXPECT_NEAR(double(pieces[2].end), title.seconds * 1000, Frame);
    ASSERT_EQ(spans->holds.size(), 1u);
    EXPECT_NEAR(double(spans->holds[0].at), title.frameSeconds * 1000, Frame);
    EXPECT_NEAR(double(spans->holds[0].hold),
        (FlashBeep::stillOf(FlashBeep::StillFirst).playedSeconds - title.frameSeconds) * 1000, Frame);
}

// Each title's sub-pictures are drawn in the colours its own program chain gives them, on its title set's frame: the
// holiday disc's second title in the white, red and blue of its subtitle, its first, of the same title set, in
// colours of its own.
TEST(TitleSpansRead, GivesEachTitleTheColoursOfItsOwnSubPictures)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    const std::optional<DiscStructure::TitleSpans> subtitled = readSpans(disc.folder, 2);
    const std::optional<DiscStructure::TitleSpans> plain = readSpans(disc.folder, 1);
    ASSERT_TRUE(subtitled && subtitled->subPictures && plain && plain->subPictures);
    // Y, Cr and Cb of red, blue and white, as the subtitle's authoring gave them.
    const std::array<uint32_t, 3> used = { 0x52f05a, 0x296ef0, 0xeb8080 };
    EXPECT_TRUE(std::equal(used.begin(), used.end(), subtitled->subPictures->colours.begin()));
    EXPECT_NE(plain->subPictures->colours, subtitled->subPictures->colours);
    EXPECT_EQ(subtitled->subPictures->standard, 1u); // PAL
    EXPECT_EQ(subtitled->subPictures->sizeCode, 0u); // 720 x 576
}
