/*
 * Checks the pure translation from the callers' argument vector to the one the real player is
 * started with, along with the helpers that pick values out of such a vector. No player runs here.
 * Expected vectors are built from a common head plus the translated rest and compared as a whole,
 * so a changed order fails as surely as a changed option. A small lookup function plays the part
 * of the stream numbering of a file.
 */
#include "koplayer/PlayerArguments.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// What every translated vector starts with, for the window 77 or none.
Args head(bool window, bool localFile)
{
    // The caller's program name is replaced by the player's path, and the fixed options follow it.
    // They keep the machine's own configuration and the player's key and mouse input out of the
    // preview.
    Args result { "/usr/bin/mplayer", "-noconfig", "all", "-nolirc", "-nojoystick", "-input",
        "nodefault-bindings:conf=/dev/null", "-nomouseinput", "-noautosub", "-identify", "-ao", "pulse,alsa,null",
        "-zoom" };
    // The window number is passed as decimal text. Without a window the option is missing
    // altogether, not given as 0.
    if (window)
        result.insert(result.end(), { "-wid", "77" });
    // Only a file on disk gets a fixed demuxer; disc titles and online addresses do not.
    if (localFile)
        result.insert(result.end(), { "-demuxer", "lavf" });
    return result;
}

// The left list is taken by value, so the head can be extended and returned without touching the
// caller's list. Args is a standard vector, so the operator is found only because it is visible
// from the tests' own scope.
Args operator+(Args left, const Args& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Stream 3 of "/m/clip.ts" is its second audio stream; other files do not number by stream.
std::optional<int> lookup(const std::string& path, int number)
{
    // An empty result tells the translation to keep the number it was given. So "-aid 3" of the TS
    // file becomes 1, while "-aid 1" of the mkv file stays 1.
    if (path == "/m/clip.ts" && number == 3)
        return 1;
    return std::nullopt;
}

} // namespace

