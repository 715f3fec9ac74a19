#include "DiscReaderRun.h"
#include "iforead/DiscStructure.h"
#include "support/FlashBeep.h"
#include "support/TestDisc.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

namespace {

// What the disc reader reads of the pictures of a stretch of a title: how many, and how many fields they show.
struct PicturesRead {
    int pictures = 0;
    int fields = 0;
};

std::optional<PicturesRead> readPictures(const QString& disc, int title, int from, int to)
{
    const std::optional<std::string> description = DiscReaderRun::description(
        { disc, QString::number(title), QStringLiteral("--pictures"), QString::number(from), QString::number(to) });
    if (!description)
        return std::nullopt;
    PicturesRead read;
    std::istringstream lines(*description);
    bool closed = false;
    for (std::string line; std::getline(lines, line);) {
        if (closed)
            return std::nullopt;
        if (DiscStructure::isClosingLine(line)) {
            closed = true;
            continue;
        }
        const std::optional<DiscStructure::UnitPictures> unit = DiscStructure::parseUnitPictures(line);
        if (!unit)
            return std::nullopt;
        read.pictures += int(unit->fields.size());
        read.fields = std::accumulate(unit->fields.begin(), unit->fields.end(), read.fields);
    }
    return closed ? std::optional(read) : std::nullopt;
}

} // namespace

// Every picture of a title, whatever its cells: video shows two fields a picture, a film two and three in turn
// (five for every two pictures), video and film authored apart each their own, a still picture held longer
// than its frame its one frame, as a reader of the title shows them.
TEST(TitlePicturesRead, ReadsEveryPictureOfATitleWithTheFieldsItShows)
{
    const QString stills = FlashBeep::stillTitle(FlashBeep::StillFirst).disc;
    ASSERT_FALSE(FlashBeep::longFilmTitle().disc.isEmpty() || TestDisc::ntscDisc().isEmpty() || stills.isEmpty());
    const struct {
        const char* name;
        QString disc;
        int title;
        int pictures;
        int fields;
    } cases[] = {
        { "NTSC video", FlashBeep::longNtscVideoTitle().disc, FlashBeep::longNtscVideoTitle().title, 2697, 5394 },
        { "a film", FlashBeep::longFilmTitle().disc, FlashBeep::longFilmTitle().title, 2158, 5395 },
        { "video and film authored apart", TestDisc::ntscDisc(), 4, 60 + 96, 120 + 240 },
        { "a still picture, then chapters", stills, FlashBeep::StillFirst, 1 + 200, 402 },
        { "chapters with a still picture between", stills, FlashBeep::StillInChapter, 100 + 1 + 100, 402 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PicturesRead> read = readPictures(c.disc, c.title, 0, 0);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->pictures, c.pictures);
        EXPECT_EQ(read->fields, c.fields);
    }
}

// A stretch is read from the navigation unit that holds its start, less than a unit before it, to the unit that
// holds its end: by the units' times where they give the timeline, by the pictures' fields over a still picture.
TEST(TitlePicturesRead, ReadsAStretchFromTheUnitThatHoldsItsStart)
{
    const FlashBeep::Title& video = FlashBeep::longNtscVideoTitle();
    const QString stills = FlashBeep::stillTitle(FlashBeep::StillInChapter).disc;
    ASSERT_FALSE(video.disc.isEmpty() || stills.isEmpty());
    // A field of NTSC video and of PAL, in milliseconds; a unit lasts at most a second.
    constexpr double NtscField = 1001.0 / 60;
    constexpr double PalField = 20;
    constexpr double Unit = 1000;
    const struct {
        const char* name;
        QString disc;
        int title;
        int from;
        int to;
        double field;
        double seconds; // from the start to the end, or the title's
    } cases[] = {
        { "a trim", video.disc, video.title, 19000, 26000, NtscField, 7 },
        { "to the title's end", video.disc, video.title, 80000, 0, NtscField, video.seconds - 80 },
        { "after a still picture in a chapter", stills, FlashBeep::StillInChapter, 4500, 0, PalField, 8.04 - 4.5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PicturesRead> read = readPictures(c.disc, c.title, c.from, c.to);
        ASSERT_TRUE(read);
        const double milliseconds = read->fields * c.field;
        EXPECT_GE(milliseconds, c.seconds * 1000);
        EXPECT_LT(milliseconds, c.seconds * 1000 + 2 * Unit);
    }
    EXPECT_FALSE(readPictures(video.disc, 99, 0, 0));
    EXPECT_FALSE(DiscReaderRun::description({ video.disc, QString::number(video.title), QStringLiteral("--pictures"),
        QStringLiteral("-5"), QStringLiteral("0") }));
}
