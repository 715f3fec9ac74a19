/*
 * Checks when splitArguments divides one translated ffmpeg command into a decoding and an encoding
 * run, and which arguments each run then gets. Every test builds a builder-style vector, passes it
 * through translateArguments and hands the result to splitArguments with a pipe path, a picture
 * reader and a core count. The readers are lambdas that answer with invented stream facts, so a
 * test picks pixel format, size, delay and colours without needing a matching clip. Two tables
 * look only at whether a split comes back; the last test compares both argument lists word for
 * word.
 */
#include "AVEncoder/EncoderSplit.h"
#include "AVEncoder/ArgumentTranslator.h"

#include <gtest/gtest.h>

using namespace AVEncoder;

namespace {

// One path serves both ends: the last test expects it as the decoding run's output and as the
// encoding run's second input.
const std::string kPipe = "/dev/fd/3";

// The options of the builders' "MP4 Video (H.264)" vector between its input and its output path, shortened.
std::vector<std::string> profileOptions(const std::string& graph = "[0:0]scale=640:360[video]")
{
    // The `-threads` pair has to stay last, because the core-count test cuts off the final two
    // words to put its own count there.
    return { "-map_chapters", "-1", "-c:v", "libx264", "-crf", "22", "-c:a", "aac", "-b:a", "128K", "-filter_complex",
        graph, "-map", "[video]", "-map", "0:#1", "-sn", "-f", "mp4", "-threads", "4" };
}

// `beforeInput` must bring the `-i` and its path along; nothing here adds an input. Options in
// `options` end up between input and output, where ffmpeg reads them as output options.
std::vector<std::string> vector(const std::vector<std::string>& beforeInput, const std::vector<std::string>& options,
    const std::vector<std::string>& after = { "out.mp4" })
{
    std::vector<std::string> all { "Mencoder", "-d", "-hide_banner", "-y" };
    all.insert(all.end(), beforeInput.begin(), beforeInput.end());
    all.insert(all.end(), options.begin(), options.end());
    all.insert(all.end(), after.begin(), after.end());
    return all;
}

// The split works on translated arguments, not on the builders' own words. In the last test's
// expected lists, for instance, the leading "Mencoder" has become the ffmpeg path and `0:#1` reads
// `0:1`.
std::vector<std::string> translated(const std::vector<std::string>& vector)
{
    return translateArguments(vector, { "/usr/bin/ffmpeg", {}, {}, nullptr }).arguments;
}

// The first value is the range: the full-range row differs from this one only by "pc" in that
// place. The last test expects the four back as `-color_range tv` and bt709 for primaries,
// transfer and matrix.
const ColourDescription kBt709 { "tv", "bt709", "bt709", "bt709" };

// A 1920x1080 picture stream.
SourcePictureReader pictureOf(
    const std::string& pixelFormat, int64_t delayMicroseconds = 0, const ColourDescription& colour = kBt709)
{
    // Captured by value, since the reader is called after pictureOf has returned and its
    // arguments, often temporaries, are gone. Path and stream index are ignored, so the answer is
    // the same whichever input is asked about.
    return [=](const std::string&, int) {
        return std::optional<SourcePicture>({ pixelFormat, 1920, 1080, delayMicroseconds, colour });
    };
}

// A machine with more cores than the split needs.
constexpr int kManyCores = 8;

} // namespace

