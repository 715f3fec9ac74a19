#include "DiscReaderRun.h"

#include "support/FlashBeep.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString timesText(const QList<double>& times)
{
    QStringList text;
    for (const double time : times)
        text << QString::number(time, 'f', 3);
    return text.join(u' ');
}

} // namespace

// The reader's copy of a title's stream lays every cell where it plays: each flash at its place on the title's
// timeline from the copy's first picture, its beep with it, whether the cells were cut from one stream at its
// chapters or authored apart, each restarting its clock and the second's sound reaching back over the first's.
TEST(TitleStreamCopy, LaysEveryCellWhereItPlaysWithItsSound)
{
    struct Case {
        const char* name;
        const FlashBeep::Title& title;
    };
    const Case cases[] = {
        { "chapters cut from one stream", FlashBeep::chapterTitle() },
        { "features authored apart", FlashBeep::apartTitle() },
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.title.disc.isEmpty());
        const QString copy = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".vob"));
        ASSERT_TRUE(DiscReaderRun::description(
            { c.title.disc, QString::number(c.title.title), QStringLiteral("--stream"), copy })
                        .has_value());
        const auto marks = FlashBeep::marks(copy);
        ASSERT_TRUE(marks.has_value());
        ASSERT_EQ(marks->flashes.size(), c.title.flashes.size()) << timesText(marks->flashes);
        ASSERT_EQ(marks->beeps.size(), c.title.flashes.size()) << timesText(marks->beeps);
        for (qsizetype i = 0; i < c.title.flashes.size(); ++i) {
            SCOPED_TRACE(c.title.flashes[i]);
            EXPECT_NEAR(marks->flashes[i] - marks->pictureStart, c.title.flashes[i], c.title.frameSeconds);
            EXPECT_NEAR(marks->beeps[i], marks->flashes[i], c.title.frameSeconds);
        }
    }
}

// A title the disc does not have leaves nothing to copy, and says so by its status.
TEST(TitleStreamCopy, FailsForATitleTheDiscDoesNotHave)
{
    ASSERT_FALSE(FlashBeep::apartTitle().disc.isEmpty());
    QTemporaryDir folder;
    EXPECT_FALSE(DiscReaderRun::description(
        { FlashBeep::apartTitle().disc, QStringLiteral("9"), QStringLiteral("--stream"), folder.filePath("copy.vob") })
                     .has_value());
}
