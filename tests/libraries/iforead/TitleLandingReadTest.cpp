#include "DiscReaderRun.h"
#include "iforead/DiscStructure.h"
#include "support/FlashBeep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Where a read of the title that starts at `at` milliseconds lands, as the disc reader describes it; nothing
// when it describes none.
std::optional<DiscStructure::Landing> readLanding(const QString& disc, int title, int at)
{
    const std::optional<std::string> description
        = DiscReaderRun::description({ disc, QString::number(title), QString::number(at) });
    return description ? DiscStructure::parseLanding(*description) : std::nullopt;
}

} // namespace

// A feature whose chapters are cells of one VOB: the unit that holds an instant is found in whichever cell
// holds it, its picture at or before the instant by less than a unit, its sound a little before its picture
// (a disc stores sound ahead of the pictures it goes with), its sector further on for a later instant.
TEST(TitleLandingRead, FindsTheUnitThatHoldsAnInstantInAnyChapter)
{
    const FlashBeep::Title& title = FlashBeep::chapterTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    // A unit of a PAL disc lasts at most a second; its sound leads its picture by less.
    constexpr int64_t Unit = 1000;
    uint64_t sectorBefore = 0;
    for (const int at : { 0, 5000, 19900, 30400, 60000, 74000 }) {
        SCOPED_TRACE(at);
        const std::optional<DiscStructure::Landing> landing = readLanding(title.disc, title.title, at);
        ASSERT_TRUE(landing);
        EXPECT_LE(int64_t(landing->picture), at);
        EXPECT_GT(int64_t(landing->picture), at - Unit);
        if (at > 0) {
            EXPECT_GT(landing->played, sectorBefore);
        }
        // Its cells lie one after the other: a read of the disc counts the sectors as they play.
        EXPECT_EQ(landing->sector, landing->played);
        sectorBefore = landing->played;
        ASSERT_EQ(landing->sounds.size(), 1u);
        EXPECT_EQ(landing->sounds.front().id, 128u);
        EXPECT_LE(landing->sounds.front().offset, 0);
        EXPECT_GT(landing->sounds.front().offset, -Unit);
    }
    EXPECT_EQ(readLanding(title.disc, title.title, 0)->played, 0u);
}

// A film's units start on any picture of its pulldown's cadence: the landing tells the fields the unit's first
// picture shows, three on one that repeats a field, two on the next; a PAL title's pictures show two.
TEST(TitleLandingRead, TellsTheFieldsTheUnitsFirstPictureShows)
{
    const FlashBeep::Title& film = FlashBeep::filmPhasesTitle();
    const FlashBeep::Title& pal = FlashBeep::chapterTitle();
    ASSERT_FALSE(film.disc.isEmpty());
    ASSERT_FALSE(pal.disc.isEmpty());
    const struct {
        const char* name;
        const FlashBeep::Title& title;
        int at;
        uint32_t fields;
    } cases[] = {
        { "a film's unit starting on a repeated field", film, 3000, 3 },
        { "a film's unit starting on a picture of two fields", film, 4100, 2 },
        { "PAL", pal, 19900, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DiscStructure::Landing> landing = readLanding(c.title.disc, c.title.title, c.at);
        ASSERT_TRUE(landing);
        EXPECT_EQ(landing->pictureFields, c.fields);
    }
}

// A still picture held longer than its frames lies on the timeline for its frames, as a reader of the title shows it,
// however long its unit lasts under its sound: an instant of the feature after it lands in the unit that holds it,
// by less than a unit, where the flashes place it. There had been no landing, and the run seeked as mencoder does.
TEST(TitleLandingRead, PlacesAnInstantAfterAStillPictureWhereAReaderShowsIt)
{
    const FlashBeep::Title still = FlashBeep::stillTitle(FlashBeep::StillFirst);
    ASSERT_FALSE(still.disc.isEmpty());
    ASSERT_FALSE(FlashBeep::syncDisc().isEmpty());
    constexpr int64_t Unit = 1000;
    const struct {
        const char* name;
        QString disc;
        int title;
        int at;
    } cases[] = {
        { "a still with a second of a tone first", still.disc, still.title, 4000 },
        { "a still with a short silent sound first", FlashBeep::syncDisc(), FlashBeep::SyncStillWithShortSound, 5000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DiscStructure::Landing> landing = readLanding(c.disc, c.title, c.at);
        ASSERT_TRUE(landing);
        EXPECT_LE(int64_t(landing->picture), c.at);
        EXPECT_GT(int64_t(landing->picture), c.at - Unit);
        EXPECT_GT(landing->played, 0u);
    }
}

// A title may play a cell laid out on the disc before its first one: the still title whose still, authored first,
// plays between its two features. An instant of the second feature lands in the unit that holds it, placed as the
// title plays, but a read of the disc, which counts from the title's first cell, cannot reach it. There had been no
// landing, and the run seeked as mencoder does. An instant before that cell lands on the disc as before.
TEST(TitleLandingRead, PlacesAnInstantAfterACellLaidOutBeforeTheTitlesFirst)
{
    const FlashBeep::Title title = FlashBeep::stillTitle(FlashBeep::StillInChapter);
    ASSERT_FALSE(title.disc.isEmpty());
    const FlashBeep::Still still = FlashBeep::stillOf(FlashBeep::StillInChapter);
    constexpr int64_t Unit = 1000;
    const int after = int(std::lround((still.start + 1) * 1000));
    const std::optional<DiscStructure::Landing> late = readLanding(title.disc, title.title, after);
    ASSERT_TRUE(late);
    EXPECT_LE(int64_t(late->picture), after);
    EXPECT_GT(int64_t(late->picture), after - Unit);
    EXPECT_FALSE(late->sector);
    const std::optional<DiscStructure::Landing> early = readLanding(title.disc, title.title, 2000);
    ASSERT_TRUE(early);
    ASSERT_TRUE(early->sector);
    EXPECT_EQ(*early->sector, early->played);
    EXPECT_GT(late->played, early->played);
}
