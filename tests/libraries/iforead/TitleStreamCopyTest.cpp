#include "DiscReaderRun.h"
#include "iforead/DiscStructure.h"

#include "support/FlashBeep.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <optional>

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
// chapters or authored apart, each restarting its clock and the second's sound reaching back over the first's. A
// still cell is held as a player holds it, as long as its sound and then its still time: each flash after it as
// much later, PAL or NTSC, the still first or inside a chapter. Each of a title's sound streams keeps its beeps
// with the flashes, a second one starting after the picture or before it as well.
TEST(TitleStreamCopy, LaysEveryCellWhereItPlaysWithItsSound)
{
    struct Case {
        const char* name;
        FlashBeep::Title title;
        std::optional<FlashBeep::Still> still;
    };
    const auto stillCase = [](const char* name, FlashBeep::StillTitle title, FlashBeep::TvSystem system) {
        return Case { name, FlashBeep::stillTitle(title, system), FlashBeep::stillOf(title, system) };
    };
    const Case cases[] = {
        { "chapters cut from one stream", FlashBeep::chapterTitle(), std::nullopt },
        { "features authored apart", FlashBeep::apartTitle(), std::nullopt },
        stillCase("a still first", FlashBeep::StillFirst, FlashBeep::TvSystem::Pal),
        stillCase("a still inside a chapter", FlashBeep::StillInChapter, FlashBeep::TvSystem::Pal),
        stillCase("an NTSC still first", FlashBeep::StillFirst, FlashBeep::TvSystem::Ntsc),
        { "a second sound stream starting late", FlashBeep::secondTrackLateTitle(), std::nullopt },
        { "a second sound stream starting early", FlashBeep::secondTrackEarlyTitle(), std::nullopt },
    };
    // A beep as long as its stream's, to within a sound frame.
    constexpr double SoundFrame = 1536.0 / 48000;
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.title.disc.isEmpty());
        const QString copy = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".vob"));
        ASSERT_TRUE(DiscReaderRun::description(
            { c.title.disc, QString::number(c.title.title), QStringLiteral("--stream"), copy })
                        .has_value());
        // Each sound stream by its id, AC-3 from 128; a title of one by the first.
        const qsizetype tracks = std::max<qsizetype>(1, c.title.trackBeepSeconds.size());
        for (qsizetype track = 0; track < tracks; ++track) {
            SCOPED_TRACE(track);
            const QString sound = tracks > 1 ? QStringLiteral("i:%1").arg(128 + track) : QStringLiteral("a:0");
            const auto marks = FlashBeep::marks(copy, sound);
            ASSERT_TRUE(marks.has_value());
            ASSERT_EQ(marks->flashes.size(), c.title.flashes.size()) << timesText(marks->flashes);
            // A still's tone sounds as a beep of its own.
            const bool tone = c.still && c.still->toneSeconds > 0;
            ASSERT_EQ(marks->beeps.size(), c.title.flashes.size() + (tone ? 1 : 0)) << timesText(marks->beeps);
            const QList<double> apart = FlashBeep::beepsAgainstFlashes(copy, sound);
            ASSERT_EQ(apart.size(), c.title.flashes.size());
            // A reader of the title shows the still for its one frame; a player that much longer.
            const double hold = c.still ? c.still->playedSeconds - c.title.frameSeconds : 0;
            for (qsizetype i = 0; i < c.title.flashes.size(); ++i) {
                SCOPED_TRACE(c.title.flashes[i]);
                const double played = c.title.flashes[i] + (c.still && c.title.flashes[i] > c.still->start ? hold : 0);
                EXPECT_NEAR(marks->flashes[i] - marks->pictureStart, played, c.title.frameSeconds);
                EXPECT_LE(std::abs(apart[i]), c.title.frameSeconds);
                if (tracks > 1) {
                    EXPECT_NEAR(
                        marks->sounding[i].end - marks->sounding[i].start, c.title.trackBeepSeconds[track], SoundFrame);
                }
            }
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

// The framed copy asked to hold an AC-3 or DTS stream's first frame once more holds, right after its lead, one packet
// of that stream without times with that frame whole, and then the title as the plain framed copy holds it. A stream
// the title lacks leaves no copy, and says so by its status.
TEST(TitleStreamCopy, HoldsACopiedSoundsFirstFrameOnceMoreAfterTheFramedCopysLead)
{
    const struct {
        const char* name;
        const FlashBeep::Title& title;
        const char* stream; // its number, and its id in hexadecimal
        const char* id;
        const char* frameStart;
        qsizetype frameBytes;
    } sounds[] = {
        // AC-3 of 128 kbit/s at 48 kHz: 512 bytes a frame.
        { "AC-3", FlashBeep::palTitle(), "128", "80", "0b77", 512 },
        // DTS of 768 kbit/s at 48 kHz, 512 samples a frame: 1024 bytes.
        { "DTS", FlashBeep::dtsChapterTitle(), "136", "88", "7ffe8001", 1024 },
    };
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.name);
        const FlashBeep::Title& title = sound.title;
        ASSERT_FALSE(title.disc.isEmpty());
        QTemporaryDir folder;
        const auto framed = [&](const QString& file, const QStringList& spare) {
            return DiscReaderRun::description(QStringList { title.disc, QString::number(title.title),
                                                  QStringLiteral("--framed-stream"), folder.filePath(file) }
                + spare)
                .has_value();
        };
        ASSERT_TRUE(framed(QStringLiteral("plain.vob"), {}));
        ASSERT_TRUE(framed(QStringLiteral("spare.vob"), { QString::fromLatin1(sound.stream) }));
        const auto bytes = [&](const QString& file) {
            QFile read(folder.filePath(file));
            return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
        };
        const QByteArray plain = bytes(QStringLiteral("plain.vob")), spare = bytes(QStringLiteral("spare.vob"));
        constexpr qsizetype Sector = 2048;
        ASSERT_EQ(spare.size(), plain.size() + Sector);
        EXPECT_EQ(spare.left(Sector), plain.left(Sector));
        EXPECT_EQ(spare.mid(2 * Sector), plain.mid(Sector));

        // The pack after the lead: its header, then a private stream's packet without times (header length 0) holding
        // the stream, one frame, from its first byte.
        const QByteArray pack = spare.mid(Sector, Sector);
        constexpr qsizetype Packet = 14;
        ASSERT_EQ(pack.mid(Packet, 4), QByteArray::fromHex("000001bd"));
        EXPECT_EQ(pack.mid(Packet + 6, 3), QByteArray::fromHex("810000"));
        EXPECT_EQ(pack.mid(Packet + 9, 4), QByteArray::fromHex(QByteArray(sound.id) + "010001"));
        const qsizetype length = (uchar(pack[Packet + 4]) << 8 | uchar(pack[Packet + 5])) - 3 - 4;
        const QByteArray frame = pack.mid(Packet + 13, length);
        // One of the title's own frames.
        ASSERT_TRUE(frame.startsWith(QByteArray::fromHex(sound.frameStart)));
        EXPECT_EQ(frame.size(), sound.frameBytes);
        EXPECT_NE(plain.indexOf(frame), -1);
    }
    QTemporaryDir folder;
    EXPECT_FALSE(
        DiscReaderRun::description({ FlashBeep::palTitle().disc, QStringLiteral("1"), QStringLiteral("--framed-stream"),
                                       folder.filePath("absent.vob"), QStringLiteral("129") })
            .has_value());
}