// Rows vary an accepted baseline: 1920x1080 scaled to 640x360 is a ninth of the pixels, and four
// threads on eight cores are enough. Where a row keeps those, a refusal comes from the feature it
// names and not from size or cores.
TEST(EncoderSplit, OnlyAScaledEncodeOfOnePlainFileSplits)
{
    const std::vector<std::string> input { "-i", "in.mp4" };
    // The extra words go ahead of `-i in.mp4`, so they act as options of that input. An extra `-i`
    // becomes input 0 and moves in.mp4 to input 1.
    auto withInput = [&](std::vector<std::string> before) {
        before.insert(before.end(), input.begin(), input.end());
        return before;
    };
    // Swaps every word equal to `from`, without regard to option and value pairs. The bit rate
    // rows therefore nest two calls: `-crf 22` becomes `-b:v 22`, then `-b:v 300k`, which works
    // because "22" occurs once in the options.
    auto replaced = [](std::vector<std::string> options, const std::string& from, const std::string& to) {
        std::replace(options.begin(), options.end(), from, to);
        return options;
    };
    // Appended words follow `-threads 4` but still precede the output path, which `vector` adds
    // last, so ffmpeg takes them as output options.
    auto plus = [](std::vector<std::string> options, const std::vector<std::string>& more) {
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    const SourcePictureReader unreadable = [](const std::string&, int) { return std::optional<SourcePicture>(); };
    struct Case {
        const char* name;
        std::vector<std::string> vector;
        SourcePictureReader picture;
        bool splits;
    };
    // Some rows are meant to be read together. A cap with a rate factor splits and so does a bit
    // rate alone, but a bit rate under a cap does not. A late picture and an output frame rate are
    // accepted, while a trim is refused on either side of the input.
    const Case cases[] = {
        { "the profile's scaled H.264", vector(input, profileOptions()), pictureOf("yuv420p"), true },
        { "pictures without a colour description", vector(input, profileOptions()),
            pictureOf("yuv420p", 0, ColourDescription {}), true },
        { "the builders' deinterlaced, cropped, scaled and padded picture",
            vector(input, profileOptions("[0:0]yadif=0,crop=1600:1000:10:20,scale=576:360,pad=640:360:32:0[video]")),
            pictureOf("yuv420p"), true },
        { "a rate cap under a rate factor",
            vector(input, plus(profileOptions(), { "-maxrate", "2500k", "-bufsize", "18350k" })), pictureOf("yuv420p"),
            true },
        { "a bit rate without a cap", vector(input, replaced(replaced(profileOptions(), "-crf", "-b:v"), "22", "300k")),
            pictureOf("yuv420p"), true },
        { "a bit rate under a cap",
            vector(input,
                plus(replaced(replaced(profileOptions(), "-crf", "-b:v"), "22", "300k"),
                    { "-maxrate", "300k", "-bufsize", "18350k" })),
            pictureOf("yuv420p"), false },
        { "full-range pictures", vector(input, profileOptions()),
            pictureOf("yuv420p", 0, { "pc", "bt709", "bt709", "bt709" }), false },
        { "a scaler with options of its own", vector(input, profileOptions("[0:0]scale=640:360:out_range=pc[video]")),
            pictureOf("yuv420p"), false },
        { "another filter", vector(input, profileOptions("[0:0]scale=640:360,hflip[video]")), pictureOf("yuv420p"),
            false },
        { "no scaler", vector(input, profileOptions("[0:0]yadif=0[video]")), pictureOf("yuv420p"), false },
        { "a picture that starts after the sound", vector(input, profileOptions()), pictureOf("yuv420p", 500000),
            true },
        { "an output frame rate", vector(input, plus(profileOptions(), { "-r", "25" })), pictureOf("yuv420p"), true },
        { "a trim", vector(withInput({ "-ss", "1", "-t", "1" }), profileOptions()), pictureOf("yuv420p"), false },
        { "a trim of the output", vector(input, plus(profileOptions(), { "-t", "5" })), pictureOf("yuv420p"), false },
        { "a second input", vector(withInput({ "-i", "sound.wav" }), profileOptions()), pictureOf("yuv420p"), false },
        { "a concat list", vector(withInput({ "-f", "concat" }), profileOptions()), pictureOf("yuv420p"), false },
        { "a generated input", vector({ "-f", "lavfi", "-i", "testsrc2" }, profileOptions()), pictureOf("yuv420p"),
            false },
        { "a FIFO or unreadable file", vector(input, profileOptions()), unreadable, false },
        { "4:4:4 pictures", vector(input, profileOptions()), pictureOf("yuv444p"), false },
        { "10-bit pictures", vector(input, profileOptions()), pictureOf("yuv420p10le"), false },
        { "another encoder", vector(input, replaced(profileOptions(), "libx264", "mpeg4")), pictureOf("yuv420p"),
            false },
        { "copied pictures", vector(input, { "-c:v", "copy", "-map", "0:0", "-f", "mp4" }), pictureOf("yuv420p"),
            false },
        { "no graph", vector(input, { "-c:v", "libx264", "-map", "0:0", "-f", "mp4" }), pictureOf("yuv420p"), false },
        { "a chain filter", vector(input, { "-c:v", "libx264", "-vf", "scale=160:90", "-f", "mp4" }),
            pictureOf("yuv420p"), false },
        { "a graph of two chains", vector(input, profileOptions("[0:0]scale=640:360[a];[a]hflip[video]")),
            pictureOf("yuv420p"), false },
        { "a graph that mixes inputs",
            vector(withInput({ "-i", "logo.png" }), profileOptions("[0:0][1:0]overlay[video]")), pictureOf("yuv420p"),
            false },
        { "the first pass of two", vector(input, plus(profileOptions(), { "-pass", "1" })), pictureOf("yuv420p"),
            false },
        { "a snapshot", vector(input, plus(profileOptions(), { "-vframes", "1" })), pictureOf("yuv420p"), false },
        { "two outputs", vector(input, profileOptions(), { "a.mp4", "-map", "0:1", "b.m4a" }), pictureOf("yuv420p"),
            false },
        { "output to a pipe", vector(input, profileOptions(), { "pipe:1" }), pictureOf("yuv420p"), false },
    };
    // EXPECT_EQ lets the loop carry on after a mismatch, so one run reports every wrong row by its
    // name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitArguments(translated(c.vector), kPipe, c.picture, kManyCores).has_value(), c.splits);
    }
}

