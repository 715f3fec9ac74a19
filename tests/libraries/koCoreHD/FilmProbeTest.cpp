// What mencoder says of an NTSC title's stretches, and which stretches it reads.
#include "koCoreHD/FilmProbe.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using namespace KoCoreHD;

namespace {

const char* const ToFilm = "demux_mpg: 24000/1001fps progressive NTSC content detected, switching framerate.";
const char* const ToVideo = "demux_mpg: 30000/1001fps NTSC content detected, switching framerate.";
const char* const At11Frames = "Pos:   0.4s     11f (12%)  0.00fps Trem:   0min   1mb  A-V:0.000 [0:0]";
const char* const At60Frames = "Pos:   2.0s     60f (40%)  0.00fps Trem:   0min   1mb  A-V:0.000 [0:0]";

} // namespace

TEST(FilmProbe, TellsFilmVideoAndTheirMixFromEveryStretch)
{
    using Stretch = std::vector<const char*>;
    struct Case {
        const char* rule;
        std::vector<Stretch> stretches;
        NtscPictures pictures;
    };
    const Case cases[] = {
        { "a title shot on video", { { "MPEG-PS file format detected." }, {} }, NtscPictures::Video },
        { "a film in every stretch", { { ToFilm }, { At11Frames, ToFilm } }, NtscPictures::Film },
        { "a film told after two seconds began on video", { { At60Frames, ToFilm } }, NtscPictures::Mixed },
        { "a film told twice in a stretch still needs every stretch", { { ToFilm, ToFilm }, {} }, NtscPictures::Mixed },
        { "video after film in one stretch", { { ToFilm, ToVideo }, { ToFilm } }, NtscPictures::Mixed },
        { "a stretch on video between films", { { ToFilm }, {}, { ToFilm } }, NtscPictures::Mixed },
    };
    for (const Case& c : cases) {
        PicturesHeard heard;
        for (const Stretch& stretch : c.stretches) {
            heard.startStretch();
            for (const char* line : stretch)
                heard.hear(line);
        }
        EXPECT_EQ(heard.pictures(), c.pictures) << c.rule;
    }
}

