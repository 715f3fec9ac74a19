/*
 * Feeds argument vectors, as the engine's caller would write them, to translateArguments and
 * compares the result entry by entry with the vector the local ffmpeg should receive. Most tests
 * walk a table of named cases, so a new rule is usually covered by adding a row. The helpers
 * supply what the rows share: context() describes the ffmpeg, its pipes and its missing encoders,
 * and withHead() adds the fixed start of an expected result. Comparison is exact, so the tests pin
 * where an option is inserted as well as its value.
 */
#include "AVEncoder/ArgumentTranslator.h"

#include <gtest/gtest.h>

#include <set>

using AVEncoder::translateArguments;
using AVEncoder::TranslationContext;
using Arguments = std::vector<std::string>;

namespace {

const std::string kFfmpeg = "/usr/bin/ffmpeg";
// Built from kFfmpeg, so it must stay below it: namespace-scope objects in one source file are
// initialized in the order they are defined.
const Arguments kHead { kFfmpeg, "-progress", "pipe:1", "-nostats" };

// Works on a copy of kHead, so the shared head stays the same for the next case. A row therefore
// lists only what follows "-nostats".
Arguments withHead(const Arguments& rest)
{
    Arguments all = kHead;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// Builds a fresh context for each call, so a test may change its copy without touching another
// test. By default three AAC encoders are reported missing and any other name is reported present;
// context({}) reports none missing.
TranslationContext context(std::set<std::string> missingEncoders = { "libfdk_aac", "libfaac", "libvo_aacenc" })
{
    TranslationContext result;
    result.ffmpegPath = kFfmpeg;
    // The key is the pipe name with its escapes resolved, \\.\pipe\morvanek, and has to match the
    // entry after "-i" exactly. The value is the path expected in its place.
    result.pipes["\\\\.\\pipe\\morvanek"] = "/run/user/1000/velt-pipe-x/morvanek";
    // The set is captured by value because the function object outlives this call's parameter; a
    // reference would dangle as soon as context() returns.
    result.hasEncoder = [missingEncoders](const std::string& name) { return !missingEncoders.contains(name); };
    return result;
}

} // namespace

// Covers the rewrites that need little knowledge of the rest of the command line. One row may hold
// several related forms, including ones that must pass through unchanged, so a rule that matches
// too widely fails as well.
TEST(ArgumentTranslator, TranslatesBuilderVectorsForThisFfmpeg)
{
    struct Case {
        const char* name;
        // The untranslated vector, program name first. The name is replaced in either spelling,
        // and a "-d" right after it is dropped.
        Arguments vector;
        // The whole result including the head, in order; an option moved by one place fails the
        // case.
        Arguments expected;
    };
    // Some rows traced: "0:#0x1100" is hexadecimal and becomes "0:4352", while "1:#3?" loses only
    // the "#" and keeps its question mark. "+loop+mv0" is split, leaving "-flags +loop" and adding
    // "-mpv_flags:v +mv0" after it. The lookahead row has two outputs, and "-rc_lookahead 30"
    // comes before its "-c:v libx264", so the name depends on the encoder of that output wherever
    // it stands among the output's options. "-safe 0" goes in before "-i" for the concat input,
    // and the later "-f mp4" gets nothing.
    const Case cases[] = {
        { "head: program name replaced, engine switch dropped, progress to standard output",
            { "Mencoder", "-d", "-hide_banner", "-y", "-i", "/in/a.mp4", "/out/a.mp4" },
            withHead({ "-hide_banner", "-y", "-i", "/in/a.mp4", "/out/a.mp4" }) },
        { "a vector without the engine switch keeps all its entries",
            { "mencoder", "-y", "-hide_banner", "-i", "/in/a.mkv", "-vn", "-an", "-map", "0:s:0",
                "/data/subtitle.srt" },
            withHead(
                { "-y", "-hide_banner", "-i", "/in/a.mkv", "-vn", "-an", "-map", "0:s:0", "/data/subtitle.srt" }) },
        { "streams chosen by number select that stream number",
            { "Mencoder", "-d", "-i", "/a.mp4", "-map", "0:0", "-map", "0:#2", "-map", "0:#0x1100", "-map", "1:#3?",
                "/b.mp4" },
            withHead({ "-i", "/a.mp4", "-map", "0:0", "-map", "0:2", "-map", "0:4352", "-map", "1:3?", "/b.mp4" }) },
        { "other stream choices stay",
            { "Mencoder", "-d", "-map", "[video]", "-map", "0:a:1", "-map", "1:a:0", "-map", "0:v:0", "/b.mp4" },
            withHead({ "-map", "[video]", "-map", "0:a:1", "-map", "1:a:0", "-map", "0:v:0", "/b.mp4" }) },
        { "missing encoders become the built-in AAC encoder",
            { "Mencoder", "-d", "-c:a", "libfdk_aac", "-acodec", "libfaac", "-c:a:1", "libvo_aacenc", "-c:v", "libx264",
                "/b.mp4" },
            withHead({ "-c:a", "aac", "-acodec", "aac", "-c:a:1", "aac", "-c:v", "libx264", "/b.mp4" }) },
        { "codec flags that moved become video encoder flags",
            { "Mencoder", "-d", "-flags", "+mv0", "-flags", "+loop", "-flags", "+mv4+aic", "-flags", "+loop+mv0",
                "/b.mpg" },
            withHead({ "-mpv_flags:v", "+mv0", "-flags", "+loop", "-flags", "+mv4+aic", "-flags", "+loop",
                "-mpv_flags:v", "+mv0", "/b.mpg" }) },
        { "an old motion search name becomes its x264 equivalent",
            { "Mencoder", "-d", "-me_method", "epzs", "-me_method", "hex", "/b.mp4" },
            withHead({ "-me_method", "dia", "-me_method", "hex", "/b.mp4" }) },
        { "x264 looks ahead under its own option name; other encoders keep the shared one",
            { "Mencoder", "-d", "-i", "/a.mp4", "-rc_lookahead", "30", "-c:v", "libx264", "-crf", "22", "/b.mp4",
                "-c:v", "libvpx", "-rc_lookahead", "16", "/c.webm" },
            withHead({ "-i", "/a.mp4", "-rc-lookahead", "30", "-c:v", "libx264", "-crf", "22", "/b.mp4", "-c:v",
                "libvpx", "-rc_lookahead", "16", "/c.webm" }) },
        { "concat lists with full paths are accepted; the output format is left alone",
            { "Mencoder", "-d", "-hide_banner", "-y", "-f", "concat", "-i", "/data/mylist.txt", "-c", "copy", "-f",
                "mp4", "/out/m.mp4" },
            withHead({ "-hide_banner", "-y", "-f", "concat", "-safe", "0", "-i", "/data/mylist.txt", "-c", "copy", "-f",
                "mp4", "/out/m.mp4" }) },
        { "the slideshow pipe becomes its FIFO",
            { "Mencoder", "-d", "-f", "image2pipe", "-c", "bmp", "-r", "25", "-i", "\\\\.\\pipe\\morvanek", "-an",
                "/out/s.mp4" },
            withHead({ "-f", "image2pipe", "-c", "bmp", "-r", "25", "-i", "/run/user/1000/velt-pipe-x/morvanek", "-an",
                "/out/s.mp4" }) },
        { "values that look like options are values",
            { "Mencoder", "-d", "-map_chapters", "-1", "-metadata", "title=-map", "-ss", "5", "-t", "60", "-map",
                "-0:#1", "/b.mp4" },
            withHead({ "-map_chapters", "-1", "-metadata", "title=-map", "-ss", "5", "-t", "60", "-map", "-0:1",
                "/b.mp4" }) },
    };
    for (const Case& c : cases) {
        const auto translation = translateArguments(c.vector, context());
        // Both checks are EXPECT, so a failing case still reports its arguments and the loop goes
        // on to the remaining cases. The case name is the only thing in the message that tells
        // which row failed.
        EXPECT_EQ(translation.error, "") << c.name;
        EXPECT_EQ(translation.arguments, c.expected) << c.name;
    }
}

// An output rate ends the picture's filters with the frame-rate filter; an input's rate and a copied
// picture are left alone.
TEST(ArgumentTranslator, AnOutputRateEndsThePicturesFiltersWithTheFrameRateFilter)
{
    struct Case {
        const char* name;
        Arguments vector;
        Arguments expected;
    };
    // The position relative to "-i" decides whose rate it is: "-r 25" before "/in/pictures"
    // belongs to the input and adds no filter. The rate text is carried over as written, so
    // 24000/1001 is not rounded to a decimal. In a graph the filter has to come before "[video]",
    // because the label names the end of the chain: "pad=640:480[video]" becomes
    // "pad=640:480,fps=25[video]". An existing "-vf" is extended even when it stands before "-r";
    // a second "-vf" would replace the first one in ffmpeg.
    const Case cases[] = {
        { "no filters: the filter follows the rate",
            { "Mencoder", "-d", "-i", "/a.mkv", "-c:v", "libx264", "-r", "24000/1001", "/b.mp4" },
            withHead({ "-i", "/a.mkv", "-c:v", "libx264", "-r", "24000/1001", "-vf", "fps=24000/1001", "/b.mp4" }) },
        { "a filter graph: before its output label",
            { "Mencoder", "-d", "-i", "/a.mkv", "-r", "25", "-filter_complex", "[0:0]scale=640:360,pad=640:480[video]",
                "-map", "[video]", "/b.mp4" },
            withHead({ "-i", "/a.mkv", "-r", "25", "-filter_complex", "[0:0]scale=640:360,pad=640:480,fps=25[video]",
                "-map", "[video]", "/b.mp4" }) },
        { "an output's filter chain: at its end",
            { "Mencoder", "-d", "-i", "/a.mkv", "-vf", "scale=-1:236", "-r", "30000/1001", "/b.mp4" },
            withHead({ "-i", "/a.mkv", "-vf", "scale=-1:236,fps=30000/1001", "-r", "30000/1001", "/b.mp4" }) },
        { "an input's rate is no output rate",
            { "Mencoder", "-d", "-f", "image2pipe", "-r", "25", "-i", "/in/pictures", "-an", "/b.mp4" },
            withHead({ "-f", "image2pipe", "-r", "25", "-i", "/in/pictures", "-an", "/b.mp4" }) },
        { "a copied picture is not filtered",
            { "Mencoder", "-d", "-i", "/a.mkv", "-vcodec", "copy", "-r", "25", "/b.mp4" },
            withHead({ "-i", "/a.mkv", "-vcodec", "copy", "-r", "25", "/b.mp4" }) },
    };
    for (const Case& c : cases) {
        const auto translation = translateArguments(c.vector, context());
        EXPECT_EQ(translation.error, "") << c.name;
        EXPECT_EQ(translation.arguments, c.expected) << c.name;
    }
}

// A sound that starts after its picture keeps its place in the containers that lay sound out end to end: the
// resampler puts the silence in front of an encoded sound once, ahead of the item's own volume change.
TEST(ArgumentTranslator, AnEncodedSoundLaidOutEndToEndGetsTheSilenceBeforeItsStart)
{
    // A std::string rather than a literal, so the rows can append further filters with "+". With
    // first_pts=0 the resampler pads from time zero to the first sample.
    const std::string silence = "aresample=async=1:first_pts=0";
    struct Case {
        const char* name;
        Arguments vector;
        Arguments expected;
    };
    // Without an "-af" the filter is added just before the output name; with one it goes in front
    // of the existing chain. The cut appears only in rows that name both the encoder and "-ar",
    // since its length in seconds depends on the rate: 0.025057 at 44100 and 0.050113 at 22050
    // both come to about 1105 samples, and 0.005333 at 48000 and 0.005805 at 44100 to about 256.
    // It follows the silence, so it is measured from time zero, and asetpts then restarts the
    // times at zero. The DV and SWF rows show that no "-c:a" is needed for the silence.
    const Case cases[] = {
        { "AVI",
            { "Mencoder", "-d", "-i", "/a.mp4", "-c:v", "mpeg4", "-c:a", "libmp3lame", "-filter_complex",
                "[0:0]scale=640:360[video]", "-map", "[video]", "-map", "0:a:0", "-tag:v", "XVID", "-f", "avi",
                "/b.avi" },
            withHead(
                { "-i", "/a.mp4", "-c:v", "mpeg4", "-c:a", "libmp3lame", "-filter_complex", "[0:0]scale=640:360[video]",
                    "-map", "[video]", "-map", "0:a:0", "-tag:v", "XVID", "-f", "avi", "-af", silence, "/b.avi" }) },
        { "DV, its sound encoded by the target's default",
            { "Mencoder", "-d", "-i", "/a.mp4", "-target", "pal-dv", "-f", "dv", "/b.dv" },
            withHead({ "-i", "/a.mp4", "-target", "pal-dv", "-f", "dv", "-af", silence, "/b.dv" }) },
        { "RealMedia with a volume change: the silence first",
            { "Mencoder", "-d", "-i", "/a.mp4", "-c:a", "ac3", "-af", "volume=3", "-f", "rm", "/b.rm" },
            withHead({ "-i", "/a.mp4", "-c:a", "ac3", "-af", silence + ",volume=3", "-f", "rm", "/b.rm" }) },
        { "SWF", { "Mencoder", "-d", "-i", "/a.mp4", "-f", "swf", "/b.swf" },
            withHead({ "-i", "/a.mp4", "-f", "swf", "-af", silence, "/b.swf" }) },
        // An MP3 encoder's lead-in is cut at the output's rate; the writer keeps the times before zero it leaves.
        { "AVI with MP3 at 44.1 kHz: its lead-in cut",
            { "Mencoder", "-d", "-i", "/a.mp4", "-c:a", "libmp3lame", "-ar", "44100", "-af", "volume=3", "-f", "avi",
                "/b.avi" },
            withHead({ "-i", "/a.mp4", "-c:a", "libmp3lame", "-ar", "44100", "-af",
                silence + ",atrim=start=0.025057,asetpts=PTS-STARTPTS,volume=3", "-f", "avi", "-avoid_negative_ts",
                "disabled", "/b.avi" }) },
        { "SWF with MP3 at 22.05 kHz: its lead-in cut",
            { "Mencoder", "-d", "-i", "/a.mp4", "-c:a", "libmp3lame", "-ar", "22050", "-f", "swf", "/b.swf" },
            withHead({ "-i", "/a.mp4", "-c:a", "libmp3lame", "-ar", "22050", "-f", "swf", "-af",
                silence + ",atrim=start=0.050113,asetpts=PTS-STARTPTS", "-avoid_negative_ts", "disabled", "/b.swf" }) },
        { "AVI with AC-3 at 48 kHz: its encoder's block cut",
            { "Mencoder", "-d", "-i", "/a.mp4", "-c:a", "ac3", "-ar", "48000", "-f", "avi", "/b.avi" },
            withHead({ "-i", "/a.mp4", "-c:a", "ac3", "-ar", "48000", "-f", "avi", "-af",
                silence + ",atrim=start=0.005333,asetpts=PTS-STARTPTS", "-avoid_negative_ts", "disabled", "/b.avi" }) },
        { "RealMedia with AC-3 at 44.1 kHz: its encoder's block cut",
            { "Mencoder", "-d", "-i", "/a.mp4", "-c:a", "ac3", "-ar", "44100", "-f", "rm", "/b.rm" },
            withHead({ "-i", "/a.mp4", "-c:a", "ac3", "-ar", "44100", "-f", "rm", "-af",
                silence + ",atrim=start=0.005805,asetpts=PTS-STARTPTS", "-avoid_negative_ts", "disabled", "/b.rm" }) },
        { "MP4 with AC-3 marks its encoder's block",
            { "Mencoder", "-d", "-i", "/a.mp4", "-c:a", "ac3", "-ar", "48000", "-f", "mp4", "/b.mp4" },
            withHead({ "-i", "/a.mp4", "-c:a", "ac3", "-ar", "48000", "-f", "mp4", "/b.mp4" }) },
        { "a copied sound cannot take it",
            { "Mencoder", "-d", "-i", "/a.avi", "-c:v", "mpeg4", "-c:a", "copy", "-f", "avi", "/b.avi" },
            withHead({ "-i", "/a.avi", "-c:v", "mpeg4", "-c:a", "copy", "-f", "avi", "/b.avi" }) },
        { "a merge's parts joined as they are",
            { "Mencoder", "-d", "-f", "concat", "-i", "/parts.txt", "-c", "copy", "-f", "avi", "/b.avi" },
            withHead({ "-f", "concat", "-safe", "0", "-i", "/parts.txt", "-c", "copy", "-f", "avi", "/b.avi" }) },
        { "no sound", { "Mencoder", "-d", "-i", "/a.mp4", "-an", "-f", "avi", "/b.avi" },
            withHead({ "-i", "/a.mp4", "-an", "-f", "avi", "/b.avi" }) },
        { "sound alone", { "Mencoder", "-d", "-i", "/a.mp4", "-vn", "-c:a", "ac3", "-f", "rm", "/b.ra" },
            withHead({ "-i", "/a.mp4", "-vn", "-c:a", "ac3", "-f", "rm", "/b.ra" }) },
        { "a container that times each packet", { "Mencoder", "-d", "-i", "/a.mp4", "-f", "mp4", "/b.mp4" },
            withHead({ "-i", "/a.mp4", "-f", "mp4", "/b.mp4" }) },
        { "an input's format is not the output's",
            { "Mencoder", "-d", "-f", "avi", "-i", "/a.avi", "-f", "mp4", "/b.mp4" },
            withHead({ "-f", "avi", "-i", "/a.avi", "-f", "mp4", "/b.mp4" }) },
    };
    for (const Case& c : cases) {
        const auto translation = translateArguments(c.vector, context());
        EXPECT_EQ(translation.error, "") << c.name;
        // Where the cut applies, this also pins "-avoid_negative_ts disabled" as the last pair
        // before the output name, after any "-af" that was added.
        EXPECT_EQ(translation.arguments, c.expected) << c.name;
    }
}

// The user's core choice reaches the engine as the output's thread count; it bounds the decoders of every
// input and the filter graph too. Without a count the engine's own choice stays everywhere.
TEST(ArgumentTranslator, AnOutputThreadCountBoundsEveryInputAndTheFilterGraph)
{
    struct Case {
        const char* name;
        Arguments vector;
        Arguments expected;
    };
    // The count is read from the options after the last "-i" and copied in front of each "-i" that
    // has none, and in front of "-filter_complex" as "-filter_complex_threads". The output's own
    // "-threads" stays. In the second row it combines with the seek rule: "-ss 5" is no longer
    // than the five-second lead, so the first input is read from its start, the second is delayed
    // by 5 and the output skips 5. In the last row the count stands before the only "-i", so
    // nothing is copied.
    const Case cases[] = {
        { "a scaled picture: the input and the graph",
            { "Mencoder", "-d", "-hide_banner", "-y", "-i", "/in/a.mp4", "-c:v", "libx264", "-filter_complex",
                "[0:0]scale=640:360[video]", "-map", "[video]", "-map", "0:#1", "-f", "mp4", "-threads", "4",
                "/out/a.mp4" },
            withHead({ "-hide_banner", "-y", "-threads", "4", "-i", "/in/a.mp4", "-c:v", "libx264",
                "-filter_complex_threads", "4", "-filter_complex", "[0:0]scale=640:360[video]", "-map", "[video]",
                "-map", "0:1", "-f", "mp4", "-threads", "4", "/out/a.mp4" }) },
        { "a start before the inputs and a sound file of its own: both inputs, and the graph of the burnt-in text",
            { "Mencoder", "-d", "-ss", "5", "-i", "/in/a.mkv", "-i", "/in/b.mp3", "-filter_complex",
                "[0:0]subtitles=a.srt[video]", "-map", "[video]", "-map", "1:0", "-threads", "2", "/out/a.mp4" },
            withHead({ "-threads", "2", "-i", "/in/a.mkv", "-itsoffset", "5", "-threads", "2", "-i", "/in/b.mp3",
                "-filter_complex_threads", "2", "-filter_complex", "[0:0]subtitles=a.srt[video]", "-map", "[video]",
                "-map", "1:0", "-threads", "2", "-ss", "5", "/out/a.mp4" }) },
        { "an output filter chain follows the encoder's count in this ffmpeg: the input only",
            { "Mencoder", "-d", "-i", "/in/a.mkv", "-vf", "scale=-1:236", "-threads", "7", "/out/a.mp4" },
            withHead({ "-threads", "7", "-i", "/in/a.mkv", "-vf", "scale=-1:236", "-threads", "7", "/out/a.mp4" }) },
        { "an input that names its own count keeps it",
            { "Mencoder", "-d", "-threads", "1", "-i", "/in/a.mkv", "-i", "/in/b.mp3", "-threads", "3", "/out/a.mp4" },
            withHead({ "-threads", "1", "-i", "/in/a.mkv", "-threads", "3", "-i", "/in/b.mp3", "-threads", "3",
                "/out/a.mp4" }) },
        { "no count: the engine chooses everywhere",
            { "Mencoder", "-d", "-i", "/in/a.mp4", "-filter_complex", "[0:0]scale=640:360[video]", "-map", "[video]",
                "/out/a.mp4" },
            withHead({ "-i", "/in/a.mp4", "-filter_complex", "[0:0]scale=640:360[video]", "-map", "[video]",
                "/out/a.mp4" }) },
        { "a count before the output's last input is that input's",
            { "Mencoder", "-d", "-f", "image2pipe", "-threads", "2", "-i", "/in/pictures", "/out/a.mp4" },
            withHead({ "-f", "image2pipe", "-threads", "2", "-i", "/in/pictures", "/out/a.mp4" }) },
    };
    for (const Case& c : cases) {
        const auto translation = translateArguments(c.vector, context());
        EXPECT_EQ(translation.error, "") << c.name;
        EXPECT_EQ(translation.arguments, c.expected) << c.name;
    }
}

// Raw frames in the pipe: the picture input reads them, at the output's rate when it names one, and the
// other inputs and the output keep their options.
// ffmpeg's seek before an MPEG program stream lands on any picture, and the decoder drops those up to the next key
// picture: the input is read from five seconds before the trim, and the output leaves out what lies before it.
TEST(ArgumentTranslator, AnInputThatSeeksToATrimIsReadFromBeforeIt)
{
    struct Case {
        const char* name;
        Arguments vector;
        Arguments expected;
    };
    // First row: 65 - 5 = 60 for the input, and the output skips the remaining 5. The length moves
    // to the output too, because 10 seconds read from 60 would stop at 70 instead of 75. With "-ss
    // 2" the lead would reach below zero, so the input gets no seek and the output skips the full
    // 2. In the last row the output drops its first 5 seconds, which would cost the separate sound
    // its beginning; "-itsoffset 5" shifts that sound so it starts at the trim.
    const Case cases[] = {
        { "a trim a minute in: the input from five seconds before it, the output from it and as long",
            { "Mencoder", "-d", "-ss", "65", "-t", "10", "-i", "/in/a.mpg", "-c:v", "libx264", "-c:a", "aac",
                "/out/a.mp4" },
            withHead({ "-ss", "60", "-i", "/in/a.mpg", "-c:v", "libx264", "-c:a", "aac", "-ss", "5", "-t", "10",
                "/out/a.mp4" }) },
        { "a trim nearer the start than the lead: the input from its start",
            { "Mencoder", "-d", "-ss", "2", "-t", "3", "-i", "/in/a.mpg", "/out/a.mp4" },
            withHead({ "-i", "/in/a.mpg", "-ss", "2", "-t", "3", "/out/a.mp4" }) },
        { "a start within a second, without a length",
            { "Mencoder", "-d", "-ss", "7.25", "-i", "/in/a.mts", "/out/a.mp4" },
            withHead({ "-ss", "2.25", "-i", "/in/a.mts", "-ss", "5", "/out/a.mp4" }) },
        { "a sound file of its own keeps its place against the trim",
            { "Mencoder", "-d", "-ss", "65", "-t", "10", "-i", "/in/a.mpg", "-i", "/in/b.mp3", "-map", "0:v", "-map",
                "1:a", "/out/a.mp4" },
            withHead({ "-ss", "60", "-i", "/in/a.mpg", "-itsoffset", "5", "-i", "/in/b.mp3", "-map", "0:v", "-map",
                "1:a", "-ss", "5", "-t", "10", "/out/a.mp4" }) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(translateArguments(c.vector, context()).arguments, c.expected) << c.name;

    // A copied picture starts at a key picture only where the input's seek lands on one; sound alone has no pictures
    // to wait for; a start after the inputs is already the output's; a start at zero and starts of two inputs are
    // left alone, as are inputs whose times are kept.
    const Arguments unchanged[] = {
        { "Mencoder", "-d", "-ss", "65", "-t", "10", "-i", "/in/a.mpg", "-c:v", "copy", "-c:a", "aac", "/out/a.mp4" },
        { "Mencoder", "-d", "-ss", "65", "-t", "10", "-i", "/in/a.mpg", "-vn", "-c:a", "libmp3lame", "/out/a.mp3" },
        { "Mencoder", "-d", "-i", "/in/a.mpg", "-ss", "65", "-t", "10", "-c:v", "libx264", "/out/a.mp4" },
        { "Mencoder", "-d", "-ss", "0", "-t", "10", "-i", "/in/a.mpg", "/out/a.mp4" },
        { "Mencoder", "-d", "-ss", "65", "-i", "/in/a.mpg", "-ss", "3", "-i", "/in/b.mp3", "/out/a.mp4" },
        { "Mencoder", "-d", "-ss", "65", "-i", "/in/a.mpg", "-copyts", "/out/a.mp4" },
    };
    for (size_t i = 0; i < std::size(unchanged); ++i) {
        // Skips the program name and "-d", which every row must therefore start with; a row
        // without "-d" would lose a real option here.
        const Arguments rest(unchanged[i].begin() + 2, unchanged[i].end());
        EXPECT_EQ(translateArguments(unchanged[i], context()).arguments, withHead(rest)) << "unchanged case " << i;
    }
}

// Raw frames carry no header, so format, pixel layout and size must be stated before "-i". They
// replace the input's "-f image2pipe" and its bmp codec, and a rate is written only if one is
// named. Options of inputs before or after the pipe stay with those inputs. Where the output has a
// rate, the frame-rate filter is added as well.
TEST(ArgumentTranslator, APipeOfRawFramesIsReadAsSuchAtTheOutputsRate)
{
    struct Case {
        const char* name;
        Arguments vector;
        Arguments expected;
        // The rate pipeReadRate should give for the same untranslated vector. It has to match the
        // "-r" in front of the pipe in expected: 24000/1001 in the first row, where the output's
        // rate wins over the input's 25, and 25 in the second, where the output names none.
        std::string rate;
    };
    // Must stay the same path that context() maps the pipe to.
    const std::string fifo = "/run/user/1000/velt-pipe-x/morvanek";
    const Case cases[] = {
        { "the slideshow at 23.976 frames per second",
            { "Mencoder", "-d", "-hide_banner", "-y", "-f", "image2pipe", "-c", "bmp", "-r", "25", "-i",
                "\\\\.\\pipe\\morvanek", "-an", "-c:v", "libx264", "-r", "24000/1001", "-f", "mp4", "/s.mp4" },
            withHead({ "-hide_banner", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", "320x240", "-r", "24000/1001",
                "-i", fifo, "-an", "-c:v", "libx264", "-r", "24000/1001", "-vf", "fps=24000/1001", "-f", "mp4",
                "/s.mp4" }),
            "24000/1001" },
        { "music after the pictures keeps its own options; no output rate keeps the input's",
            { "Mencoder", "-d", "-f", "image2pipe", "-vcodec", "bmp", "-r", "25", "-i", "\\\\.\\pipe\\morvanek", "-f",
                "mp3", "-i", "/m.mp3", "-c:a", "aac", "/s.mpg" },
            withHead({ "-f", "rawvideo", "-pix_fmt", "bgra", "-s", "320x240", "-r", "25", "-i", fifo, "-f", "mp3", "-i",
                "/m.mp3", "-c:a", "aac", "/s.mpg" }),
            "25" },
        { "an input before the pipe keeps its options",
            { "Mencoder", "-d", "-r", "10", "-i", "/a.mkv", "-f", "image2pipe", "-i", "\\\\.\\pipe\\morvanek", "-r",
                "30000/1001", "/s.mp4" },
            withHead({ "-r", "10", "-i", "/a.mkv", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", "320x240", "-r",
                "30000/1001", "-i", fifo, "-r", "30000/1001", "-vf", "fps=30000/1001", "/s.mp4" }),
            "30000/1001" },
        { "neither an input nor the output rate",
            { "Mencoder", "-d", "-f", "image2pipe", "-i", "\\\\.\\pipe\\morvanek", "/s.mp4" },
            withHead({ "-f", "rawvideo", "-pix_fmt", "bgra", "-s", "320x240", "-i", fifo, "/s.mp4" }), "" },
    };
    TranslationContext raw = context();
    // This entry is what turns on the raw form; without it the same pipe is still read as
    // image2pipe, as in the slideshow row of the first test. The key has to equal the one in
    // pipes, and the size is width then height, giving "320x240".
    raw.pipeFrames["\\\\.\\pipe\\morvanek"] = { 320, 240 };
    for (const Case& c : cases) {
        const auto translation = translateArguments(c.vector, raw);
        EXPECT_EQ(translation.error, "") << c.name;
        EXPECT_EQ(translation.arguments, c.expected) << c.name;
        // Takes only the vector, not the context, so the rate is worked out from the original
        // options alone. If it and the translated "-r" disagreed, the frames would be read at a
        // different rate from the one reported.
        EXPECT_EQ(AVEncoder::pipeReadRate(c.vector), c.rate) << c.name;
    }
}

// The counterpart of the missing-encoder row: the empty set makes hasEncoder true for libfdk_aac,
// so the name is kept. It shows that the replacement depends on the context and not on the name
// alone.
TEST(ArgumentTranslator, EncodersThisFfmpegHasStayAsNamed)
{
    const auto translation = translateArguments({ "Mencoder", "-d", "-c:a", "libfdk_aac", "/b.m4a" }, context({}));
    EXPECT_EQ(translation.arguments, withHead({ "-c:a", "libfdk_aac", "/b.m4a" }));
}

TEST(ArgumentTranslator, PipeWithoutFifoIsAnError)
{
    TranslationContext noPipes = context();
    // Only the pipe map is emptied and the rest of the context stays usable, so the pipe lookup is
    // what this case exercises.
    noPipes.pipes.clear();
    const auto translation
        = translateArguments({ "Mencoder", "-d", "-i", "\\\\.\\pipe\\morvanek", "/out/s.mp4" }, noPipes);
    // Checks only that the message names the pipe, which leaves its wording free to change. The
    // full text is printed if the name is not found.
    EXPECT_NE(translation.error.find("\\\\.\\pipe\\morvanek"), std::string::npos) << translation.error;
}
