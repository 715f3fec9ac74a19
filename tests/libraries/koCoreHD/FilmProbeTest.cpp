// What mencoder says of an NTSC title's stretches, and which stretches it reads.
#include "koCoreHD/FilmProbe.h"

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

TEST(FilmProbe, ReadsTheStartAndThreeLaterStretchesOfALongTitle)
{
    EXPECT_EQ(probeStarts(0), std::vector<int> { 0 });
    EXPECT_EQ(probeStarts(39), std::vector<int> { 0 });
    EXPECT_EQ(probeStarts(40), (std::vector<int> { 0, 10, 20, 30 }));
    EXPECT_EQ(probeStarts(7200), (std::vector<int> { 0, 1800, 3600, 5400 }));
    const DiscTitle title { "/discs/Film", 3 };
    EXPECT_EQ(filmProbeArguments(title, 1800, "/dev/null"),
        (std::vector<std::string> { "-noconfig", "all", "dvd://3", "-dvd-device", "/discs/Film", "-ss", "1800",
            "-frames", "300", "-ovc", "copy", "-nosound", "-of", "rawvideo", "-o", "/dev/null" }));
}