TEST(FilmProbe, ReadsWhatARunConvertsInUpToFourPartsThatMeet)
{
    struct Case {
        ProbeStretch range;
        int titleSeconds;
        std::vector<ProbeStretch> stretches;
    };
    const Case cases[] = {
        { { 0, 0 }, 0, { { 0, 0 } } },
        { { 0, 0 }, 25, { { 0, 0 } } },
        { { 0, 0 }, 119, { { 0, 0 } } },
        { { 0, 0 }, 120, { { 0, 65 }, { 60, 0 } } },
        { { 0, 0 }, 7200, { { 0, 1805 }, { 1800, 1805 }, { 3600, 1805 }, { 5400, 0 } } },
        // A trim reads its own seconds and no more, even near the title's end.
        { { 3, 2 }, 300, { { 3, 2 } } },
        { { 290, 10 }, 300, { { 290, 10 } } },
        { { 1800, 600 }, 7200, { { 1800, 155 }, { 1950, 155 }, { 2100, 155 }, { 2250, 150 } } },
        // From a start to the title's end, the last part reads on to the end.
        { { 7000, 0 }, 7200, { { 7000, 71 }, { 7066, 72 }, { 7133, 0 } } },
        { { 400, 0 }, 300, { { 400, 0 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(probeStretches(c.range, c.titleSeconds), c.stretches) << c.range.start << "+" << c.range.length;
    const DiscTitle title { "/discs/Film", 3 };
    EXPECT_EQ(filmProbeArguments(title, { 1800, 1805 }, "/dev/null"),
        (std::vector<std::string> { "-noconfig", "all", "dvd://3", "-dvd-device", "/discs/Film", "-ss", "1800",
            "-endpos", "1805", "-ovc", "copy", "-nosound", "-of", "rawvideo", "-o", "/dev/null" }));
    EXPECT_EQ(filmProbeArguments(title, { 0, 0 }, "/dev/null"),
        (std::vector<std::string> { "-noconfig", "all", "dvd://3", "-dvd-device", "/discs/Film", "-ovc", "copy",
            "-nosound", "-of", "rawvideo", "-o", "/dev/null" }));
}

TEST(FilmProbe, TheStretchARunConvertsIsItsTrimInWholeSeconds)
{
    struct Case {
        std::vector<std::string> options;
        ProbeStretch stretch;
    };
    const Case cases[] = {
        { {}, { 0, 0 } },
        { { "-ss", "3", "-endpos", "2" }, { 3, 2 } },
        { { "-ss", "2.5", "-endpos", "1.2" }, { 2, 2 } },
        { { "-endpos", "10" }, { 0, 10 } },
        { { "-ss", "40" }, { 40, 0 } },
        { { "-ss", "40", "-endpos", "0" }, { 40, 1 } },
        // The last of an option counts, as for mencoder.
        { { "-ss", "5", "-ss", "7" }, { 7, 0 } },
        // A position that is no plain number of seconds leaves the whole title to read.
        { { "-ss", "00:01:00", "-endpos", "5" }, { 0, 0 } },
        { { "-ss", "5", "-endpos", "10mb" }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        std::vector<std::string> vector { "Mencoder", "dvd://1", "-dvd-device", "/discs/Film" };
        vector.insert(vector.end(), c.options.begin(), c.options.end());
        vector.insert(vector.end(), { "-o", "null" });
        EXPECT_EQ(convertedStretch(vector), c.stretch) << testing::PrintToString(c.options);
    }
}

namespace {

// A fake mencoder in a folder of its own that leaves a file for each start, named by the title and stretch it
// reads, runs `body` and tells a film.
class FakeFilmProbe {
public:
    explicit FakeFilmProbe(const QByteArray& body = {})
    {
        QFile script(path());
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write("#!/bin/sh\n"
                     "here=$(dirname \"$0\")\n"
                     "title=0 start=0 length=0\n"
                     "while [ $# -gt 0 ]; do\n"
                     "  case $1 in dvd://*) title=${1#dvd://} ;; -ss) start=$2 ;; -endpos) length=$2 ;; esac\n"
                     "  shift\n"
                     "done\n"
                     ": > \"$here/started-$title-$start+$length\"\n"
            + body + "echo 'demux_mpg: 24000/1001fps progressive NTSC content detected, switching framerate.'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool isValid() const { return m_folder.isValid() && QFileInfo(path()).isExecutable(); }
    QString path() const { return m_folder.filePath(QStringLiteral("mencoder")); }
    QString folder() const { return m_folder.path(); }
    // The stretches read so far, as "title-start+length", in name order.
    QStringList starts() const
    {
        QStringList names = QDir(m_folder.path()).entryList({ QStringLiteral("started-*") }, QDir::Files, QDir::Name);
        for (QString& name : names)
            name.remove(0, int(std::strlen("started-")));
        return names;
    }

private:
    QTemporaryDir m_folder;
};

TranslationContext ntscTitleOf(int seconds)
{
    TranslationContext context;
    context.titleRate = NtscTitleRate;
    context.titleSeconds = seconds;
    return context;
}

} // namespace

// A title's passes, and the jobs of a Run that convert the same stretch of it, read it once; another stretch
// or title is read for itself, and a read that a stop cut short tells nothing to keep.
TEST(FilmProbe, AStretchIsReadOnceAndAStoppedReadIsNotKept)
{
    const FakeFilmProbe mencoder;
    ASSERT_TRUE(mencoder.isValid());
    const std::string program = mencoder.path().toStdString();
    const DiscTitle film { "/discs/Film", 1 };
    ProbedTitles probed;
    const ChildRun::StopSignal neverStopped;
    for (int pass = 1; pass <= 2; ++pass) {
        TranslationContext context = ntscTitleOf(300);
        EXPECT_EQ(addNtscRate(program, film, { 3, 2 }, context, probed, neverStopped, {}), NtscPictures::Film) << pass;
        EXPECT_EQ(context.titleRate, NtscFilmRate) << pass;
    }
    EXPECT_EQ(mencoder.starts(), QStringList { QStringLiteral("1-3+2") });

    TranslationContext otherStretch = ntscTitleOf(300);
    addNtscRate(program, film, { 10, 2 }, otherStretch, probed, neverStopped, {});
    TranslationContext otherTitle = ntscTitleOf(300);
    addNtscRate(program, DiscTitle { "/discs/Film", 2 }, { 3, 2 }, otherTitle, probed, neverStopped, {});
    EXPECT_EQ(mencoder.starts().size(), 3) << mencoder.starts();

    ChildRun::StopSignal stopped;
    stopped.raise();
    TranslationContext cut = ntscTitleOf(300);
    addNtscRate(program, film, { 20, 2 }, cut, probed, stopped, {});
    EXPECT_FALSE(probed.find(film, { 20, 2 }));
}

// The parts of a long title are read at once: each copy here tells a film only once all four have started,
// so read one after another the first would wait for ever. The test lets the copies go when it gives up.
TEST(FilmProbe, ReadsThePartsOfALongTitleAtOnce)
{
    const FakeFilmProbe mencoder("started() { ls \"$here\" | grep -c '^started-'; }\n"
                                 "until [ \"$(started)\" -ge 4 ] || [ -e \"$here/give-up\" ]; do sleep 0.05; done\n");
    ASSERT_TRUE(mencoder.isValid());
    TranslationContext context = ntscTitleOf(240);
    ProbedTitles probed;
    const ChildRun::StopSignal neverStopped;
    NtscPictures pictures = NtscPictures::Video;
    std::thread probe([&] {
        pictures = addNtscRate(
            mencoder.path().toStdString(), DiscTitle { "/discs/Film", 1 }, { 0, 0 }, context, probed, neverStopped, {});
    });
    const bool allStarted = TestSupport::pollFor([&] { return mencoder.starts().size() == 4; });
    const QStringList startedAtOnce = mencoder.starts();
    QFile giveUp(QDir(mencoder.folder()).filePath(QStringLiteral("give-up")));
    giveUp.open(QIODevice::WriteOnly);
    giveUp.close();
    probe.join();
    EXPECT_TRUE(allStarted) << "started at once: " << startedAtOnce;
    EXPECT_EQ(pictures, NtscPictures::Film);
    EXPECT_EQ(context.titleRate, NtscFilmRate);
}
