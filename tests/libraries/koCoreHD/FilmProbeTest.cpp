// What mencoder says of an NTSC title's stretches, and which stretches it reads.
#include "koCoreHD/FilmProbe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(FilmProbe, ReadsTheWholeTitleInUpToFourPartsThatMeet)
{
    struct Case {
        int titleSeconds;
        std::vector<ProbeStretch> stretches;
    };
    const Case cases[] = {
        { 0, { { 0, 0 } } },
        { 25, { { 0, 0 } } },
        { 119, { { 0, 0 } } },
        { 120, { { 0, 65 }, { 60, 0 } } },
        { 7200, { { 0, 1805 }, { 1800, 1805 }, { 3600, 1805 }, { 5400, 0 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(probeStretches(c.titleSeconds), c.stretches) << c.titleSeconds;
    const DiscTitle title { "/discs/Film", 3 };
    EXPECT_EQ(filmProbeArguments(title, { 1800, 1805 }, "/dev/null"),
        (std::vector<std::string> { "-noconfig", "all", "dvd://3", "-dvd-device", "/discs/Film", "-ss", "1800",
            "-endpos", "1805", "-ovc", "copy", "-nosound", "-of", "rawvideo", "-o", "/dev/null" }));
    EXPECT_EQ(filmProbeArguments(title, { 0, 0 }, "/dev/null"),
        (std::vector<std::string> { "-noconfig", "all", "dvd://3", "-dvd-device", "/discs/Film", "-ovc", "copy",
            "-nosound", "-of", "rawvideo", "-o", "/dev/null" }));
}

// The parts of a long title are read at once: each copy here tells a film only once all four have
// started, so read one after another the first waits out its deadline and tells none.
TEST(FilmProbe, ReadsThePartsOfALongTitleAtOnce)
{
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    const QString mencoder = QDir(programs.path()).filePath(QStringLiteral("mencoder"));
    {
        QFile script(mencoder);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "here=$(dirname \"$0\")\n"
                     "start=0\n"
                     "while [ $# -gt 0 ]; do [ \"$1\" = -ss ] && start=$2; shift; done\n"
                     ": > \"$here/started-$start\"\n"
                     "started() { ls \"$here\" | grep -c '^started-'; }\n"
                     "tries=0\n"
                     "while [ \"$(started)\" -lt 4 ] && [ $tries -lt 300 ]; do sleep 0.1; tries=$((tries + 1)); done\n"
                     "[ \"$(started)\" -ge 4 ] && echo 'demux_mpg: 24000/1001fps progressive NTSC content detected, "
                     "switching framerate.'\n"
                     "exit 0\n");
    }
    ASSERT_TRUE(QFile::setPermissions(mencoder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    TranslationContext context;
    context.titleRate = NtscTitleRate;
    context.titleSeconds = 240;
    const ChildRun::StopSignal neverStopped;
    EXPECT_EQ(
        addNtscRate(mencoder.toStdString(), DiscTitle { "/discs/Film", 1 }, context, neverStopped), NtscPictures::Film);
    EXPECT_EQ(context.titleRate, NtscFilmRate);
    EXPECT_EQ(QDir(programs.path()).entryList({ QStringLiteral("started-*") }).size(), 4);
}