// The framed copy asked to start at the unit where a trim lands holds, after its lead, the title as the framed copy
// of the whole title holds it from that unit to its end, but for the sound before its first whole frame there (the
// end of a frame begun before the unit, which ffmpeg took for a frame of its own, timing the frames after it a frame
// late), and ends with a pack whose sequence end code ends the title's last picture. A sector where no unit starts
// leaves no copy, and says so by its status.
TEST(TitleStreamCopy, FramesTheTitleFromTheUnitWhereATrimLands)
{
    const FlashBeep::Title& title = FlashBeep::chapterTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    const QString number = QString::number(title.title);
    const std::optional<std::string> described
        = DiscReaderRun::description({ title.disc, number, QStringLiteral("10000") });
    ASSERT_TRUE(described.has_value());
    const std::optional<DiscStructure::Landing> landing = DiscStructure::parseLanding(*described);
    ASSERT_TRUE(landing.has_value());
    ASSERT_GT(landing->played, 0u);
    QTemporaryDir folder;
    const auto framed = [&](const QString& file, const QStringList& from) {
        return DiscReaderRun::description(
            QStringList { title.disc, number, QStringLiteral("--framed-stream"), folder.filePath(file) } + from)
            .has_value();
    };
    ASSERT_TRUE(framed(QStringLiteral("whole.vob"), {}));
    ASSERT_TRUE(framed(QStringLiteral("from.vob"), { QStringLiteral("--from"), QString::number(landing->played) }));
    const auto bytes = [&](const QString& file) {
        QFile read(folder.filePath(file));
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    const QByteArray whole = bytes(QStringLiteral("whole.vob")), from = bytes(QStringLiteral("from.vob"));
    constexpr qsizetype Sector = 2048;
    const qsizetype skipped = qsizetype(landing->played) * Sector;
    ASSERT_EQ(from.size(), whole.size() - skipped);
    // Only packs with a private stream's packet differ.
    for (qsizetype at = Sector; at < from.size() - Sector; at += Sector) {
        const QByteArray pack = whole.mid(skipped + at, Sector);
        if (from.mid(at, Sector) != pack) {
            EXPECT_NE(pack.indexOf(QByteArray::fromHex("000001bd")), -1) << "pack " << at / Sector;
        }
    }
    EXPECT_NE(from.right(Sector).indexOf(QByteArray::fromHex("000001b7")), -1);
    // The sound as ffmpeg reads it from the copy is the title's own from a whole frame on.
    const auto sound = [&](const QString& file) {
        QByteArray written;
        const bool ran = TestSupport::runProgram(QStringLiteral("ffmpeg"),
            { QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-f"), QStringLiteral("mpeg"),
                QStringLiteral("-i"), folder.filePath(file), QStringLiteral("-map"), QStringLiteral("0:i:128"),
                QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("ac3"),
                QStringLiteral("-") },
            TestSupport::HangTimeoutMs, &written);
        return ran ? written : QByteArray();
    };
    const QByteArray fromSound = sound(QStringLiteral("from.vob")), wholeSound = sound(QStringLiteral("whole.vob"));
    ASSERT_FALSE(fromSound.isEmpty());
    EXPECT_TRUE(fromSound.startsWith(QByteArray::fromHex("0b77")));
    EXPECT_TRUE(wholeSound.endsWith(fromSound));

    EXPECT_FALSE(
        framed(QStringLiteral("inside.vob"), { QStringLiteral("--from"), QString::number(landing->played + 1) }));
}