// Two runs cost more processor time in every case and finish sooner only where the job has cores to spare
// and the encoder gets far fewer pixels than the decoder and the scaler handle.
TEST(EncoderSplit, OnlyAJobWithSpareCoresAndAMuchSmallerOutputSplits)
{
    struct Case {
        const char* name;
        int machineCores;
        const char* threads; // the output's thread count; empty: none given
        int sourceWidth;
        int sourceHeight;
        const char* scale;
        bool splits;
    };
    // The rows hold the limits from both sides. Two cores are refused whether the machine or
    // `-threads` sets them. On size, 1280x720 to 320x180 leaves a sixteenth of the pixels and
    // 1920x1080 to 640x360 a ninth, and both split; 1280x720 to 640x360 leaves a quarter and does
    // not, nor does 1080p to 720p with four ninths, even on eight cores.
    const Case cases[] = {
        { "1080p to 640x360 on every core of eight", 8, "", 1920, 1080, "640:360", true },
        { "1080p to 640x360 on four cores", 8, "4", 1920, 1080, "640:360", true },
        { "720p to 320x180 on four cores", 4, "4", 1280, 720, "320:180", true },
        { "720p to 640x360 on four cores", 4, "4", 1280, 720, "640:360", false },
        { "1080p to 640x360 on two cores chosen", 8, "2", 1920, 1080, "640:360", false },
        { "1080p to 640x360 on a machine of two cores", 2, "4", 1920, 1080, "640:360", false },
        { "1080p to 640x360 on every core of two", 2, "", 1920, 1080, "640:360", false },
        { "1080p to 720p", 8, "", 1920, 1080, "1280:720", false },
        { "720p to 720p", 8, "", 1280, 720, "1280:720", false },
        { "360p up to 720p", 8, "", 640, 360, "1280:720", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = profileOptions(std::string("[0:0]scale=") + c.scale + "[video]");
        // Drops the `-threads 4` that profileOptions ends with, so that a row with an empty count
        // really gives none.
        options.erase(options.end() - 2, options.end());
        if (*c.threads)
            options.insert(options.end(), { "-threads", c.threads });
        // Capturing the row by reference is enough here, as the reader is used only within this
        // pass of the loop.
        const SourcePictureReader picture = [&](const std::string&, int) {
            return std::optional<SourcePicture>({ "yuv420p", c.sourceWidth, c.sourceHeight, 0, kBt709 });
        };
        EXPECT_EQ(
            splitArguments(translated(vector({ "-i", "in.mp4" }, options)), kPipe, picture, c.machineCores).has_value(),
            c.splits);
    }
}

// The decoding run keeps the graph and its thread bounds; the encoding run reads the source first, so that
// its sound, metadata and stream numbers stay as they were, places the pipe's picture where the source's
// began and names its colours as the source's.
TEST(EncoderSplit, EachRunGetsItsShareOfTheArgumentsAndTheThreadBound)
{
    const auto split = splitArguments(
        translated(vector({ "-i", "in.mp4" }, profileOptions())), kPipe, pictureOf("yuv420p", 500000), kManyCores);
    // Must stop the test on failure, because the lines below dereference the optional.
    ASSERT_TRUE(split);
    // The thread count of 4 is expected three times: for the decoder before `-i`, for the filter
    // graph, and for the output. `-progress` is absent, so only the encoding run reports progress.
    const std::vector<std::string> decoder { "/usr/bin/ffmpeg", "-nostats", "-hide_banner", "-y", "-threads", "4", "-i",
        "in.mp4", "-filter_complex_threads", "4", "-filter_complex", "[0:0]scale=640:360[video]", "-threads", "4",
        "-map", "[video]", "-c:v", "rawvideo", "-f", "nut", "-y", kPipe };
    // The source is input 0 and the pipe input 1, so `[video]` turns into `1:0` while the sound
    // keeps `0:1`, and the graph is gone. ffmpeg applies input options to the next `-i`, which is
    // why the offset and colours must stand between the two inputs: earlier they would shift the
    // sound's file, later they would describe the output.
    const std::vector<std::string> encoder { "/usr/bin/ffmpeg", "-progress", "pipe:1", "-nostats", "-hide_banner", "-y",
        "-threads", "4", "-i", "in.mp4", "-itsoffset", "500000us", "-color_range", "tv", "-color_primaries", "bt709",
        "-color_trc", "bt709", "-colorspace", "bt709", "-f", "nut", "-i", kPipe, "-map_chapters", "-1", "-c:v",
        "libx264", "-crf", "22", "-c:a", "aac", "-b:a", "128K", "-map", "1:0", "-map", "0:1", "-sn", "-f", "mp4",
        "-threads", "4", "out.mp4" };
    EXPECT_EQ(split->decoder, decoder);
    EXPECT_EQ(split->encoder, encoder);
}
