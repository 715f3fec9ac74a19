#include "iforead/DiscStructure.h"
#include "support/FlashBeep.h"
#include "support/TestSupport.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Title `title` of the disc as the disc reader describes it; nothing when it describes none.
std::optional<DiscStructure::TitleSpans> readSpans(const QString& disc, int title)
{
    QProcess reader;
    reader.start(TestSupport::programFolder() + QStringLiteral("velt-disc-reader"), { disc, QString::number(title) });
    if (!reader.waitForFinished(TestSupport::hangTimeout()) || reader.exitStatus() != QProcess::NormalExit
        || reader.exitCode() != 0)
        return std::nullopt;
    return DiscStructure::parseSpans(reader.readAllStandardOutput().toStdString());
}

} // namespace

// Where a title holds its sound is read from every cell: after a still picture without sound the sound starts
// with the next cell, and after a still picture's short sound the next cell's sound lies apart from it.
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
    } cases[] = {
        { "sound late after its picture", FlashBeep::SyncLateSound, 8000,
            { { FlashBeep::SyncLateSoundSeconds * 1000, 8000 } } },
        { "a still picture's short sound, then the feature's late sound", FlashBeep::SyncStillWithShortSound, 8040,
            { { 0, 128 }, { 40 + FlashBeep::SyncStillFeatureLateSeconds * 1000, 8040 } } },
        { "a still picture without sound, then the feature's sound", FlashBeep::SyncMuteStill,
            FlashBeep::SyncMuteSeconds * 1000 + 8000, { { FlashBeep::SyncMuteSeconds * 1000, 11000 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DiscStructure::TitleSpans> spans = readSpans(FlashBeep::syncDisc(), c.title);
        ASSERT_TRUE(spans);
        EXPECT_EQ(spans->picture.start, 0u);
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
    }
}