TEST(PlayerArguments, TranslatesEachKindOfVector)
{
    struct Case {
        const char* what;
        Args given;
        uint64_t window;
        Args expected;
    };
    // Options that need no change keep their place and order. A "scale" filter is put right before
    // "screenshot", so "pp,screenshot" becomes "pp,scale,screenshot". A missing "-slave" is added
    // at the end. Without a window the given "-vo gl" is dropped and "-vo null" comes last.
    const Case cases[] = {
        { "DVD title: dvd://, ffmpeg12, a vo list, slave kept",
            { "mplayer.exe", "dvdnav://3", "-dvd-device", "/d", "-vc", "mpeg12", "-aid", "128", "-nosub", "-slave",
                "-vf", "pp,screenshot", "-vo", "gl", "-osdlevel", "0" },
            77,
            head(true, false)
                + Args { "dvd://3", "-dvd-device", "/d", "-vc", "ffmpeg12", "-aid", "128", "-nosub", "-slave", "-vf",
                    "pp,scale,screenshot", "-vo", "gl,xv,x11,", "-osdlevel", "0" } },
        { "whole disc",
            { "mplayer.exe", "dvdnav://", "-dvd-device", "/d", "-vc", "mpeg12", "-nosub", "-slave", "-vf",
                "pp,screenshot", "-nokeepaspect", "-osdlevel", "0" },
            77,
            head(true, false)
                + Args { "dvd://", "-dvd-device", "/d", "-vc", "ffmpeg12", "-nosub", "-slave", "-vf",
                    "pp,scale,screenshot", "-nokeepaspect", "-osdlevel", "0" } },
        { "TS file: the stream number becomes the audio position",
            { "mplayer.exe", "/m/clip.ts", "-aid", "3", "-nosub", "-slave", "-vf", "screenshot", "-osdlevel", "0" }, 77,
            head(true, true)
                + Args { "/m/clip.ts", "-aid", "1", "-nosub", "-slave", "-vf", "scale,screenshot", "-osdlevel", "0" } },
        { "other file: the audio position stays",
            { "mplayer.exe", "/m/a b.mkv", "-aid", "1", "-nosub", "-slave", "-vf", "screenshot", "-osdlevel", "0" }, 77,
            head(true, true)
                + Args { "/m/a b.mkv", "-aid", "1", "-nosub", "-slave", "-vf", "scale,screenshot", "-osdlevel", "0" } },
        { "external subtitles: the commas of the file's name escaped, drawn by libass in the burn-in's size",
            { "mplayer.exe", "/m/a.mkv", "-nosub", "-sub", "/m/lines, part 1,2.srt", "-subcp", "UTF-8", "-slave", "-vf",
                "screenshot", "-osdlevel", "0" },
            77,
            head(true, true)
                + Args { "/m/a.mkv", "-nosub", "-sub", "/m/lines\\, part 1\\,2.srt", "-ass", "-ass-force-style",
                    "FontSize=16", "-subcp", "UTF-8", "-slave", "-vf", "scale,screenshot", "-osdlevel", "0" } },
        { "online video: slave added, no lavf for a URL",
            { "mplayer.exe", "-cache", "512", "-vf", "screenshot", "http_proxy://p:8080/http://h/v.flv", "-osdlevel",
                "0" },
            77,
            head(true, false)
                + Args { "-cache", "512", "-vf", "scale,screenshot", "http_proxy://p:8080/http://h/v.flv", "-osdlevel",
                    "0", "-slave" } },
        { "no window: no picture at all",
            { "mplayer.exe", "dvdnav://1", "-dvd-device", "/d", "-slave", "-vo", "gl", "-osdlevel", "0" }, 0,
            head(false, false) + Args { "dvd://1", "-dvd-device", "/d", "-slave", "-osdlevel", "0", "-vo", "null" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            KoPlayer::translatePlayArguments(c.given, "/usr/bin/mplayer", c.window, lookup, {}).arguments, c.expected)
            << c.what;
}

// The fonts of a subtitle file are the program's own; a preview without one keeps the machine's.
TEST(PlayerArguments, ASubtitleFileIsDrawnWithTheProgramsFontSetUp)
{
    const std::string setUp = "/opt/program/font/fonts.conf";
    // The separate "-sub" file is what calls for the font set-up. The second vector below chooses
    // a subtitle stream inside the video with "-sid" and therefore gets no environment entry.
    const Args file { "mplayer.exe", "/m/a.mkv", "-nosub", "-sub", "/m/a.srt", "-slave" };
    EXPECT_EQ(KoPlayer::translatePlayArguments(file, "/usr/bin/mplayer", 77, lookup, setUp).environment,
        Args { "FONTCONFIG_FILE=" + setUp });
    // With no set-up path the environment stays empty, rather than holding a variable without a
    // value, which would hide the machine's own set-up.
    EXPECT_EQ(KoPlayer::translatePlayArguments(file, "/usr/bin/mplayer", 77, lookup, {}).environment, Args {});
    const Args stream { "mplayer.exe", "/m/a.mkv", "-sid", "0", "-slave" };
    EXPECT_EQ(KoPlayer::translatePlayArguments(stream, "/usr/bin/mplayer", 77, lookup, setUp).environment, Args {});
}

TEST(PlayerArguments, FindsTheSourceAndOptionValues)
{
    const Args vector { "mplayer.exe", "-cache", "512", "-vf", "screenshot", "http://h/v", "-osdlevel", "0" };
    // The source is the first word that is neither an option nor an option's value. The search has
    // to know which options take a value: "512" and "screenshot" are skipped as values, while
    // "-slave" has none.
    EXPECT_EQ(KoPlayer::playSource(vector), "http://h/v");
    EXPECT_EQ(KoPlayer::optionValue(vector, "-cache"), "512");
    // An absent option and an absent source both give an empty string, not an error.
    EXPECT_EQ(KoPlayer::optionValue(vector, "-dumpfile"), "");
    EXPECT_EQ(KoPlayer::playSource({ "mplayer.exe", "-slave" }), "");
    // The subtitle path looks just like a source and stands before it. It is passed over only
    // because it belongs to "-sub".
    EXPECT_EQ(KoPlayer::playSource({ "mplayer.exe", "-sub", "/m/a.srt", "-subcp", "UTF-8", "/m/a.mkv" }), "/m/a.mkv");
    EXPECT_EQ(KoPlayer::dvdTitleNumber("dvdnav://12"), 12);
    EXPECT_EQ(KoPlayer::dvdTitleNumber("dvd://3"), 3);
    EXPECT_EQ(KoPlayer::dvdTitleNumber("dvdnav://"), 0);
    EXPECT_EQ(KoPlayer::dvdTitleNumber("dvd://x"), 0);
    EXPECT_EQ(KoPlayer::dvdTitleNumber("/m/dvd://1"), 0);
}
