#include "koCoreHD/ArgumentTranslator.h"
#include "koCoreHD/ConcatData.h"
#include "koCoreHD/CopiedSoundFrames.h"
#include "koCoreHD/TitleJoin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using KoCoreHD::decodeOutputPath;
using KoCoreHD::Interval;
using KoCoreHD::soundFramesEndToEnd;
using KoCoreHD::SoundGap;
using KoCoreHD::soundGaps;
using KoCoreHD::translateVector;
using KoCoreHD::TranslationContext;
using Args = std::vector<std::string>;

namespace {

// "/v/Movie.mp4" as the command builders encode it.
const std::string MovieHex = "002f0076002f004d006f007600690065002e006d00700034";
const std::string Movie = "/v/Movie.mp4";
const std::string Inter = "/dev/fd/3";
const Args Head = { "-noconfig", "all", "dvd://2", "-dvd-device", "/d" };

TranslationContext context()
{
    TranslationContext result;
    result.audioIds = { 128, 129 };
    result.subtitleIds = { 32 };
    result.charset = "UTF-8";
    result.intermediate = Inter;
    return result;
}

// A PAL title trimmed from 19.9 s, which a read starts at the unit whose first picture lies at 19.52 s, its sound
// 0.485 s before that: the unit's byte as a read of the disc counts it, and its sector in the cells as they play.
TranslationContext landedContext()
{
    TranslationContext result = context();
    result.titleRate = "25";
    result.landing = KoCoreHD::TitleLanding { 811008, 19.52, 19.035, 2, 396 };
    return result;
}

// An 8 s PAL title that opens with a still picture's frame under 1 s of sound, held by a player for that second
// and a still time of 2 s.
TranslationContext heldStillContext()
{
    TranslationContext result = context();
    result.titleRate = "25";
    result.soundPieces = { { 0, 1 }, { 0.04, 8 } };
    result.pictureHolds = { { 0.04, 3.018 } };
    result.pictureEnd = 8.04;
    return result;
}

Args operator+(Args left, const Args& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

struct Case {
    const char* rule;
    Args vector; // after "Mencoder"
    Args mencoder; // after Head, unless the vector has no disc
    Args ffmpeg;
};

} // namespace

TEST(KoCoreArgumentTranslator, RewritesEachRuleForDebiansPrograms)
{
    const Args disc = { "dvdnav://2", "-dvd-device", "/d" };
    const Case cases[] = {
        { "navigation, cache and the disc's interleaving",
            disc + Args { "-cache", "8192", "-ovc", "copy", "-o", MovieHex },
            { "-nocache", "-ovc", "copy", "-ni", "-o", Movie }, {} },
        { "safe mode keeps dvd:// and adds -ni", { "dvd://2", "-dvd-device", "/d", "-nocache", "-o", MovieHex },
            { "-nocache", "-ni", "-ss", "0.001", "-o", Movie }, {} },
        { "list positions become stream ids", disc + Args { "-aid", "1", "-sid", "0", "-o", MovieHex },
            { "-aid", "129", "-sid", "32", "-ni", "-ss", "0.001", "-o", Movie }, {} },
        { "a frame rate of fixpts is named", disc + Args { "-vf", "scale=1280:-2,harddup,fixpts=25", "-o", "null" },
            { "-vf", "scale=1280:-2,harddup,fixpts=fps=25", "-ni", "-ss", "0.001", "-o", "/dev/null" }, {} },
        { "a bare fixpts stays", disc + Args { "-vf", "harddup,fixpts", "-o", "null" },
            { "-vf", "harddup,fixpts", "-ni", "-ss", "0.001", "-o", "/dev/null" }, {} },
        { "FLV motion flags become encoder flags",
            disc
                + Args { "-ovc", "lavc", "-lavcopts", "vcodec=flv:vbitrate=800:mv0:trell:v4mv:cbp:last_pred=3", "-o",
                    "null" },
            { "-ovc", "lavc", "-lavcopts", "vcodec=flv:vbitrate=800:trell:v4mv:last_pred=3:o=mpv_flags=+mv0+cbp_rd",
                "-ni", "-ss", "0.001", "-o", "/dev/null" },
            {} },
        { "the DVD MPEG writer is lavf's",
            disc + Args { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-o", MovieHex },
            { "-of", "lavf", "-lavfopts", "format=dvd", "-ni", "-ss", "0.001", "-o", Movie }, {} },
        { "an x264 pass mark joins its options",
            disc
                + Args { "-ovc", "x264", "-x264encopts", "crf=22", "-o", "null", "-lavcopts", "vpass=1", "-passlogfile",
                    "/p.log" },
            { "-ovc", "x264", "-x264encopts", "crf=22:pass=1", "-passlogfile", "/p.log", "-ni", "-ss", "0.001", "-o",
                "/dev/null" },
            {} },
        { "an Xvid pass mark joins its options",
            disc + Args { "-ovc", "xvid", "-xvidencopts", "bitrate=900", "-lavcopts", "vpass=2", "-o", MovieHex },
            { "-ovc", "xvid", "-xvidencopts", "bitrate=900:pass=2", "-ni", "-ss", "0.001", "-o", Movie }, {} },
        { "MP2 goes to twolame",
            disc + Args { "-oac", "lavc", "-lavcopts", "acodec=mp2:abitrate=224", "-ovc", "copy", "-o", MovieHex },
            { "-oac", "twolame", "-twolameopts", "br=224", "-ovc", "copy", "-ni", "-o", Movie }, {} },
        { "MP2 without a bit rate goes to twolame, the container where it was named",
            disc + Args { "-oac", "lavc", "-lavcopts", "acodec=mp2", "-ovc", "copy", "-of", "avi", "-o", MovieHex },
            { "-oac", "twolame", "-ovc", "copy", "-of", "avi", "-ni", "-o", Movie }, {} },
        { "AAC from faac is ffmpeg's second stage",
            disc
                + Args { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "faac", "-faacopts",
                    "br=128:mpeg=4:object=2:raw", "-ovc", "x264", "-x264encopts", "crf=22", "-o", MovieHex },
            { "-of", "lavf", "-lavfopts", "format=matroska", "-oac", "pcm", "-ovc", "x264", "-x264encopts",
                "crf=22:global_header", "-ni", "-ss", "0.001", "-o", Inter },
            { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-c:v", "copy", "-map", "0:a:0?", "-c:a",
                "aac", "-b:a", "128k", "-f", "mp4", Movie } },
        { "x264 into the Matroska intermediate puts its headers up front, once",
            disc
                + Args { "-of", "lavf", "-lavfopts", "format=mpegts", "-oac", "faac", "-faacopts", "br=96", "-ovc",
                    "x264", "-x264encopts", "global_header:crf=22", "-o", MovieHex },
            { "-of", "lavf", "-lavfopts", "format=matroska", "-oac", "pcm", "-ovc", "x264", "-x264encopts",
                "global_header:crf=22", "-ni", "-ss", "0.001", "-o", Inter },
            { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-c:v", "copy", "-map", "0:a:0?", "-c:a",
                "aac", "-b:a", "96k", "-f", "mpegts", Movie } },
        { "a pass mark on a dropped audio -lavcopts moves to the video's",
            disc
                + Args { "-of", "avi", "-ffourcc", "DX50", "-oac", "lavc", "-lavcopts", "acodec=ac3_fixed:abitrate=192",
                    "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4:vbitrate=900", "-lavcopts", "vpass=2", "-o", MovieHex },
            { "-of", "lavf", "-lavfopts", "format=matroska", "-oac", "pcm", "-lavcopts",
                "vcodec=mpeg4:vbitrate=900:vpass=2", "-ovc", "lavc", "-ni", "-ss", "0.001", "-o", Inter },
            { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-c:v", "copy", "-tag:v", "DX50",
                "-bsf:v", "setts=ts=PTS", "-avoid_negative_ts", "disabled", "-map", "0:a:0?", "-af",
                "atrim=start=0.005,asetpts=PTS-STARTPTS", "-c:a", "ac3", "-b:a", "192k", "-f", "avi", Movie } },
        { "audio only WMA is raw PCM first",
            disc
                + Args { "-srate", "44100", "-of", "rawaudio", "-oac", "lavc", "-lavcopts",
                    "aglobal=1:acodec=wmav2:abitrate=128", "-ovc", "frameno", "-o", MovieHex },
            { "-srate", "44100", "-of", "rawaudio", "-oac", "pcm", "-ovc", "frameno", "-ni", "-ss", "0.001", "-o",
                Inter },
            { "-hide_banner", "-nostdin", "-y", "-f", "s16le", "-ar", "44100", "-ac", "2", "-i", Inter, "-map",
                "0:a:0?", "-c:a", "wmav2", "-b:a", "128k", "-f", "asf", Movie } },
        { "the first pass of a two-stage key writes nothing to convert",
            disc
                + Args { "-oac", "faac", "-faacopts", "br=128", "-ovc", "x264", "-x264encopts", "crf=22", "-o",
                    "null" },
            { "-oac", "pcm", "-ovc", "x264", "-x264encopts", "crf=22", "-ni", "-ss", "0.001", "-o", "/dev/null" }, {} },
        { "a first pass into MP4 writes its PCM sound as Matroska, which takes it",
            disc
                + Args { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "faac", "-ovc", "x264", "-x264encopts",
                    "crf=22", "-o", "null" },
            { "-of", "lavf", "-lavfopts", "format=matroska", "-oac", "pcm", "-ovc", "x264", "-x264encopts",
                "crf=22:global_header", "-ni", "-ss", "0.001", "-o", "/dev/null" },
            {} },
        { "ANSI subtitles are in the detected character set", disc + Args { "-subcp", "ansi", "-o", MovieHex },
            { "-subcp", "UTF-8", "-ni", "-ss", "0.001", "-o", Movie }, {} },
        { "a subtitle font file is drawn with fontconfig off",
            disc + Args { "-font", "/p/Fonts/a b.ttf", "-spualign", "0", "-o", MovieHex },
            { "-nofontconfig", "-font", "/p/Fonts/a b.ttf", "-spualign", "0", "-ni", "-ss", "0.001", "-o", Movie },
            {} },
        { "no font file leaves fontconfig's default", disc + Args { "-font", "", "-o", MovieHex },
            { "-font", "", "-ni", "-ss", "0.001", "-o", Movie }, {} },
    };
    for (const Case& c : cases) {
        const auto run = translateVector(Args { "Mencoder" } + c.vector, context());
        EXPECT_TRUE(run.error.empty()) << c.rule << ": " << run.error;
        // The copy of the stream is the disc reader's, which takes the disc and the title alone.
        EXPECT_EQ(run.firstStage, (run.firstProgram == "mencoder" ? Head : Args {}) + c.mencoder) << c.rule;
        EXPECT_EQ(run.secondStage, c.ffmpeg) << c.rule;
    }
}

TEST(KoCoreArgumentTranslator, ReadsADiscTitleWholeAtItsShapeAndFrameForFrame)
{
    struct DiscCase {
        const char* rule;
        Args options; // between the disc and the output
        std::string titleAspect;
        std::string titleRate;
        Args added; // after "-ni"
        bool fieldsAsFrames = false;
    };
    const DiscCase cases[] = {
        { "a 16:9 PAL title at its own rate", {}, "16:9", "25",
            { "-ss", "0.001", "-aspect", "16:9", "-ofps", "25", "-mc", "0", "-noskip" } },
        { "a 4:3 PAL title at 25 frames a second", { "-ofps", "25" }, "4:3", "25",
            { "-ss", "0.001", "-aspect", "4:3", "-mc", "0", "-noskip" } },
        { "a trimmed title keeps its seek", { "-ss", "30", "-aspect", "16:9" }, "16:9", "25",
            { "-ofps", "25", "-mc", "0", "-noskip" } },
        { "no sync correction asked: mencoder skips no frame either", { "-mc", "0" }, "", "25",
            { "-ss", "0.001", "-ofps", "25", "-noskip" } },
        { "a new rate repeats pictures by the title's frame times alone", { "-ofps", "30000/1001" }, "16:9", "25",
            { "-ss", "0.001", "-aspect", "16:9", "-mc", "0" } },
        { "an NTSC title at its own rate", {}, "16:9", "30000/1001",
            { "-ss", "0.001", "-aspect", "16:9", "-ofps", "30000/1001", "-mc", "0", "-noskip" } },
        { "an NTSC title at 29.97 frames a second", { "-ofps", "30000/1001" }, "4:3", "30000/1001",
            { "-ss", "0.001", "-aspect", "4:3", "-mc", "0", "-noskip" } },
        { "an NTSC title at 25 frames a second", { "-ofps", "25" }, "4:3", "30000/1001",
            { "-ss", "0.001", "-aspect", "4:3", "-mc", "0" } },
        { "an NTSC film at its own rate, named since mencoder starts it at 29.97", {}, "16:9", "24000/1001",
            { "-ss", "0.001", "-aspect", "16:9", "-ofps", "24000/1001", "-mc", "0", "-noskip" } },
        { "an NTSC film at 29.97 frames a second keeps mencoder's repeats, each picture timed by its fields",
            { "-ofps", "30000/1001" }, "16:9", "24000/1001",
            { "-ss", "0.001", "-aspect", "16:9", "-mc", "0", "-fps", "30000/1001" } },
        { "so it is at 29.97 as the settings window names it", { "-ofps", "29.97" }, "16:9", "24000/1001",
            { "-ss", "0.001", "-aspect", "16:9", "-mc", "0", "-fps", "30000/1001" } },
        { "an NTSC film at 25 frames a second is timed as film", { "-ofps", "25" }, "16:9", "24000/1001",
            { "-ss", "0.001", "-aspect", "16:9", "-mc", "0" } },
        { "a title mixing film and video reads the film's repeated fields as frames", {}, "16:9", "30000/1001",
            { "-ss", "0.001", "-aspect", "16:9", "-ofps", "30000/1001", "-vf", "softpulldown,kerndeint", "-mc", "0",
                "-noskip" },
            true },
        { "at a new rate it keeps mencoder's repeats, each picture timed by the fields it is shown for",
            { "-ofps", "25" }, "16:9", "30000/1001",
            { "-ss", "0.001", "-aspect", "16:9", "-mc", "0", "-fps", "30000/1001" }, true },
        { "so it is at 23.976 frames a second", { "-ofps", "24000/1001" }, "16:9", "30000/1001",
            { "-ss", "0.001", "-aspect", "16:9", "-mc", "0", "-fps", "30000/1001" }, true },
        { "and its copied picture keeps its flags", { "-ovc", "copy" }, "16:9", "30000/1001",
            { "-aspect", "16:9", "-mc", "0", "-noskip" }, true },
        { "a title of unknown rate keeps mencoder's timing", {}, "", "", { "-ss", "0.001" } },
        { "a copied picture starts unsought", { "-ovc", "copy" }, "16:9", "25",
            { "-aspect", "16:9", "-mc", "0", "-noskip" } },
        { "a film's copied picture keeps the flags that repeat its fields, timed at the film's rate",
            { "-ovc", "copy" }, "16:9", "24000/1001",
            { "-aspect", "16:9", "-ofps", "24000/1001", "-mc", "0", "-noskip" } },
    };
    for (const DiscCase& c : cases) {
        TranslationContext titleContext = context();
        titleContext.titleAspect = c.titleAspect;
        titleContext.titleRate = c.titleRate;
        titleContext.fieldsAsFrames = c.fieldsAsFrames;
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.options + Args { "-o", MovieHex }, titleContext);
        const Args expected = Head + c.options + Args { "-ni" } + c.added + Args { "-o", Movie };
        EXPECT_EQ(run.firstStage, expected) << c.rule;
    }
    // The repeated fields become frames, each made one whole picture, before any other filter reads the picture.
    TranslationContext mixedContext = context();
    mixedContext.titleRate = "30000/1001";
    mixedContext.fieldsAsFrames = true;
    const Args mixed = translateVector(
        { "Mencoder", "dvd://1", "-dvd-device", "/d", "-vf", "scale=320:-2,harddup", "-o", MovieHex }, mixedContext)
                           .firstStage;
    const auto chain = std::find(mixed.begin(), mixed.end(), "-vf");
    ASSERT_NE(chain, mixed.end());
    EXPECT_TRUE(chain[1].starts_with("softpulldown,kerndeint,scale=320:-2")) << chain[1];
    // A file source gets none of it.
    TranslationContext fileContext = context();
    fileContext.titleAspect = "16:9";
    fileContext.titleRate = "25";
    EXPECT_EQ(translateVector({ "Mencoder", "/v/in.vob", "-o", MovieHex }, fileContext).firstStage,
        (Args { "-noconfig", "all", "/v/in.vob", "-o", Movie }));
}

// A subtitle file is drawn at the times of the frames as the title is read, counted at the rate it is read
// from the seek; mencoder's own drawing would time it by the disc's stream clock.
TEST(KoCoreArgumentTranslator, DrawsASubtitleFileAtTheTitlesFrameTimes)
{
    const Args subtitle = { "-sub", "/s.srt", "-subpos", "90" };
    const Args drawn = { "-ass", "-ass-color", "ffffff00", "-ass-force-style", "MarginV=29" };
    struct SubtitleCase {
        const char* rule;
        Args options; // between the disc and the output
        std::string titleRate;
        bool fieldsAsFrames;
        Args added; // after "-ni"
        std::string chain; // the "-vf" value; empty: the options' own
    };
    const SubtitleCase cases[] = {
        { "a bare fixpts counts a PAL title's frames", Args { "-vf", "scale=720:-2,harddup,fixpts" } + subtitle, "25",
            false, Args { "-ss", "0.001", "-ofps", "25", "-mc", "0", "-noskip" } + drawn,
            "scale=720:-2,harddup,fixpts=fps=25" },
        { "a film's frames are counted at the film's rate", Args { "-vf", "harddup,fixpts=30000/1001" } + subtitle,
            "24000/1001", false, Args { "-ss", "0.001", "-ofps", "24000/1001", "-mc", "0", "-noskip" } + drawn,
            "harddup,fixpts=fps=24000/1001" },
        { "a title mixing film and video at the rate of its fields as frames",
            Args { "-vf", "harddup,fixpts" } + subtitle, "30000/1001", true,
            Args { "-ss", "0.001", "-ofps", "30000/1001", "-mc", "0", "-noskip" } + drawn,
            "softpulldown,kerndeint,harddup,fixpts=fps=30000/1001" },
        { "a trimmed title moves its subtitles with the seek",
            Args { "-ss", "30", "-endpos", "5", "-vf", "harddup,fixpts" } + subtitle, "25", false,
            Args { "-ofps", "25", "-mc", "0", "-noskip" } + drawn + Args { "-subdelay", "-30" },
            "harddup,fixpts=fps=25" },
        { "a chain without fixpts gets one", Args { "-sub", "/s.srt" }, "25", false,
            { "-ss", "0.001", "-ofps", "25", "-mc", "0", "-noskip", "-vf", "fixpts=fps=25", "-ass", "-ass-color",
                "ffffff00" },
            "" },
        { "a new rate counts the frames at the title's", Args { "-ofps", "25", "-vf", "harddup,fixpts" } + subtitle,
            "30000/1001", false, Args { "-ss", "0.001", "-mc", "0" } + drawn, "harddup,fixpts=fps=30000/1001" },
        { "a title mixing film and video at a new rate, read by its fields, counts the frames at that rate",
            Args { "-ofps", "25", "-vf", "harddup,fixpts" } + subtitle, "30000/1001", true,
            Args { "-ss", "0.001", "-mc", "0", "-fps", "30000/1001" } + drawn, "harddup,fixpts=fps=25" },
        { "and moves them with its seek", Args { "-ss", "3.2", "-ofps", "25", "-vf", "harddup,fixpts" } + subtitle,
            "30000/1001", true, Args { "-mc", "0", "-fps", "30000/1001" } + drawn + Args { "-subdelay", "-3.2" },
            "harddup,fixpts=fps=25" },
        { "so does a film at 29.97, read by its fields",
            Args { "-ofps", "30000/1001", "-vf", "harddup,fixpts" } + subtitle, "24000/1001", false,
            Args { "-ss", "0.001", "-mc", "0", "-fps", "30000/1001" } + drawn, "harddup,fixpts=fps=30000/1001" },
        { "so does one of unknown rate", Args { "-vf", "harddup,fixpts" } + subtitle, "", false, { "-ss", "0.001" },
            "" },
        { "the disc's own subtitles keep their stream clock, a picture earlier than mencoder draws them",
            { "-vf", "harddup,fixpts", "-sid", "0" }, "25", false,
            { "-ss", "0.001", "-ofps", "25", "-mc", "0", "-noskip", "-subdelay", "-0.040" }, "" },
        { "an NTSC title's by its own picture", { "-vf", "harddup,fixpts", "-sid", "0" }, "30000/1001", false,
            { "-ss", "0.001", "-ofps", "30000/1001", "-mc", "0", "-noskip", "-subdelay", "-0.033" }, "" },
    };
    for (const SubtitleCase& c : cases) {
        TranslationContext titleContext = context();
        titleContext.titleRate = c.titleRate;
        titleContext.fieldsAsFrames = c.fieldsAsFrames;
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.options + Args { "-o", MovieHex }, titleContext);
        Args options = c.options;
        for (size_t i = 0; i < options.size(); ++i) {
            if (options[i] == "-vf" && !c.chain.empty())
                options[i + 1] = c.chain;
            if (options[i] == "-sid")
                options[i + 1] = "32";
        }
        const Args expected = Head + options + Args { "-ni" } + c.added + Args { "-o", Movie };
        EXPECT_EQ(run.firstStage, expected) << c.rule;
    }
}

TEST(KoCoreArgumentTranslator, FitsATitleOfAnotherShapeIntoTheFrameTheVectorNames)
{
    struct ShapeCase {
        const char* rule;
        Args picture; // "-aspect" and "-vf" as the builders write them
        std::string titleAspect;
        Args translated;
    };
    const ShapeCase cases[] = {
        { "a 4:3 title on a 16:9 device", { "-aspect", "16:9", "-vf", "noise,scale=852:-2,harddup,fixpts" }, "4:3",
            { "-aspect", "4:3", "-vf", "noise,dsize=852:480:0:2,scale=0:0,harddup,fixpts" } },
        { "a 16:9 title on a 4:3 device", { "-aspect", "4:3", "-vf", "noise,scale=640:-2,harddup,fixpts=25" }, "16:9",
            { "-aspect", "16:9", "-vf", "noise,dsize=640:480:0:2,scale=0:0,harddup,fixpts=fps=25" } },
        { "a frame counted from its height", { "-aspect", "4:3", "-vf", "yadif=0,scale=-2:480,harddup,fixpts" }, "16:9",
            { "-aspect", "16:9", "-vf", "yadif=0,dsize=648:480:0:2,scale=0:0,harddup,fixpts" } },
        { "bars fill the expanded frame",
            { "-aspect", "16:9", "-vf", "noise,scale=480:-2,expand=480:272,harddup,fixpts" }, "4:3",
            { "-aspect", "4:3", "-vf", "noise,dsize=480:272:0:2,scale=0:0,expand=480:272,harddup,fixpts" } },
        { "a crop is fitted as it is shown",
            { "-aspect", "16:9", "-vf", "noise,crop=704:400:8:40,scale=-2:480,harddup,fixpts" }, "4:3",
            { "-aspect", "4:3", "-vf", "noise,crop=704:400:8:40,dsize=852:480:0:2,scale=0:0,harddup,fixpts" } },
        { "a crop of a title of the vector's shape is fitted as it is shown",
            { "-aspect", "16:9", "-vf", "noise,crop=704:400:8:88,scale=-2:480,harddup,fixpts" }, "16:9",
            { "-aspect", "16:9", "-vf", "noise,crop=704:400:8:88,dsize=852:480:0:2,scale=0:0,harddup,fixpts" } },
        { "a scale to both sides keeps them",
            { "-aspect", "16:9", "-vf", "noise,crop=704:400:8:40,scale=704:400,harddup" }, "4:3",
            { "-aspect", "4:3", "-vf", "noise,crop=704:400:8:40,scale=704:400,harddup" } },
        { "a title of the vector's shape is left as it is", { "-aspect", "16:9", "-vf", "noise,scale=852:-2,harddup" },
            "16:9", { "-aspect", "16:9", "-vf", "noise,scale=852:-2,harddup" } },
        { "a title of unknown shape is left as it is", { "-aspect", "16:9", "-vf", "noise,scale=852:-2,harddup" }, "",
            { "-aspect", "16:9", "-vf", "noise,scale=852:-2,harddup" } },
    };
    for (const ShapeCase& c : cases) {
        TranslationContext titleContext = context();
        titleContext.titleAspect = c.titleAspect;
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.picture + Args { "-o", MovieHex }, titleContext);
        const Args expected = Head + c.translated + Args { "-ni", "-ss", "0.001", "-o", Movie };
        EXPECT_EQ(run.firstStage, expected) << c.rule;
    }
    // A vector that names no frame shape gets the title's, and a crop is still fitted.
    TranslationContext wideTitle = context();
    wideTitle.titleAspect = "16:9";
    const Args expected = Head
        + Args { "-vf", "noise,crop=500:400:110:88,dsize=608:480:0:2,scale=0:0,harddup", "-ni", "-ss", "0.001",
              "-aspect", "16:9", "-o", Movie };
    EXPECT_EQ(translateVector(Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d", "-vf",
                                  "noise,crop=500:400:110:88,scale=-2:480,harddup", "-o", MovieHex },
                  wideTitle)
                  .firstStage,
        expected);
    // A file keeps the vector's shape: nothing tells the engine module what it holds.
    TranslationContext fileContext = context();
    fileContext.titleAspect = "4:3";
    EXPECT_EQ(translateVector(
                  { "Mencoder", "/v/in.vob", "-aspect", "16:9", "-vf", "scale=852:-2", "-o", MovieHex }, fileContext)
                  .firstStage,
        (Args { "-noconfig", "all", "/v/in.vob", "-aspect", "16:9", "-vf", "scale=852:-2", "-o", Movie }));
}

TEST(KoCoreArgumentTranslator, DecodesTheOutputPathAndRefusesWhatCannotRun)
{
    EXPECT_EQ(decodeOutputPath("002f00e9d83dde00"), "/\xC3\xA9\xF0\x9F\x98\x80"); // "/é" and an emoji
    EXPECT_EQ(decodeOutputPath("/plain/path.mp4"), "/plain/path.mp4");
    EXPECT_EQ(decodeOutputPath("d800"), "\xEF\xBF\xBD"); // a lone surrogate

    const Args disc = { "Mencoder", "dvdnav://2", "-dvd-device", "/d" };
    EXPECT_FALSE(translateVector(disc + Args { "-aid", "2", "-o", "null" }, context()).error.empty());
    EXPECT_FALSE(translateVector(disc + Args { "-sid", "x", "-o", "null" }, context()).error.empty());
    EXPECT_FALSE(translateVector(disc, context()).error.empty());
    EXPECT_FALSE(translateVector({}, context()).error.empty());
}

// mencoder's writer would time every copied picture of a title mixing film and video at one rate, and the
// copied sound of any title late and cut apart; the disc reader copies the title's stream, whose pictures and
// sound keep their own times, and ffmpeg writes it in DVD layout, cutting a trim from it.
TEST(KoCoreArgumentTranslator, CopiesATitleIntoDvdLayoutAsItsStreamIs)
{
    const Args copy = { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "copy" };
    const Args dump = { "/d", "2", "--stream", Inter };
    struct DumpCase {
        const char* rule;
        Args options; // after the disc, before the output
        Args sound; // ffmpeg's map of the sound
        Args trim = {}; // ffmpeg's, after the map
    };
    const DumpCase cases[] = {
        { "the main-title backup", copy + Args { "-aid", "0", "-cache", "8192" }, { "-map", "0:i:128" } },
        { "a trim", copy + Args { "-ss", "30", "-aid", "1", "-endpos", "10" }, { "-map", "0:i:129" },
            { "-ss", "30", "-t", "10" } },
        { "a trim from the start", copy + Args { "-ss", "0", "-endpos", "10" }, { "-map", "0:a:0?" }, { "-t", "10" } },
        { "MPEG audio is named by its stream's start code", copy + Args { "-aid", "2" }, { "-map", "0:i:450" } },
        { "no sound chosen: the first", copy, { "-map", "0:a:0?" } },
        { "no sound", copy + Args { "-nosound" }, {} },
    };
    TranslationContext mixedContext = context();
    mixedContext.audioIds = { 128, 129, 2 };
    mixedContext.titleRate = "30000/1001";
    mixedContext.fieldsAsFrames = true;
    for (const DumpCase& c : cases) {
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.options + Args { "-o", MovieHex }, mixedContext);
        EXPECT_EQ(run.firstProgram, "velt-disc-reader") << c.rule;
        EXPECT_EQ(run.firstStage, dump) << c.rule;
        const Args ffmpeg = Args { "-hide_banner", "-nostdin", "-y", "-f", "mpeg", "-i", Inter, "-map", "0:v:0" }
            + c.sound + c.trim + Args { "-c", "copy", "-f", "dvd", Movie };
        EXPECT_EQ(run.secondStage, ffmpeg) << c.rule;
        EXPECT_EQ(run.output, Movie) << c.rule;
    }
    // So is a film or a video title; a title copied into another layout, or a new picture, stays with mencoder.
    TranslationContext filmContext = mixedContext;
    filmContext.titleRate = "24000/1001";
    filmContext.fieldsAsFrames = false;
    TranslationContext palContext = context();
    palContext.titleRate = "25";
    const Args mp4 = { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "copy", "-ovc", "copy" };
    const Args newPicture = { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "lavc" };
    const std::tuple<Args, TranslationContext, const char*> others[]
        = { { copy, filmContext, "velt-disc-reader" }, { copy, palContext, "velt-disc-reader" },
              { mp4, mixedContext, "mencoder" }, { newPicture, palContext, "mencoder" } };
    for (const auto& [options, titleContext, program] : others) {
        const Args vector = Args { "Mencoder", "dvd://2", "-dvd-device", "/d" } + options + Args { "-o", MovieHex };
        EXPECT_EQ(translateVector(vector, titleContext).firstProgram, program);
    }
}

namespace {

// A trim of title 2 copied by the disc reader and ffmpeg: the vector's, and ffmpeg's cut of the copy.
struct CopyCut {
    const char* rule;
    Args trim;
    Args cut;
};

// Each trim of a vector of title 2 by `copy` is copied by the disc reader and ffmpeg, which keeps the picture and the
// sound that `map` names and cuts them as the case says.
void expectCopyCuts(
    const Args& copy, const TranslationContext& context, const std::string& map, const std::vector<CopyCut>& cases)
{
    for (const CopyCut& c : cases) {
        SCOPED_TRACE(c.rule);
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + copy + c.trim + Args { "-o", MovieHex }, context);
        EXPECT_EQ(run.firstProgram, "velt-disc-reader");
        const Args ffmpeg
            = Args { "-hide_banner", "-nostdin", "-y", "-f", "mpeg", "-i", Inter, "-map", "0:v:0", "-map", map } + c.cut
            + Args { "-c", "copy", "-f", "dvd", Movie };
        EXPECT_EQ(run.secondStage, ffmpeg);
    }
}

} // namespace

// The disc reader's copy holds each still as a player does, so that its timeline runs later than the title's as
// mencoder reads it by each hold before: a trim given on the title is cut where it lies on the copy, and as much
// longer as the stills it holds.
TEST(KoCoreArgumentTranslator, CutsATrimOfATitleCopyWhereItLiesBehindTheStillsTheCopyHolds)
{
    const Args copy = { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "copy", "-aid", "0" };
    // The still title's first frame held to 3.018 s, and a second still at 4 s held 1.978 s.
    TranslationContext stills = heldStillContext();
    stills.pictureHolds.push_back({ 4.04, 6.018 });
    expectCopyCuts(copy, stills, "0:i:128",
        {
            { "the whole title", {}, {} },
            { "from the start across the first", { "-endpos", "3" }, { "-t", "5.978" } },
            { "from the start across both", { "-endpos", "6" }, { "-t", "10.956" } },
            { "from between them across the second", { "-ss", "2", "-endpos", "5" },
                { "-ss", "4.978", "-t", "6.978" } },
            { "after both", { "-ss", "7", "-endpos", "1" }, { "-ss", "11.956", "-t", "1" } },
            { "in a time not in seconds", { "-ss", "00:00:02", "-endpos", "5" }, { "-ss", "00:00:02", "-t", "5" } },
        });
}

// ffmpeg counts a trim of the copy from the earliest packet it keeps, a chosen sound that starts before the title's
// first picture: a trim given on the title is cut where it lies on the copy, and one from the title's start keeps
// that sound and reaches as far on the title.
TEST(KoCoreArgumentTranslator, CutsATrimOfATitleCopyFromItsFirstPictureWhereItsSoundStartsBefore)
{
    const Args copy = { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "copy", "-aid", "1" };
    TranslationContext early = context();
    early.titleRate = "25";
    early.soundLead = 0.2;
    expectCopyCuts(copy, early, "0:i:129",
        {
            { "the whole title", {}, {} },
            { "from the start", { "-endpos", "6" }, { "-t", "6.200" } },
            { "from inside", { "-ss", "30", "-endpos", "6" }, { "-ss", "30.200", "-t", "6" } },
            { "in a time not in seconds", { "-ss", "00:00:30", "-endpos", "6" }, { "-ss", "00:00:30", "-t", "6" } },
        });
}

// Converted titles joined into one file, as the join vectors of the disc profiles name them, are joined by
// ffmpeg's concat reader, each file's picture and sound where the file holds them; what it cannot write, a new
// picture, one file or a first pass stay with mencoder.
TEST(KoCoreArgumentTranslator, JoinsConvertedTitlesWithTheirOwnTimingThroughTheConcatReader)
{
    const Args files = { "/w/Title1.mp4", "/w/Title2.mp4" };
    // The list of files, base64 as the data protocol takes it.
    const std::string list = "data:text/plain;base64,"
                             "ZmlsZSAnZmlsZTovdy9UaXRsZTEubXA0JwpmaWxlICdmaWxlOi93L1RpdGxlMi5tcDQnCg==";
    const Args head = { "-hide_banner", "-nostdin", "-y", "-f", "concat", "-safe", "0", "-protocol_whitelist",
        "file,data", "-i", list, "-map", "0:v:0", "-map", "0:a:0?", "-c:v", "copy" };
    struct JoinCase {
        const char* profile;
        Args options; // after the files, before the output
        Args tail; // ffmpeg's after the picture's copy, before the output
    };
    const JoinCase cases[] = {
        { "H.264, AAC from faac",
            { "-of", "lavf", "-lavfopts", "format=mp4", "-srate", "48000", "-channels", "2", "-oac", "faac",
                "-faacopts", "br=128:mpeg=4:object=2:raw", "-ovc", "copy" },
            { "-c:a", "aac", "-b:a", "128k", "-f", "mp4" } },
        { "MPEG-4, AAC from lavc",
            { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "lavc", "-lavcopts", "aglobal=1:acodec=libfaac", "-ovc",
                "copy" },
            { "-c:a", "aac", "-f", "mp4" } },
        { "MPEG-2 in DVD layout, sound copied",
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-srate", "48000", "-channels", "2", "-oac", "copy",
                "-ovc", "copy" },
            { "-c:a", "copy", "-f", "dvd" } },
        { "AVI with its four-character code", { "-of", "avi", "-ffourcc", "DX50", "-oac", "copy", "-ovc", "copy" },
            { "-tag:v", "DX50", "-c:a", "copy", "-f", "avi" } },
        { "MP3 from lame", { "-of", "avi", "-oac", "mp3lame", "-lameopts", "cbr:br=160", "-ovc", "copy" },
            { "-c:a", "libmp3lame", "-b:a", "160k", "-f", "avi" } },
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.profile);
        const auto run = translateVector(
            Args { "Mencoder" } + files + c.options + Args { "-o", MovieHex, "-cache", "8192" }, context());
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(run.firstProgram, "ffmpeg");
        EXPECT_EQ(run.firstStage, head + c.tail + Args { Movie });
        EXPECT_EQ(run.secondStage, Args());
        EXPECT_EQ(run.output, Movie);
    }
    const Args copy = { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "copy" };
    const Args others[] = {
        Args { "/w/Title1.mp4" } + copy + Args { "-o", MovieHex },
        files + Args { "-of", "avi", "-oac", "copy", "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4", "-o", MovieHex },
        files + copy + Args { "-o", "null" },
    };
    for (const Args& other : others)
        EXPECT_EQ(translateVector(Args { "Mencoder" } + other, context()).firstProgram, "mencoder");
    // A quote in a path ends no entry of the list.
    EXPECT_EQ(
        KoCoreHD::concatList({ "/w/It's.mpg", "/w/b.mpg" }), "file 'file:/w/It'\\''s.mpg'\nfile 'file:/w/b.mpg'\n");
}

// mencoder writes a title's sound from the output's start piece after piece wherever it lies: where the title
// holds it after its picture, the run puts that silence back. ffmpeg puts it in where it encodes the sound, and
// encodes a sound mencoder would encode itself, whose only means keeps the sound's length and loses its end; a
// sound copied beside a new picture is copied by ffmpeg, its packets moved behind the silence, or encoded again
// where its container cannot move it; a copied one beside a copied picture keeps its place in a copy of the
// title's stream.
TEST(KoCoreArgumentTranslator, PutsTheSilenceOfTheTitleIntoASoundItHoldsAfterItsPicture)
{
    const Args aac
        = { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "faac", "-faacopts", "br=128", "-ovc", "lavc" };
    const Args intermediate = { "-of", "lavf", "-lavfopts", "format=matroska" };
    const Args aacFirstStage = intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-ni", "-ss", "0.001" };
    const auto secondStage = [](const Args& soundFilters, const Args& encoder, const std::string& container) {
        return Args { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-c:v", "copy" }
        + (container == "avi" ? Args { "-bsf:v", "setts=ts=PTS", "-avoid_negative_ts", "disabled" } : Args {})
            + Args { "-map", "0:a:0?" } + soundFilters + encoder + Args { "-f", container, Movie };
    };
    const auto aacSecondStage = [&](const Args& soundFilters) {
        return secondStage(soundFilters, { "-c:a", "aac", "-b:a", "128k" }, "mp4");
    };
    const std::vector<Interval> late = { { 0.295, 4 } };
    // A still picture's frame with 0.128 s of sound, then a cell whose sound starts 0.2 s after its picture.
    const std::vector<Interval> afterStill = { { 0, 0.128 }, { 0.24, 8.2 } };
    // A still picture's frame with 1 s of sound, then the feature from the still's frame on.
    const std::vector<Interval> outlasting = { { 0, 1 }, { 0.04, 8 } };
    const std::string stillFilters = "asplit=2[s0][s1];[s0]atrim=end=0.128[p0];[s1]atrim=start=0.128,"
                                     "asetpts=PTS-STARTPTS,adelay=delays=111:all=1[p1];[p0][p1]concat=n=2:v=0:a=1";
    struct LateCase {
        const char* rule;
        std::vector<Interval> pieces;
        Args options; // between the disc and the output
        Args mencoder; // after Head and before the output
        Args ffmpeg;
    };
    const LateCase cases[] = {
        { "ffmpeg puts the silence before the sound it encodes, less the seek to the title's start", late, aac,
            aacFirstStage + Args { "-o", Inter }, aacSecondStage({ "-af", "adelay=delays=294:all=1" }) },
        { "and ends the sound with the picture of a run that ends after a length", late, aac + Args { "-endpos", "2" },
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-endpos", "2", "-ni", "-ss", "0.001", "-o", Inter },
            aacSecondStage({ "-af", "adelay=delays=294:all=1,atrim=end=2" }) },
        { "and puts silence between the pieces the title holds apart", afterStill, aac,
            aacFirstStage + Args { "-o", Inter }, aacSecondStage({ "-af", stillFilters }) },
        { "a sound mencoder would encode itself is encoded by ffmpeg's encoder of its kind, an MP3 in AVI starting "
          "earlier by its encoder's lead-in",
            late,
            { "-of", "avi", "-af", "volnorm=1", "-oac", "mp3lame", "-lameopts", "mode=0:cbr:br=128", "-ovc", "lavc" },
            intermediate
                + Args { "-af", "volnorm=1", "-oac", "pcm", "-lameopts", "mode=0:cbr:br=128", "-ovc", "lavc", "-ni",
                    "-ss", "0.001", "-o", Inter },
            secondStage({ "-af", "adelay=delays=271:all=1" }, { "-c:a", "libmp3lame", "-b:a", "128k" }, "avi") },
        { "as is MP2 in DVD layout", afterStill,
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "lavc", "-lavcopts", "acodec=mp2:abitrate=128",
                "-ovc", "lavc" },
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-ni", "-ss", "0.001", "-o", Inter },
            secondStage({ "-af", stillFilters }, { "-c:a", "mp2", "-b:a", "128k" }, "dvd") },
        { "a sound copied beside a new picture is moved behind its silence in MPEG clock ticks", afterStill,
            { "-of", "lavf", "-lavfopts", "format=mpegts", "-oac", "copy", "-ovc", "lavc", "-endpos", "5" },
            intermediate + Args { "-oac", "copy", "-ovc", "lavc", "-endpos", "5", "-ni", "-ss", "0.001", "-o", Inter },
            secondStage(
                { "-bsf:a", soundFramesEndToEnd() + ",setts=ts=TS+gte(TS\\,11520)*9990,noise=drop=gte(pts\\,450000)" },
                { "-c:a", "copy" }, "mpegts") },
        { "and where a still's sound outlasts its frame, the packets of its end are left out", outlasting,
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "lavc" },
            intermediate + Args { "-oac", "copy", "-ovc", "lavc", "-ni", "-ss", "0.001", "-o", Inter },
            secondStage({ "-bsf:a",
                            soundFramesEndToEnd()
                                + ",noise=drop=gte(pts\\,3510)*lt(pts\\,90000),setts=ts=TS+gte(TS\\,3510)*-86490" },
                { "-c:a", "copy" }, "dvd") },
        { "a run from the title's start that ends after a length reads on by that sound, its copy encoded again",
            outlasting,
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "lavc", "-endpos", "5" },
            intermediate
                + Args { "-oac", "pcm", "-ovc", "lavc", "-endpos", "5.961", "-ni", "-ss", "0.001", "-o", Inter },
            secondStage({ "-af",
                            "asplit=2[s0][s1];[s0]atrim=end=0.039[p0];[s1]atrim=start=1.000,asetpts=PTS-STARTPTS[p1];"
                            "[p0][p1]concat=n=2:v=0:a=1,atrim=end=5",
                            "-t", "5" },
                { "-c:a", "ac3" }, "dvd") },
        { "which an encoded sound leaves out too", outlasting, aac, aacFirstStage + Args { "-o", Inter },
            aacSecondStage({ "-af",
                "asplit=2[s0][s1];[s0]atrim=end=0.039[p0];[s1]atrim=start=1.000,asetpts=PTS-STARTPTS[p1];"
                "[p0][p1]concat=n=2:v=0:a=1" }) },
        { "a sound copied into DVD layout beside a new picture is copied by ffmpeg, silence or none, each frame "
          "stamped where the one before ends",
            {}, { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "lavc" },
            intermediate + Args { "-oac", "copy", "-ovc", "lavc", "-ni", "-ss", "0.001", "-o", Inter },
            secondStage({ "-bsf:a", soundFramesEndToEnd() }, { "-c:a", "copy" }, "dvd") },
        { "and so is one into an MPEG transport stream, whose writer would keep mencoder's stamps", {},
            { "-of", "lavf", "-lavfopts", "format=mpegts", "-oac", "copy", "-ovc", "lavc" },
            intermediate + Args { "-oac", "copy", "-ovc", "lavc", "-ni", "-ss", "0.001", "-o", Inter },
            secondStage({ "-bsf:a", soundFramesEndToEnd() }, { "-c:a", "copy" }, "mpegts") },
        { "where its container cannot move it, it is encoded again as the disc's own kind, less the block AVI cannot "
          "mark that the encoder puts before it",
            late, { "-of", "avi", "-oac", "copy", "-ovc", "lavc" },
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-ni", "-ss", "0.001", "-o", Inter },
            secondStage({ "-af", "adelay=delays=289:all=1" }, { "-c:a", "ac3" }, "avi") },
        { "a sound copied into DVD layout keeps its place in a copy of the title's stream", late,
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "copy", "-aid", "0" },
            { "/d", "2", "--stream", Inter },
            { "-hide_banner", "-nostdin", "-y", "-f", "mpeg", "-i", Inter, "-map", "0:v:0", "-map", "0:i:128", "-c",
                "copy", "-f", "dvd", Movie } },
        { "a sound less than half a frame late stays", { { 0.015, 4 } }, aac, aacFirstStage + Args { "-o", Inter },
            aacSecondStage({}) },
        { "a sound that starts before its picture is cut there", { { -0.205, 8 } }, aac,
            aacFirstStage + Args { "-o", Inter }, aacSecondStage({ "-af", "atrim=start=0.206,asetpts=PTS-STARTPTS" }) },
        { "and its stretches too, where it has gaps", { { -0.2, 1 }, { 2, 8 } }, aac,
            aacFirstStage + Args { "-o", Inter },
            aacSecondStage({ "-af",
                "asplit=2[s0][s1];[s0]atrim=start=0.201:end=1.200,asetpts=PTS-STARTPTS[p0];[s1]atrim=start=1.200,"
                "asetpts=PTS-STARTPTS,adelay=delays=1000:all=1[p1];[p0][p1]concat=n=2:v=0:a=1" }) },
        { "a seek past the sound's start leaves nothing to put before it", late, aac + Args { "-ss", "1" },
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-ss", "1", "-ni", "-o", Inter }, aacSecondStage({}) },
        { "a sound alone has no picture to keep its place against", late,
            { "-of", "rawaudio", "-oac", "mp3lame", "-ovc", "frameno" },
            { "-of", "rawaudio", "-oac", "mp3lame", "-ovc", "frameno", "-ni", "-ss", "0.001", "-o", Movie }, {} },
        { "no sound, nothing to delay", late, { "-nosound", "-ovc", "lavc" },
            { "-nosound", "-ovc", "lavc", "-ni", "-ss", "0.001", "-o", Movie }, {} },
    };
    for (const LateCase& c : cases) {
        TranslationContext titleContext = context();
        titleContext.soundPieces = c.pieces;
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.options + Args { "-o", MovieHex }, titleContext);
        EXPECT_TRUE(run.error.empty()) << c.rule << ": " << run.error;
        // The copy of the stream is the disc reader's, which takes the disc and the title alone.
        EXPECT_EQ(run.firstStage, (run.firstProgram == "mencoder" ? Head : Args {}) + c.mencoder) << c.rule;
        EXPECT_EQ(run.secondStage, c.ffmpeg) << c.rule;
    }
    // A first pass writes no sound to keep.
    TranslationContext lateContext = context();
    lateContext.soundPieces = late;
    const Args firstPass = { "Mencoder", "dvdnav://2", "-dvd-device", "/d", "-oac", "mp3lame", "-o", "null" };
    const Args unchanged = Head + Args { "-oac", "mp3lame", "-ni", "-ss", "0.001", "-o", "/dev/null" };
    EXPECT_EQ(translateVector(firstPass, lateContext).firstStage, unchanged);
}

namespace {

// The sound filters of a run's second stage; none where it has none.
Args soundFilters(const KoCoreHD::TranslatedRun& run)
{
    const auto filters = std::find(run.secondStage.begin(), run.secondStage.end(), "-af");
    return filters == run.secondStage.end() ? Args {} : Args { filters[0], filters[1] };
}

} // namespace

// A title at a new rate: mencoder shows each picture late by the shorter of a picture as it reads the title and a
// frame of the new rate (a title mixing film and video is read by its fields, at the NTSC rate), or, where its
// pictures are all longer than the new rate's frames, within half a frame of a picture less half a frame, so the
// sound waits as long, wherever it is encoded, and with the silence the title holds.
TEST(KoCoreArgumentTranslator, HasTheSoundOfATitleAtANewRateWaitForItsPictures)
{
    const Args aac = { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "faac", "-faacopts", "br=128", "-ovc", "lavc",
        "-vf", "harddup" };
    const Args mp3
        = { "-of", "avi", "-oac", "mp3lame", "-lameopts", "mode=0:cbr:br=128", "-ovc", "lavc", "-vf", "harddup" };
    struct RateCase {
        const char* rule;
        Args options; // between the disc and the output
        bool fieldsAsFrames;
        std::vector<Interval> pieces;
        Args soundFilters; // ffmpeg's; none: no second stage
        const char* titleRate = "30000/1001";
    };
    const RateCase cases[] = {
        { "at 25", aac + Args { "-ofps", "25" }, true, {}, { "-af", "adelay=delays=33:all=1" } },
        { "at 23.976, an MP3 in AVI less its encoder's lead-in, with the silence the title holds",
            mp3 + Args { "-ofps", "24000/1001" }, true, { { 0.295, 9 } }, { "-af", "adelay=delays=304:all=1" } },
        { "which ffmpeg encodes however little that leaves", mp3 + Args { "-ofps", "24000/1001" }, true, {},
            { "-af", "adelay=delays=10:all=1" } },
        { "after the silence the title holds before its sound", aac + Args { "-ofps", "25" }, true, { { 0.295, 9 } },
            { "-af", "adelay=delays=327:all=1" } },
        { "trimmed", aac + Args { "-ofps", "25", "-ss", "2", "-endpos", "4" }, true, {},
            { "-af", "adelay=delays=33:all=1,atrim=end=4" } },
        { "not at the title's own rate, read frame for frame", aac, true, {}, {} },
        { "in safe mode as well, its decoder reading the title frame for frame",
            aac + Args { "-ofps", "25", "-vc", "mpeg12,", "-ac", "a52," }, true, {},
            { "-af", "adelay=delays=33:all=1" } },
        { "on NTSC video, a picture of it", aac + Args { "-ofps", "25" }, false, {},
            { "-af", "adelay=delays=33:all=1" } },
        { "on PAL video at 29.97, a picture less half a frame of that", aac + Args { "-ofps", "30000/1001" }, false, {},
            { "-af", "adelay=delays=23:all=1" }, "25" },
        { "less a whole title's sound before its first picture, however little that leaves",
            aac + Args { "-ofps", "30000/1001" }, false, { { -0.005, 8 } }, { "-af", "adelay=delays=18:all=1" }, "25" },
        { "which a trim's unit lays by its sound's time already",
            aac + Args { "-ofps", "30000/1001", "-ss", "2", "-endpos", "4" }, false, { { -0.005, 8 } },
            { "-af", "adelay=delays=23:all=1,atrim=end=4" }, "25" },
        { "on a film at 25, a frame of that", aac + Args { "-ofps", "25" }, false, {},
            { "-af", "adelay=delays=40:all=1" }, "24000/1001" },
        { "nor on a title whose rate is not known", aac + Args { "-ofps", "25" }, false, {}, {}, "" },
    };
    for (const RateCase& c : cases) {
        TranslationContext titleContext = context();
        titleContext.titleRate = c.titleRate;
        titleContext.fieldsAsFrames = c.fieldsAsFrames;
        titleContext.soundPieces = c.pieces;
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.options + Args { "-o", MovieHex }, titleContext);
        EXPECT_TRUE(run.error.empty()) << c.rule << ": " << run.error;
        EXPECT_EQ(soundFilters(run), c.soundFilters) << c.rule;
    }
    // The sound, later by as much, ends at the title's last picture rather than after it.
    TranslationContext mixedContext = context();
    mixedContext.titleRate = "30000/1001";
    mixedContext.fieldsAsFrames = true;
    mixedContext.pictureEnd = 9.009;
    const Args ffmpeg = translateVector(
        Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + aac + Args { "-ofps", "25", "-o", MovieHex },
        mixedContext)
                            .secondStage;
    const auto end = std::find(ffmpeg.begin(), ffmpeg.end(), "-t");
    ASSERT_NE(end, ffmpeg.end());
    EXPECT_EQ(end[1], "9.008");
    // A copied sound ends there as its filters move it: ffmpeg's "-t" ends a copy by its times before they move
    // it, and would cut a still's sound that outlasts its frame short by as much.
    TranslationContext stillContext = context();
    stillContext.titleRate = "25";
    stillContext.soundPieces = { { 0, 1 }, { 0.04, 8.04 } };
    stillContext.pictureEnd = 8.04;
    const Args copied = translateVector(
        Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d", "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac",
            "copy", "-ovc", "lavc", "-ofps", "30000/1001", "-o", MovieHex },
        stillContext)
                            .secondStage;
    const auto shift = std::find(copied.begin(), copied.end(), "-bsf:a");
    ASSERT_NE(shift, copied.end());
    EXPECT_EQ(shift[1],
        soundFramesEndToEnd()
            + ",noise=drop=gte(pts\\,3510)*lt(pts\\,90000),setts=ts=TS+gte(TS\\,0)*2099+gte(TS\\,3510)*-86490,"
              "noise=drop=gte(pts\\,723510)");
    EXPECT_EQ(std::find(copied.begin(), copied.end(), "-t"), copied.end());
}

// An MP3 encoder starts its sound with a lead-in that AVI has no field to mark: ffmpeg encodes the sound from
// that much later, at the title's rate as at a new one (above), where mencoder would have it heard. Xvid's
// B-frames in AVI hold every picture back a frame behind a placeholder: the sound waits a frame of the output.
TEST(KoCoreArgumentTranslator, KeepsTheSoundOfAnAviWhereItsEncodersPutThePicture)
{
    const Args lame = { "-oac", "mp3lame", "-lameopts", "mode=0:cbr:br=128", "-ovc", "lavc" };
    const Args xvid = { "-of", "avi", "-oac", "mp3lame", "-ovc", "xvid" };
    const struct {
        const char* rule;
        Args options; // between the disc and the output
        Args soundFilters; // ffmpeg's; none: no second stage
    } cases[] = {
        { "at 48 kHz", Args { "-of", "avi", "-srate", "48000" } + lame,
            { "-af", "atrim=start=0.023,asetpts=PTS-STARTPTS" } },
        { "at 44.1 kHz", Args { "-of", "avi", "-srate", "44100" } + lame,
            { "-af", "atrim=start=0.025,asetpts=PTS-STARTPTS" } },
        { "not where the writer marks it", Args { "-of", "lavf", "-lavfopts", "format=mp4" } + lame, {} },
        { "in safe mode as well", Args { "-of", "avi", "-srate", "48000", "-vc", "mpeg12,", "-ac", "a52," } + lame,
            { "-af", "atrim=start=0.023,asetpts=PTS-STARTPTS" } },
        { "Xvid's B-frames by default, less the lead-in", xvid + Args { "-xvidencopts", "bitrate=1500" },
            { "-af", "adelay=delays=17:all=1" } },
        { "without its options", xvid, { "-af", "adelay=delays=17:all=1" } },
        { "a frame of the output's rate", xvid + Args { "-ofps", "30000/1001" }, { "-af", "adelay=delays=34:all=1" } },
        { "none without B-frames", xvid + Args { "-xvidencopts", "bitrate=1500:max_bframes=0" },
            { "-af", "atrim=start=0.023,asetpts=PTS-STARTPTS" } },
    };
    for (const auto& c : cases) {
        TranslationContext titleContext = context();
        titleContext.titleRate = "25";
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.options + Args { "-o", MovieHex }, titleContext);
        EXPECT_TRUE(run.error.empty()) << c.rule << ": " << run.error;
        EXPECT_EQ(soundFilters(run), c.soundFilters) << c.rule;
        EXPECT_EQ(run.secondStage.empty(), c.soundFilters.empty()) << c.rule;
    }
    // A still held 2.978 s moves the title's last picture on, and the waiting sound ends there.
    const TranslationContext held = heldStillContext();
    const Args ffmpeg
        = translateVector(Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + xvid + Args { "-o", MovieHex }, held)
              .secondStage;
    const auto end = std::find(ffmpeg.begin(), ffmpeg.end(), "-t");
    ASSERT_NE(end, ffmpeg.end());
    EXPECT_EQ(end[1], "11.017");
}

// ASF and FLV have no field to mark an MP3 encoder's lead-in either, but ffmpeg's writers start the picture that much
// after the sound where ffmpeg encodes it: the sound is ffmpeg's, from where mencoder puts it, with the silence the
// title holds, at the title's rate as at a new one, in safe mode as well.
TEST(KoCoreArgumentTranslator, HasFfmpegEncodeTheMp3OfAnAsfOrFlv)
{
    const Args lame = { "-oac", "mp3lame", "-lameopts", "mode=0:cbr:br=128", "-ovc", "lavc" };
    const Args asf = Args { "-of", "lavf", "-lavfopts", "format=asf", "-srate", "48000" } + lame;
    const Args flv = { "-of", "lavf", "-lavfopts", "format=flv", "-srate", "44100", "-oac", "mp3lame", "-lameopts",
        "abr:br=96", "-ovc", "lavc" };
    const struct {
        const char* rule;
        Args options; // between the disc and the output
        std::vector<Interval> pieces;
        Args ffmpegSound; // the second stage's sound encoder and writer; none: no second stage
        Args soundFilters; // ffmpeg's
    } cases[] = {
        { "ASF", asf, {}, { "-c:a", "libmp3lame", "-b:a", "128k", "-f", "asf" }, {} },
        { "FLV, its average bit rate as the bit rate", flv, {}, { "-c:a", "libmp3lame", "-b:a", "96k", "-f", "flv" },
            {} },
        { "with the silence the title holds, none cut", asf, { { 0.295, 9 } },
            { "-c:a", "libmp3lame", "-b:a", "128k", "-f", "asf" }, { "-af", "adelay=delays=294:all=1" } },
        { "at a new rate, after the picture's lag", flv + Args { "-ofps", "30000/1001" }, {},
            { "-c:a", "libmp3lame", "-b:a", "96k", "-f", "flv" }, { "-af", "adelay=delays=23:all=1" } },
        { "in safe mode as well", asf + Args { "-vc", "mpeg12,", "-ac", "a52," }, {},
            { "-c:a", "libmp3lame", "-b:a", "128k", "-f", "asf" }, {} },
    };
    for (const auto& c : cases) {
        TranslationContext titleContext = context();
        titleContext.titleRate = "25";
        titleContext.soundPieces = c.pieces;
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.options + Args { "-o", MovieHex }, titleContext);
        EXPECT_TRUE(run.error.empty()) << c.rule << ": " << run.error;
        const auto encoder = std::find(run.secondStage.begin(), run.secondStage.end(), "-c:a");
        EXPECT_EQ(encoder == run.secondStage.end() ? Args {} : Args(encoder, run.secondStage.end() - 1), c.ffmpegSound)
            << c.rule;
        EXPECT_EQ(soundFilters(run), c.soundFilters) << c.rule;
    }
}

// A trim read from the navigation unit that holds its start: mencoder starts at the unit's byte, its picture a
// smeared frame before the unit's and its sound at the unit's first packet, half a second before that.
TEST(KoCoreArgumentTranslator, StartsATrimAtItsUnitAndCutsTheSoundBeforeThePicture)
{
    TranslationContext landed = landedContext();
    const Args aac
        = { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "faac", "-faacopts", "br=128", "-ovc", "lavc" };
    const Args trim = { "-ss", "19.9", "-endpos", "6" };
    // The output starts at 19.48 s of the title and runs to the trim's end; its sound starts 0.445 s before
    // that, and mencoder, which writes as much sound as picture, runs on by as much. An MP4's edit list has players
    // start at the picture shown at the trim, 0.4 s in at 25 a second, a millisecond before its stamp.
    const Args landedTrim = { "-sb", "811008", "-endpos", "6.865" };
    const Args frameForFrame = { "-ni", "-ofps", "25", "-mc", "0", "-noskip" };
    const Args intermediate = { "-of", "lavf", "-lavfopts", "format=matroska" };
    const auto secondStage = [](const Args& soundFilters, const Args& encoder, const std::string& container) {
        return Args { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-c:v", "copy" }
        + (container == "avi" ? Args { "-bsf:v", "setts=ts=PTS", "-avoid_negative_ts", "disabled" } : Args {})
            + Args { "-map", "0:a:0?" } + soundFilters + encoder + Args { "-f", container, Movie };
    };
    const std::string cut = "atrim=start=0.445,asetpts=PTS-STARTPTS,atrim=end=6.420";
    // Where the writer keeps no edit list, ffmpeg leaves the picture out up to the one shown at the trim, and its
    // sound with it, and encodes the picture from mencoder's lossless one; the length counts from that picture.
    const Args lossless = { "-lavcopts", "vcodec=ffvhuff" };
    const auto encodedAtTrim = [](const Args& soundFilters, const Args& encoder, const std::string& container) {
        return Args { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-vf",
            "trim=start=0.399,setpts=PTS-STARTPTS", "-r", "25", "-c:v", "mpeg4", "-g", "250" }
        + (container == "avi" ? Args { "-avoid_negative_ts", "disabled" } : Args {}) + Args { "-map", "0:a:0?" }
        + soundFilters + encoder + Args { "-f", container, Movie };
    };
    const std::string soundAtTrim = ",atrim=start=0.399,asetpts=PTS-STARTPTS";
    // A still picture's frame at 21 s of the title, with 1 s of sound; the title's picture ends at `end`.
    const auto withStill = [&](double end) {
        TranslationContext still = landed;
        still.soundPieces = { { 0, 21 }, { 21, 22 }, { 21.04, 30 } };
        still.pictureEnd = end;
        return still;
    };
    const std::string stillCut = "asplit=2[s0][s1];[s0]atrim=start=0.445:end=2.005,asetpts=PTS-STARTPTS[p0];"
                                 "[s1]atrim=start=2.965,asetpts=PTS-STARTPTS[p1];[p0][p1]concat=n=2:v=0:a=1,"
                                 "atrim=end=6.420";
    // A title that plays 27 s: the trim with the sound's lead ends in its last second.
    TranslationContext endingTitle = landed;
    endingTitle.titleSeconds = 27;
    const auto atRate = [](TranslationContext rated, const std::string& rate) {
        rated.titleRate = rate;
        return rated;
    };
    // A film landing on a picture that shows `fields`.
    const auto filmLanding = [&](int fields) {
        TranslationContext film = atRate(landed, "24000/1001");
        film.landing->pictureFields = fields;
        return film;
    };
    const Args filmAt2997 = { "-ni", "-mc", "0", "-fps", "30000/1001", "-o", Inter };
    const struct {
        const char* rule;
        Args options; // between the disc and the output
        TranslationContext context;
        Args mencoder; // after Head
        Args ffmpeg;
        std::string output = MovieHex;
    } cases[] = {
        { "ffmpeg cuts the sound's lead before the picture", aac + trim, landed,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc" } + landedTrim + frameForFrame + Args { "-o", Inter },
            secondStage({ "-af", cut, "-t", "6.420" }, { "-c:a", "aac", "-b:a", "128k", "-output_ts_offset", "-0.399" },
                "mp4") },
        { "a sound mencoder would encode itself is encoded by ffmpeg to be cut, an MP3 in AVI by its lead-in more",
            Args { "-of", "avi", "-oac", "mp3lame", "-lameopts", "br=128", "-ovc", "lavc" } + trim, landed,
            intermediate + Args { "-oac", "pcm", "-lameopts", "br=128", "-ovc", "lavc" } + lossless + landedTrim
                + frameForFrame + Args { "-o", Inter },
            encodedAtTrim(
                { "-af", "atrim=start=0.468,asetpts=PTS-STARTPTS,atrim=end=6.420" + soundAtTrim, "-t", "6.020" },
                { "-c:a", "libmp3lame", "-b:a", "128k" }, "avi") },
        { "a subtitle file is timed from where mencoder starts",
            Args { "-of", "avi", "-oac", "pcm", "-ovc", "lavc", "-sub", "/s.srt", "-ss", "19.9" }, landed,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc" } + lossless
                + Args { "-sub", "/s.srt", "-sb", "811008" } + frameForFrame
                + Args { "-vf", "fixpts=fps=25", "-ass", "-ass-color", "ffffff00", "-subdelay", "-19.480", "-o",
                    Inter },
            encodedAtTrim(
                { "-af", "atrim=start=0.445,asetpts=PTS-STARTPTS" + soundAtTrim }, { "-c:a", "pcm_s16le" }, "avi") },
        { "a first pass reads the frames its second pass reads", Args { "-oac", "pcm", "-ovc", "lavc" } + trim, landed,
            Args { "-oac", "pcm", "-ovc", "lavc" } + landedTrim + frameForFrame + Args { "-o", "/dev/null" }, {},
            "null" },
        // ffmpeg keeps the statistics of both passes, which leave out the same pictures.
        { "a first pass of two that leaves out the lead is ffmpeg's",
            Args { "-of", "avi", "-oac", "pcm", "-ovc", "lavc", "-lavcopts", "vbitrate=900:vpass=1", "-passlogfile",
                "/p.log" }
                + trim,
            landed,
            Args { "-of", "lavf", "-lavfopts", "format=matroska", "-oac", "pcm", "-ovc", "lavc" } + lossless
                + landedTrim + frameForFrame + Args { "-o", Inter },
            { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-vf",
                "trim=start=0.399,setpts=PTS-STARTPTS", "-r", "25", "-c:v", "mpeg4", "-g", "250", "-b:v", "900k",
                "-pass", "1", "-passlogfile", "/p.log", "-t", "6.020", "-f", "null", "/dev/null" },
            "null" },
        { "and so is its second",
            Args { "-of", "avi", "-oac", "pcm", "-ovc", "lavc", "-lavcopts", "vbitrate=900:vpass=2", "-passlogfile",
                "/p.log" }
                + trim,
            landed,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc" } + lossless + landedTrim + frameForFrame
                + Args { "-o", Inter },
            Args { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-vf",
                "trim=start=0.399,setpts=PTS-STARTPTS", "-r", "25", "-c:v", "mpeg4", "-g", "250", "-b:v", "900k",
                "-pass", "2", "-passlogfile", "/p.log", "-avoid_negative_ts", "disabled", "-map", "0:a:0?", "-af",
                "atrim=start=0.445,asetpts=PTS-STARTPTS,atrim=end=6.420" + soundAtTrim, "-t", "6.020", "-c:a",
                "pcm_s16le", "-f", "avi", Movie } },
        { "where a still's sound outlasts its frame, ffmpeg leaves its end out and mencoder runs on by as much",
            aac + trim, withStill(30),
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008", "-endpos", "7.825" } + frameForFrame
                + Args { "-o", Inter },
            secondStage({ "-af", stillCut, "-t", "6.420" },
                { "-c:a", "aac", "-b:a", "128k", "-output_ts_offset", "-0.399" }, "mp4") },
        { "a first pass alike", Args { "-oac", "pcm", "-ovc", "lavc" } + trim, withStill(30),
            Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008", "-endpos", "7.825" } + frameForFrame
                + Args { "-o", "/dev/null" },
            {}, "null" },
        { "and reads to the title's end, where the trim's end comes less than that before it", aac + trim,
            withStill(26.5),
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008" } + frameForFrame
                + Args { "-o", Inter },
            secondStage({ "-af", stillCut, "-t", "6.420" },
                { "-c:a", "aac", "-b:a", "128k", "-output_ts_offset", "-0.399" }, "mp4") },
        { "a copied sound is encoded again as the disc's own kind to be cut",
            Args { "-of", "lavf", "-lavfopts", "format=mpegts", "-oac", "copy", "-ovc", "lavc" } + trim, landed,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc" } + lossless + landedTrim + frameForFrame
                + Args { "-o", Inter },
            encodedAtTrim({ "-af", cut + soundAtTrim, "-t", "6.020" }, { "-c:a", "ac3" }, "mpegts") },
        { "a copied sound alone stays a copy", Args { "-of", "rawaudio", "-oac", "copy", "-ovc", "frameno" } + trim,
            landed,
            Args { "-of", "rawaudio", "-oac", "copy", "-ovc", "frameno", "-sb", "811008", "-endpos", "6.865" }
                + frameForFrame + Args { "-o", Movie },
            {} },
        { "a sound alone encoded again starts at the trim, its unit's sound before it cut",
            Args { "-of", "rawaudio", "-oac", "mp3lame", "-lameopts", "br=128", "-ovc", "frameno" } + trim, landed,
            Args { "-of", "rawaudio", "-oac", "pcm", "-lameopts", "br=128", "-ovc", "frameno" } + landedTrim
                + frameForFrame + Args { "-o", Inter },
            { "-hide_banner", "-nostdin", "-y", "-f", "s16le", "-ar", "48000", "-ac", "2", "-i", Inter, "-map",
                "0:a:0?", "-af", "atrim=start=0.865,asetpts=PTS-STARTPTS,atrim=end=6.000", "-c:a", "libmp3lame", "-b:a",
                "128k", "-f", "mp3", Movie } },
        { "without a landing mencoder seeks itself", aac + trim,
            [&] {
                TranslationContext unknown = landed;
                unknown.landing.reset();
                return unknown;
            }(),
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc" } + trim + frameForFrame + Args { "-o", Inter },
            secondStage({}, { "-c:a", "aac", "-b:a", "128k" }, "mp4") },
        { "a trim that ends in the title's last second reads to its end", aac + trim, endingTitle,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008" } + frameForFrame
                + Args { "-o", Inter },
            secondStage({ "-af", cut, "-t", "6.420" }, { "-c:a", "aac", "-b:a", "128k", "-output_ts_offset", "-0.399" },
                "mp4") },
        { "and so does its first pass", Args { "-oac", "pcm", "-ovc", "lavc" } + trim, endingTitle,
            Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008" } + frameForFrame + Args { "-o", "/dev/null" }, {},
            "null" },
        // A frame of NTSC video lasts 1001/30000 s, a film's picture 1001/24000 s.
        { "NTSC video starts a frame of its own before its unit", aac + trim, atRate(landed, "30000/1001"),
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008", "-endpos", "6.865" }
                + Args { "-ni", "-ofps", "30000/1001", "-mc", "0", "-noskip", "-o", Inter },
            secondStage({ "-af", "atrim=start=0.452,asetpts=PTS-STARTPTS,atrim=end=6.413", "-t", "6.413" },
                { "-c:a", "aac", "-b:a", "128k", "-output_ts_offset", "-0.399" }, "mp4") },
        { "a film starts a picture of its own before its unit", aac + trim, atRate(landed, "24000/1001"),
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008", "-endpos", "6.865" }
                + Args { "-ni", "-ofps", "24000/1001", "-mc", "0", "-noskip", "-o", Inter },
            secondStage({ "-af", "atrim=start=0.443,asetpts=PTS-STARTPTS,atrim=end=6.422", "-t", "6.422" },
                { "-c:a", "aac", "-b:a", "128k", "-output_ts_offset", "-0.416" }, "mp4") },
        // Read by its fields at 29.97, a film starts as long before its unit as the unit's first picture shows:
        // three fields (1001/20000 s) where it repeats one, two (a frame) where it does not; its sound, which
        // waits a frame of 29.97 more, is cut that much less.
        { "a film at 29.97 starts three fields before a unit whose first picture repeats one",
            aac + trim + Args { "-ofps", "30000/1001" }, filmLanding(3),
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008", "-endpos", "6.865" }
                + Args { "-ofps", "30000/1001" } + filmAt2997,
            secondStage({ "-af", "atrim=start=0.402,asetpts=PTS-STARTPTS,atrim=end=6.430", "-t", "6.430" },
                { "-c:a", "aac", "-b:a", "128k", "-output_ts_offset", "-0.433" }, "mp4") },
        { "and two before one that does not", aac + trim + Args { "-ofps", "30000/1001" }, filmLanding(2),
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008", "-endpos", "6.865" }
                + Args { "-ofps", "30000/1001" } + filmAt2997,
            secondStage({ "-af", "atrim=start=0.418,asetpts=PTS-STARTPTS,atrim=end=6.413", "-t", "6.413" },
                { "-c:a", "aac", "-b:a", "128k", "-output_ts_offset", "-0.433" }, "mp4") },
        { "so does a film at 25, whose first pictures mencoder times by their fields until it tells the film",
            aac + trim + Args { "-ofps", "25" }, filmLanding(3),
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008", "-endpos", "6.865" }
                + Args { "-ofps", "25", "-ni", "-mc", "0", "-o", Inter },
            secondStage({ "-af", "atrim=start=0.395,asetpts=PTS-STARTPTS,atrim=end=6.430", "-t", "6.430" },
                { "-c:a", "aac", "-b:a", "128k", "-output_ts_offset", "-0.439" }, "mp4") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.options + Args { "-o", c.output }, c.context);
        EXPECT_TRUE(run.error.empty()) << run.error;
        EXPECT_EQ(run.firstStage, Head + c.mencoder);
        EXPECT_EQ(run.secondStage, c.ffmpeg);
        // The run says where it starts when it starts at the unit.
        EXPECT_EQ(run.landing.has_value(), std::find(c.mencoder.begin(), c.mencoder.end(), "-sb") != c.mencoder.end());
        // ffmpeg keeps a pass's log by a name of its own.
        const bool ffmpegPass = std::find(c.ffmpeg.begin(), c.ffmpeg.end(), "-pass") != c.ffmpeg.end();
        EXPECT_EQ(run.ffmpegPassLog, ffmpegPass ? "/p.log" : "");
    }
    // A second pass whose sound ffmpeg cannot make keeps mencoder's encoder, and so does its first, whose statistics
    // it reads.
    for (const char* pass : { "vpass=1", "vpass=2" }) {
        SCOPED_TRACE(pass);
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d", "-of", "avi", "-oac", "lavc", "-lavcopts",
                std::string("acodec=vorbis:") + pass, "-passlogfile", "/p.log", "-ovc", "lavc" }
                + trim + Args { "-o", pass == std::string("vpass=1") ? "null" : MovieHex },
            landed);
        EXPECT_TRUE(run.secondStage.empty());
        EXPECT_TRUE(run.ffmpegPassLog.empty());
    }
}

// A still picture's frame with 1 s of sound, held by a player for that second and a still time of 2 s: ffmpeg
// moves every picture after the still's frame on by its hold, in its writer's clock, so that the still stays on
// screen (repeated in AVI), keeps the still's sound whole and puts silence after it up to the next cell's sound.
TEST(KoCoreArgumentTranslator, HoldsAStillPictureAsLongAsAPlayerDoes)
{
    const TranslationContext held = heldStillContext();
    const Args aac
        = { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "faac", "-faacopts", "br=128", "-ovc", "lavc" };
    const Args intermediate = { "-of", "lavf", "-lavfopts", "format=matroska" };
    const Args frameForFrame = { "-ofps", "25", "-mc", "0", "-noskip" };
    // In the clock the packet comes in: the writer's, 16,000 a second for MP4 and 90,000 for MPEG, or the Matroska
    // reader's milliseconds, told apart by how far the pictures have come from the first per packet: more than four
    // frames of the reader's ticks (160 at 25 a second) only in the writer's, in which the first is taken.
    // (`packet`: the filter's names of the packet's decoding time, the first's and its count.)
    const auto inClock
        = [](const std::string& packet, const std::string& writerTicks, const std::string& fourFrames = "160") {
              const bool setts = packet == "DTS";
              return "*if(gte(" + packet + (setts ? "-STARTDTS\\,N*" : "-startdts\\,n*") + fourFrames + ")\\,"
                  + writerTicks + "\\,1000)";
          };
    const auto shifted = [&](const std::string& from, const std::string& by, const std::string& writerTicks,
                             const std::string& fourFrames = "160") {
        const std::string ticks = inClock("DTS", writerTicks, fourFrames);
        return "setts=pts=PTS+gte(PTS\\," + from + ticks + ")*" + by + ticks + ":dts=DTS+gte(DTS\\," + from + ticks
            + ")*" + by + ticks;
    };
    const auto dropped = [&](const std::string& from, const std::string& writerTicks) {
        return "noise=drop=gte(pts\\," + from + inClock("dts", writerTicks) + "),";
    };
    const std::string moved = shifted("0.020", "2.978", "16000");
    const Args shift = { "-bsf:v", moved, "-video_track_timescale", "16000" };
    const auto secondStage = [](const Args& picture, const Args& sound, const std::string& container) {
        return Args { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-c:v", "copy" } + picture
            + Args { "-map", "0:a:0?" } + sound + Args { "-f", container, Movie };
    };
    const auto pictureAlone = [](const Args& picture, const std::string& container) {
        return Args { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-c:v", "copy" } + picture
            + Args { "-f", container, Movie };
    };
    const std::string silence = "asplit=2[s0][s1];[s0]atrim=end=1.000[p0];[s1]atrim=start=1.000,asetpts=PTS-STARTPTS,"
                                "adelay=delays=2017:all=1[p1];[p0][p1]concat=n=2:v=0:a=1";
    // An MP3 in AVI starts earlier by its encoder's lead-in.
    const std::string leadInCut = "asplit=2[s0][s1];[s0]atrim=start=0.023:end=1.000,asetpts=PTS-STARTPTS[p0];"
                                  "[s1]atrim=start=1.000,asetpts=PTS-STARTPTS,adelay=delays=2017:all=1[p1];"
                                  "[p0][p1]concat=n=2:v=0:a=1";
    // A narrated slide whose sound lasts as long as the player holds it: no silence after it.
    TranslationContext narrated = held;
    narrated.pictureHolds = { { 0.04, 1 } };
    TranslationContext atTheEnd = held;
    atTheEnd.pictureHolds = { { 8.04, 8.34 } };
    // A trim from 19.9 s read from the unit at 19.52 s, across a still at 21 s held 1.978 s.
    TranslationContext landed = held;
    landed.landing = KoCoreHD::TitleLanding { 811008, 19.52, 19.035, 2, 396 };
    landed.soundPieces = { { 0, 21 }, { 21, 22 }, { 21.04, 30 } };
    landed.pictureHolds = { { 21.04, 23.018 } };
    landed.pictureEnd = 30;
    const struct {
        const char* rule;
        Args options; // between the disc and the output
        TranslationContext context;
        Args mencoder; // after Head
        Args ffmpeg;
    } cases[] = {
        { "an encoded sound", aac, held,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-ni", "-ss", "0.001" } + frameForFrame
                + Args { "-o", Inter },
            secondStage(shift, { "-af", silence, "-c:a", "aac", "-b:a", "128k" }, "mp4") },
        { "an AVI's pictures timed by their presentation",
            { "-of", "avi", "-oac", "mp3lame", "-lameopts", "br=128", "-ovc", "lavc" }, held,
            intermediate + Args { "-oac", "pcm", "-lameopts", "br=128", "-ovc", "lavc", "-ni", "-ss", "0.001" }
                + frameForFrame + Args { "-o", Inter },
            secondStage({ "-bsf:v", "setts=ts=PTS+gte(PTS*TB\\,0.020)*2.978/TB", "-avoid_negative_ts", "disabled" },
                { "-af", leadInCut, "-c:a", "libmp3lame", "-b:a", "128k" }, "avi") },
        { "a sound copied beside a new picture, moved behind its silence",
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "lavc" }, held,
            intermediate + Args { "-oac", "copy", "-ovc", "lavc", "-ni", "-ss", "0.001" } + frameForFrame
                + Args { "-o", Inter },
            secondStage({ "-bsf:v", shifted("0.020", "2.978", "90000") },
                { "-bsf:a", soundFramesEndToEnd() + ",setts=ts=TS+gte(TS\\,90000)*181530", "-c:a", "copy" }, "dvd") },
        { "MP2 encoded by ffmpeg beside the held picture, which mencoder would encode alone",
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "lavc", "-lavcopts", "acodec=mp2:abitrate=128",
                "-ovc", "lavc" },
            held,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-ni", "-ss", "0.001" } + frameForFrame
                + Args { "-o", Inter },
            secondStage({ "-bsf:v", shifted("0.020", "2.978", "90000") },
                { "-af", silence, "-c:a", "mp2", "-b:a", "128k" }, "dvd") },
        // ASF counts milliseconds, as the Matroska reader does.
        { "a writer in the reader's clock",
            { "-of", "lavf", "-lavfopts", "format=asf", "-oac", "lavc", "-lavcopts", "acodec=wmav2:abitrate=128",
                "-ovc", "lavc" },
            held,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-ni", "-ss", "0.001" } + frameForFrame
                + Args { "-o", Inter },
            secondStage(
                { "-bsf:v", "setts=pts=PTS+gte(PTS\\,0.020*1000)*2.978*1000:dts=DTS+gte(DTS\\,0.020*1000)*2.978*1000" },
                { "-af", silence, "-c:a", "wmav2", "-b:a", "128k" }, "asf") },
        { "held by ffmpeg though the sound needs no silence, which mencoder would encode alone",
            { "-of", "avi", "-oac", "mp3lame", "-lameopts", "br=128", "-ovc", "lavc" }, narrated,
            intermediate + Args { "-oac", "pcm", "-lameopts", "br=128", "-ovc", "lavc", "-ni", "-ss", "0.001" }
                + frameForFrame + Args { "-o", Inter },
            secondStage({ "-bsf:v", "setts=ts=PTS+gte(PTS*TB\\,0.020)*0.960/TB", "-avoid_negative_ts", "disabled" },
                { "-af", "atrim=start=0.023,asetpts=PTS-STARTPTS", "-c:a", "libmp3lame", "-b:a", "128k" }, "avi") },
        // mencoder writes as much sound as picture, the still's second before the rest: it reads on by that second
        // less the still's frame.
        { "a run that ends after a length ends as much later, read on by the still's sound",
            aac + Args { "-endpos", "5" }, held,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-endpos", "5.961", "-ni", "-ss", "0.001" }
                + frameForFrame + Args { "-o", Inter },
            // ffmpeg leaves out the pictures mencoder writes from the length on, less half a frame.
            secondStage({ "-bsf:v", dropped("4.980", "16000") + moved, "-video_track_timescale", "16000" },
                { "-af", silence + ",atrim=end=7.978", "-c:a", "aac", "-b:a", "128k" }, "mp4") },
        { "and so does a copied sound, which ends by its moved times",
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "lavc", "-endpos", "5" }, held,
            intermediate + Args { "-oac", "copy", "-ovc", "lavc", "-endpos", "5.961", "-ni", "-ss", "0.001" }
                + frameForFrame + Args { "-o", Inter },
            secondStage({ "-bsf:v", dropped("4.980", "90000") + shifted("0.020", "2.978", "90000") },
                { "-bsf:a", soundFramesEndToEnd() + ",setts=ts=TS+gte(TS\\,90000)*181530,noise=drop=gte(pts\\,718020)",
                    "-c:a", "copy" },
                "dvd") },
        { "a trim across it, started at its unit", aac + Args { "-ss", "19.9", "-endpos", "6" }, landed,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-sb", "811008", "-endpos", "7.825", "-ni" }
                + frameForFrame + Args { "-o", Inter },
            secondStage({ "-bsf:v", dropped("6.400", "16000") + shifted("1.540", "1.978", "16000"),
                            "-video_track_timescale", "16000" },
                { "-af",
                    "asplit=2[s0][s1];[s0]atrim=start=0.445:end=2.965,asetpts=PTS-STARTPTS[p0];[s1]atrim=start=2.965,"
                    "asetpts=PTS-STARTPTS,adelay=delays=1018:all=1[p1];[p0][p1]concat=n=2:v=0:a=1,atrim=end=8.398",
                    "-t", "8.398", "-c:a", "aac", "-b:a", "128k", "-output_ts_offset", "-0.399" },
                "mp4") },
        // A writer without an edit list has ffmpeg encode the picture: held by its times, and the lead before the
        // trim left out from where the picture is held.
        { "by an MPEG writer, the lead left out",
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "lavc", "-ss", "19.9", "-endpos",
                "6" },
            landed,
            intermediate
                + Args { "-oac", "pcm", "-ovc", "lavc", "-lavcopts", "vcodec=ffvhuff", "-sb", "811008", "-endpos",
                    "7.825", "-ni" }
                + frameForFrame + Args { "-o", Inter },
            { "-hide_banner", "-nostdin", "-y", "-i", Inter, "-map", "0:v:0", "-vf",
                "setpts=PTS+gte(T\\,1.540)*1.978/TB,trim=start=0.399,setpts=PTS-STARTPTS", "-r", "25", "-c:v", "mpeg4",
                "-g", "250", "-map", "0:a:0?", "-af",
                "asplit=2[s0][s1];[s0]atrim=start=0.445:end=2.965,asetpts=PTS-STARTPTS[p0];[s1]atrim=start=2.965,"
                "asetpts=PTS-STARTPTS,adelay=delays=1018:all=1[p1];[p0][p1]concat=n=2:v=0:a=1,atrim=end=8.398,"
                "atrim=start=0.399,asetpts=PTS-STARTPTS",
                "-t", "7.998", "-c:a", "ac3", "-f", "dvd", Movie } },
        // At a new rate each picture is shown as late as the sound waits (a picture less half a frame of 50 a
        // second), and the hold's place among the output's frames with it.
        { "at a new rate, its place as late as the pictures", aac + Args { "-ofps", "50" }, held,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-ofps", "50", "-ni", "-ss", "0.001", "-mc", "0" }
                + Args { "-o", Inter },
            secondStage({ "-bsf:v", shifted("0.060", "2.978", "16000", "80"), "-video_track_timescale", "16000" },
                { "-af",
                    "asplit=2[s0][s1];[s0]atrim=end=1.000,adelay=delays=30:all=1[p0];[s1]atrim=start=1.000,"
                    "asetpts=PTS-STARTPTS,adelay=delays=2017:all=1[p1];[p0][p1]concat=n=2:v=0:a=1",
                    "-t", "11.017", "-c:a", "aac", "-b:a", "128k" },
                "mp4") },
        { "an AVI at 29.97 a second, its frames the clock",
            { "-of", "avi", "-oac", "mp3lame", "-lameopts", "br=128", "-ovc", "lavc", "-ofps", "30000/1001" }, held,
            intermediate
                + Args { "-oac", "pcm", "-lameopts", "br=128", "-ovc", "lavc", "-ofps", "30000/1001", "-ni", "-ss",
                    "0.001", "-mc", "0", "-o", Inter },
            secondStage({ "-bsf:v", "setts=ts=PTS+gte(PTS*TB\\,0.047)*2.978/TB", "-avoid_negative_ts", "disabled" },
                { "-af",
                    "asplit=2[s0][s1];[s0]atrim=end=1.000[p0];[s1]atrim=start=1.000,asetpts=PTS-STARTPTS,"
                    "adelay=delays=2017:all=1[p1];[p0][p1]concat=n=2:v=0:a=1",
                    "-t", "11.017", "-c:a", "libmp3lame", "-b:a", "128k" },
                "avi") },
        // mencoder's Matroska writer gives no picture of 29.97 a second a duration: the pictures' pace tells the clock.
        // The sound waits for the pictures a picture less half a frame of the new rate.
        { "by the MP4 writer at 29.97 a second", aac + Args { "-ofps", "30000/1001" }, held,
            intermediate
                + Args { "-oac", "pcm", "-ovc", "lavc", "-ofps", "30000/1001", "-ni", "-ss", "0.001", "-mc", "0", "-o",
                    Inter },
            secondStage({ "-bsf:v", shifted("0.047", "2.978", "16000", "133"), "-video_track_timescale", "16000" },
                { "-af",
                    "asplit=2[s0][s1];[s0]atrim=end=1.000,adelay=delays=23:all=1[p0];[s1]atrim=start=1.000,asetpts=PTS-"
                    "STARTPTS,"
                    "adelay=delays=2017:all=1[p1];[p0][p1]concat=n=2:v=0:a=1",
                    "-t", "11.017", "-c:a", "aac", "-b:a", "128k" },
                "mp4") },
        // Without sound mencoder would write the output alone: ffmpeg holds the picture all the same.
        { "a picture without sound", aac + Args { "-nosound" }, held,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-nosound", "-ni", "-ss", "0.001" } + frameForFrame
                + Args { "-o", Inter },
            pictureAlone(shift, "mp4") },
        { "a picture without sound that ends after a length", aac + Args { "-nosound", "-endpos", "5" }, held,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-nosound", "-endpos", "5", "-ni", "-ss", "0.001" }
                + frameForFrame + Args { "-o", Inter },
            pictureAlone({ "-bsf:v", dropped("4.980", "16000") + moved, "-video_track_timescale", "16000" }, "mp4") },
        { "an AVI's picture without sound",
            { "-of", "avi", "-oac", "mp3lame", "-lameopts", "br=128", "-ovc", "lavc", "-nosound" }, held,
            intermediate
                + Args { "-oac", "pcm", "-lameopts", "br=128", "-ovc", "lavc", "-nosound", "-ni", "-ss", "0.001" }
                + frameForFrame + Args { "-o", Inter },
            pictureAlone(
                { "-bsf:v", "setts=ts=PTS+gte(PTS*TB\\,0.020)*2.978/TB", "-avoid_negative_ts", "disabled" }, "avi") },
        { "a hold after the title's last picture has no picture to move on", aac, atTheEnd,
            intermediate + Args { "-oac", "pcm", "-ovc", "lavc", "-ni", "-ss", "0.001" } + frameForFrame
                + Args { "-o", Inter },
            secondStage({},
                { "-af",
                    "asplit=2[s0][s1];[s0]atrim=end=0.039[p0];[s1]atrim=start=1.000,asetpts=PTS-STARTPTS[p1];"
                    "[p0][p1]concat=n=2:v=0:a=1",
                    "-c:a", "aac", "-b:a", "128k" },
                "mp4") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const auto run = translateVector(
            Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.options + Args { "-o", MovieHex }, c.context);
        EXPECT_TRUE(run.error.empty()) << run.error;
        EXPECT_EQ(run.firstStage, Head + c.mencoder);
        EXPECT_EQ(run.secondStage, c.ffmpeg);
    }
    // A copied picture is the title's: it is not held, and the still's sound beyond its frame is left out as before.
    const auto copied
        = translateVector(Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d", "-of", "mpeg", "-mpegopts",
                              "format=dvd:tsaf", "-oac", "mp3lame", "-ovc", "copy", "-o", MovieHex },
            held);
    EXPECT_TRUE(copied.pictureHolds.empty());
    EXPECT_EQ(std::find(copied.secondStage.begin(), copied.secondStage.end(), "-bsf:v"), copied.secondStage.end());
}

// mencoder keeps a picture only when the next start code comes, and so loses the last picture of a title that the
// disc ends with none: a run that reads the whole title reads the disc reader's framed copy from the pipe the context
// names, past its lead, as a program stream, instead of the disc, in safe mode as well. mencoder spends a sound's
// first frame learning its kind: a copied AC-3 or DTS sound has the reader hold that frame once more in the copy, the
// stream's number after the pipe, where mencoder copies it; a sound it decodes keeps that frame, as does a copied LPCM
// sound or a copied MPEG sound, which ffmpeg encodes again, and a copied DTS sound that ffmpeg encodes again for a
// program stream. The disc's own subtitles are drawn in the colours of the file written for them. A trim, a copied
// picture, the disc's own subtitles without that file and a sound alone keep reading the disc, as does a run given no
// pipe or one of a title the disc reader did not read.
TEST(KoCoreArgumentTranslator, ReadsAWholeTitleFromTheReadersFramedCopy)
{
    const Args disc = { "dvdnav://2", "-dvd-device", "/d", "-cache", "8192" };
    const Args encoded = { "-oac", "pcm", "-ovc", "lavc", "-o", MovieHex };
    const std::string stream = "/run/title.vob";
    TranslationContext piped = context();
    piped.titleRate = "25";
    piped.titleStream = stream;
    const auto framed = [](const KoCoreHD::TranslatedRun& run) {
        const Args& out = run.firstStage;
        return std::find(out.begin(), out.end(), "dvd://2") == out.end();
    };
    {
        SCOPED_TRACE("the whole title");
        const KoCoreHD::TranslatedRun run = translateVector(Args { "Mencoder" } + disc + encoded, piped);
        EXPECT_EQ(run.firstStage,
            (Args { "-noconfig", "all", stream, "-demuxer", "mpegps", "-nocache", "-oac", "pcm", "-ovc", "lavc", "-ni",
                "-sb", "2048", "-ofps", "25", "-mc", "0", "-noskip", "-o", Movie }));
        EXPECT_EQ(run.titleStreamCopy, (Args { "/d", "2", "--framed-stream", stream }));
    }
    {
        SCOPED_TRACE("the whole title in safe mode");
        const KoCoreHD::TranslatedRun run = translateVector(Args { "Mencoder", "dvd://2", "-dvd-device", "/d" }
                + encoded + Args { "-vc", "mpeg12,", "-ac", "a52,", "-nocache" },
            piped);
        EXPECT_TRUE(framed(run));
        EXPECT_EQ(run.titleStreamCopy, (Args { "/d", "2", "--framed-stream", stream }));
    }
    {
        SCOPED_TRACE("the disc's subtitles, their colours written for mencoder");
        TranslationContext coloured = piped;
        coloured.subtitleColours = "/run/colours.ifo";
        const KoCoreHD::TranslatedRun run
            = translateVector(Args { "Mencoder" } + disc + Args { "-sid", "0" } + encoded, coloured);
        EXPECT_TRUE(framed(run));
        EXPECT_EQ(run.titleStreamCopy, (Args { "/d", "2", "--framed-stream", stream }));
        const Args& out = run.firstStage;
        const auto colours = std::find(out.begin(), out.end(), "-ifo");
        ASSERT_NE(colours, out.end());
        EXPECT_EQ(colours[1], coloured.subtitleColours);
        EXPECT_EQ(*(std::find(out.begin(), out.end(), "-sid") + 1), "32");
    }
    const Args copiedSound = { "-oac", "copy", "-ovc", "lavc", "-o", MovieHex };
    TranslationContext otherSound = piped;
    otherSound.audioIds = { 160, 136, 192 }; // LPCM, DTS, MPEG
    const struct {
        const char* name;
        Args vector;
        const TranslationContext& context;
        const char* spare;
    } copies[] = {
        { "a copied sound, the title's first", disc + copiedSound, piped, "128" },
        { "a copied sound, the title's second", disc + Args { "-aid", "1" } + copiedSound, piped, "129" },
        { "a copied DTS sound", disc + Args { "-aid", "1" } + copiedSound, otherSound, "136" },
    };
    for (const auto& c : copies) {
        SCOPED_TRACE(c.name);
        const KoCoreHD::TranslatedRun run = translateVector(Args { "Mencoder" } + c.vector, c.context);
        EXPECT_TRUE(framed(run));
        EXPECT_EQ(run.titleStreamCopy, (Args { "/d", "2", "--framed-stream", stream, c.spare }));
    }
    {
        SCOPED_TRACE("a copied sound that AVI has encoded again to hold its silence");
        TranslationContext late = piped;
        late.soundPieces = { { 1, 8 } };
        const KoCoreHD::TranslatedRun run
            = translateVector(Args { "Mencoder" } + disc + Args { "-of", "avi" } + copiedSound, late);
        EXPECT_TRUE(framed(run));
        EXPECT_EQ(run.titleStreamCopy, (Args { "/d", "2", "--framed-stream", stream }));
        const Args& out = run.firstStage;
        EXPECT_EQ(*(std::find(out.begin(), out.end(), "-oac") + 1), "pcm");
    }
    TranslationContext unread = piped;
    unread.titleRate.clear();
    const Args programStream = { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf" };
    const struct {
        const char* name;
        Args vector;
    } encodedAgain[] = {
        { "a copied LPCM sound, which mencoder cannot copy", disc + copiedSound },
        // mencoder hands a DTS copy over in chunks that ffmpeg does not take apart into frames to stamp.
        { "a copied DTS sound in a program stream", disc + Args { "-aid", "1" } + programStream + copiedSound },
        // and a copy of MPEG audio as well, which it lays out in AVI ahead of its picture.
        { "a copied MPEG sound", disc + Args { "-aid", "2" } + copiedSound },
    };
    for (const auto& c : encodedAgain) {
        SCOPED_TRACE(c.name);
        const KoCoreHD::TranslatedRun run = translateVector(Args { "Mencoder" } + c.vector, otherSound);
        EXPECT_TRUE(framed(run));
        EXPECT_EQ(run.titleStreamCopy, (Args { "/d", "2", "--framed-stream", stream }));
        const Args& out = run.firstStage;
        EXPECT_EQ(*(std::find(out.begin(), out.end(), "-oac") + 1), "pcm");
        const Args& second = run.secondStage;
        const auto encoder = std::find(second.begin(), second.end(), "-c:a");
        ASSERT_NE(encoder, second.end());
        EXPECT_EQ(*(encoder + 1), "ac3");
    }
    const struct {
        const char* name;
        Args vector;
        TranslationContext context;
    } kept[] = {
        { "a trim from a second", disc + Args { "-ss", "2", "-endpos", "1" } + encoded, piped },
        { "a trim from the title's start", disc + Args { "-endpos", "3" } + encoded, piped },
        { "a copied picture", disc + Args { "-oac", "pcm", "-ovc", "copy", "-o", MovieHex }, piped },
        { "the disc's subtitles without their colours", disc + Args { "-sid", "0" } + encoded, piped },
        { "a sound alone", disc + Args { "-oac", "pcm", "-ovc", "frameno", "-o", MovieHex }, piped },
        { "no pipe", disc + encoded, context() },
        { "a title the disc reader did not read", disc + encoded, unread },
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.name);
        const KoCoreHD::TranslatedRun run = translateVector(Args { "Mencoder" } + c.vector, c.context);
        EXPECT_FALSE(framed(run));
        EXPECT_TRUE(run.titleStreamCopy.empty());
    }
}

// A trim read from the unit that holds its start loses the title's last picture from the disc as a whole title does: a
// trim at the title's rate that holds that picture, without an end or ending after the picture starts, reads the
// reader's framed copy from the unit (its sector after the pipe) to the title's end, past the copy's lead, with no end
// for mencoder, a first pass as its second; mencoder writes no smeared frame before the unit's picture there, so the
// sound's lead before the picture is cut from the unit's picture. So does one of a PAL title at a new rate, and one
// with the disc's own subtitles where their colours are written for mencoder. A trim that ends before the title's last
// picture, one of an NTSC title at a new rate and one with the disc's own subtitles without their colours keep reading
// the disc from the unit.
TEST(KoCoreArgumentTranslator, ReadsATrimThatHoldsTheTitlesLastPictureFromItsUnitInTheFramedCopy)
{
    const std::string stream = "/run/title.vob";
    TranslationContext landed = landedContext();
    landed.titleStream = stream;
    landed.pictureEnd = 30;
    const Args disc = { "dvdnav://2", "-dvd-device", "/d" };
    const Args aac
        = { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "faac", "-faacopts", "br=128", "-ovc", "lavc" };
    const Args encoded = { "-oac", "pcm", "-ovc", "lavc" };
    const Args fromTheUnit = { "/d", "2", "--framed-stream", stream, "--from", "396" };
    const struct {
        const char* name;
        Args options; // between the disc and the output
        std::string output;
        Args copy; // the reader's framed copy; empty: the disc is read
        std::string titleRate = "25";
        std::string subtitleColours = {};
    } cases[] = {
        { "a trim without an end", aac + Args { "-ss", "19.9" }, MovieHex, fromTheUnit },
        { "a trim ending after the title", aac + Args { "-ss", "19.9", "-endpos", "100" }, MovieHex, fromTheUnit },
        { "a trim ending on the title's last picture", aac + Args { "-ss", "19.9", "-endpos", "10.09" }, MovieHex,
            fromTheUnit },
        { "an MP3 in AVI", Args { "-of", "avi", "-oac", "mp3lame", "-ovc", "lavc", "-ss", "19.9" }, MovieHex,
            fromTheUnit },
        { "a first pass", encoded + Args { "-ss", "19.9", "-endpos", "100" }, "null", fromTheUnit },
        { "a trim ending before the title's last picture", aac + Args { "-ss", "19.9", "-endpos", "10" }, MovieHex,
            {} },
        { "a PAL trim at a new rate", aac + Args { "-ofps", "30000/1001", "-ss", "19.9" }, MovieHex, fromTheUnit },
        { "an NTSC trim at a new rate", aac + Args { "-ofps", "25", "-ss", "19.9" }, MovieHex, {}, "30000/1001" },
        { "the disc's subtitles", aac + Args { "-sid", "0", "-ss", "19.9" }, MovieHex, {} },
        { "the disc's subtitles, their colours written", aac + Args { "-sid", "0", "-ss", "19.9" }, MovieHex,
            fromTheUnit, "25", "/run/colours.ifo" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        landed.titleRate = c.titleRate;
        landed.subtitleColours = c.subtitleColours;
        const auto run = translateVector(Args { "Mencoder" } + disc + c.options + Args { "-o", c.output }, landed);
        ASSERT_TRUE(run.error.empty()) << run.error;
        EXPECT_TRUE(run.landing.has_value());
        EXPECT_EQ(run.titleStreamCopy, c.copy);
        const Args& out = run.firstStage;
        const bool framed = !c.copy.empty();
        EXPECT_EQ(std::find(out.begin(), out.end(), "dvd://2") == out.end(), framed);
        EXPECT_EQ(std::find(out.begin(), out.end(), stream) != out.end(), framed);
        const auto seek = std::find(out.begin(), out.end(), "-sb");
        ASSERT_NE(seek, out.end());
        EXPECT_EQ(seek[1], framed ? "2048" : "811008");
        if (framed) {
            EXPECT_EQ(std::find(out.begin(), out.end(), "-endpos"), out.end());
            const auto demuxer = std::find(out.begin(), out.end(), "-demuxer");
            ASSERT_NE(demuxer, out.end());
            EXPECT_EQ(demuxer[1], "mpegps");
        }
    }
    // The sound starts 0.485 s before the unit's picture at 19.52 s, a frame less than before a smeared one.
    const auto run
        = translateVector(Args { "Mencoder" } + disc + aac + Args { "-ss", "19.9" } + Args { "-o", MovieHex }, landed);
    const auto filters = std::find(run.secondStage.begin(), run.secondStage.end(), "-af");
    ASSERT_NE(filters, run.secondStage.end());
    EXPECT_EQ(filters[1], "atrim=start=0.485,asetpts=PTS-STARTPTS");
}

// A trimmed title's AC-3 sound copied alone is taken by ffmpeg from the reader's framed copy of the unit that holds the
// trim, as the disc's own frames, and a second ffmpeg starts it at the trim, counted from the unit's first sound,
// for the trim's length. A sound that is not AC-3, and a whole title, keep mencoder's copy.
TEST(KoCoreArgumentTranslator, CutsACopiedAc3SoundAloneAtItsTrimFromItsUnit)
{
    const std::string stream = "/run/title.vob";
    TranslationContext landed = landedContext();
    landed.titleStream = stream;
    const Args ac3
        = { "Mencoder", "dvdnav://2", "-dvd-device", "/d", "-of", "rawaudio", "-oac", "copy", "-ovc", "frameno" };
    const Args trim = { "-ss", "19.9", "-endpos", "6", "-o", MovieHex };
    const auto run = translateVector(ac3 + Args { "-aid", "1" } + trim, landed);
    ASSERT_TRUE(run.error.empty()) << run.error;
    EXPECT_EQ(run.titleStreamCopy, (Args { "/d", "2", "--framed-stream", stream, "--from", "396" }));
    EXPECT_EQ(run.firstProgram, "ffmpeg");
    EXPECT_EQ(run.firstStage,
        (Args { "-hide_banner", "-nostdin", "-y", "-f", "mpeg", "-i", stream, "-map", "0:i:129", "-c", "copy", "-f",
            "ac3", Inter }));
    EXPECT_EQ(run.secondStage,
        (Args { "-hide_banner", "-nostdin", "-y", "-f", "ac3", "-i", Inter, "-ss", "0.865", "-t", "6", "-c", "copy",
            "-f", "ac3", Movie }));
    EXPECT_TRUE(run.soundAlone);

    TranslationContext lpcm = landed;
    lpcm.audioIds = { 0xa0 };
    EXPECT_EQ(translateVector(ac3 + trim, lpcm).firstProgram, "mencoder");
    EXPECT_EQ(translateVector(ac3 + Args { "-o", MovieHex }, landed).firstProgram, "mencoder");
}

// A title may play a cell laid out before its first one, and a read of the disc, which counts the title's sectors from
// its first cell, cannot reach a unit after it: a trim from such a unit reads the framed copy from it, counted in the
// title's cells as they play, whatever its end and its rate, and mencoder stops at the trim's end. A run that cannot
// read the copy, with the disc's own subtitles, has no landing, and mencoder seeks.
TEST(KoCoreArgumentTranslator, ReadsATrimWhoseUnitTheDiscCannotReachFromTheFramedCopy)
{
    const std::string stream = "/run/title.vob";
    TranslationContext landed = context();
    landed.titleStream = stream;
    landed.landing = KoCoreHD::TitleLanding { std::nullopt, 19.52, 19.035, 2, 396 };
    landed.pictureEnd = 30;
    const Args disc = { "dvdnav://2", "-dvd-device", "/d" };
    const Args aac
        = { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "faac", "-faacopts", "br=128", "-ovc", "lavc" };
    const Args fromTheUnit = { "/d", "2", "--framed-stream", stream, "--from", "396" };
    const struct {
        const char* name;
        Args options; // between the disc and the output
        std::string titleRate;
        bool lands;
    } cases[] = {
        { "a trim ending before the title's last picture", aac + Args { "-ss", "19.9", "-endpos", "5" }, "25", true },
        { "a trim without an end", aac + Args { "-ss", "19.9" }, "25", true },
        { "an NTSC trim at a new rate", aac + Args { "-ofps", "25", "-ss", "19.9", "-endpos", "5" }, "30000/1001",
            true },
        { "the disc's subtitles", aac + Args { "-sid", "0", "-ss", "19.9", "-endpos", "5" }, "25", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        landed.titleRate = c.titleRate;
        const auto run = translateVector(Args { "Mencoder" } + disc + c.options + Args { "-o", MovieHex }, landed);
        ASSERT_TRUE(run.error.empty()) << run.error;
        EXPECT_EQ(run.landing.has_value(), c.lands);
        EXPECT_EQ(run.titleStreamCopy, c.lands ? fromTheUnit : Args {});
        const Args& out = run.firstStage;
        const auto seek = std::find(out.begin(), out.end(), c.lands ? "-sb" : "-ss");
        ASSERT_NE(seek, out.end());
        EXPECT_EQ(seek[1], c.lands ? "2048" : "19.9");
        const bool ends = std::find(c.options.begin(), c.options.end(), "-endpos") != c.options.end();
        EXPECT_EQ(std::find(out.begin(), out.end(), "-endpos") != out.end(), ends);
    }
}

// A trim from the title's start whose end holds the title's last picture is the whole title: mencoder is not told to
// stop at the title's end, where it spins, and reads the framed copy where a whole title does.
TEST(KoCoreArgumentTranslator, ReadsATrimFromTheStartThatHoldsTheTitlesLastPictureAsTheWholeTitle)
{
    const std::string stream = "/run/title.vob";
    TranslationContext whole = context();
    whole.titleRate = "25";
    whole.titleStream = stream;
    whole.pictureEnd = 30;
    const Args disc = { "dvdnav://2", "-dvd-device", "/d" };
    const Args aac
        = { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "faac", "-faacopts", "br=128", "-ovc", "lavc" };
    const Args framedCopy = { "/d", "2", "--framed-stream", stream };
    const struct {
        const char* name;
        Args options; // between the disc and the output
        Args copy; // the reader's framed copy; empty: the disc is read
        bool ends; // mencoder is told where to stop
    } cases[] = {
        { "a trim to the title's end", aac + Args { "-endpos", "30" }, framedCopy, false },
        { "a trim past the title's end", aac + Args { "-endpos", "100" }, framedCopy, false },
        { "a trim into the title's last picture", aac + Args { "-endpos", "29.97" }, framedCopy, false },
        { "a trim before the title's last picture", aac + Args { "-endpos", "29" }, {}, true },
        { "the disc's subtitles to the title's end", aac + Args { "-sid", "0", "-endpos", "30" }, {}, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = translateVector(Args { "Mencoder" } + disc + c.options + Args { "-o", MovieHex }, whole);
        ASSERT_TRUE(run.error.empty()) << run.error;
        EXPECT_EQ(run.titleStreamCopy, c.copy);
        const Args& out = run.firstStage;
        EXPECT_EQ(std::find(out.begin(), out.end(), "-endpos") != out.end(), c.ends);
        EXPECT_EQ(std::find(out.begin(), out.end(), stream) != out.end(), !c.copy.empty());
    }
}

// Safe mode names the disc's decoders and no cache. Its MPEG-2 decoder, libmpeg2, hands on only every other picture
// of a title; ffmpeg's decoder of the same streams takes its place, and the title is read as without safe mode: frame
// for frame or at a new rate by its own times, whole from the reader's framed copy, each still held where a player
// holds it, with the same silence put into its sound, and from the unit that holds a trim's start.
TEST(KoCoreArgumentTranslator, ReadsATitleInSafeModeAsWithoutItWithFfmpegsMpegDecoderNamed)
{
    const Args aac
        = { "-of", "lavf", "-lavfopts", "format=mp4", "-oac", "faac", "-faacopts", "br=128", "-ovc", "lavc" };
    const Args aviMp3
        = { "-of", "avi", "-srate", "48000", "-oac", "mp3lame", "-lameopts", "mode=0:cbr:br=128", "-ovc", "lavc" };
    const Args asfMp3 = { "-of", "lavf", "-lavfopts", "format=asf", "-srate", "48000", "-oac", "mp3lame", "-lameopts",
        "mode=0:cbr:br=128", "-ovc", "lavc" };
    const Args mpeg2Mp2 = { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "lavc", "-lavcopts",
        "acodec=mp2:abitrate=128", "-ovc", "lavc", "-lavcopts", "vcodec=mpeg2video" };
    const auto titleAt = [](const std::string& rate, bool fieldsAsFrames = false) {
        TranslationContext title = context();
        title.titleRate = rate;
        title.titleAspect = "16:9";
        title.fieldsAsFrames = fieldsAsFrames;
        return title;
    };
    TranslationContext piped = titleAt("25");
    piped.titleStream = "/run/title.vob";
    TranslationContext landed = titleAt("25");
    landed.landing = KoCoreHD::TitleLanding { 811008, 19.52, 19.035, 2, 396 };
    landed.soundPieces = { { 0, 21 }, { 21, 22 }, { 21.04, 30 } };
    landed.pictureEnd = 30;
    const struct {
        const char* name;
        Args options; // between the disc and the output
        TranslationContext context;
    } cases[] = {
        { "a PAL title whole, from the reader's framed copy", aac, piped },
        { "a still held, its sound with it", aac, heldStillContext() },
        { "and in MPEG-2 with MP2 from mencoder's own encoder", mpeg2Mp2, heldStillContext() },
        { "an MP3 in AVI, less its encoder's lead-in", aviMp3, heldStillContext() },
        { "an MP3 in ASF, from ffmpeg", asfMp3, titleAt("25") },
        { "an NTSC film at its own rate", aac, titleAt("24000/1001") },
        { "a title mixing film and video at a new rate, its sound waiting for its late picture",
            aac + Args { "-ofps", "25" }, titleAt("30000/1001", true) },
        { "a subtitle file drawn at the title's frame times", aac + Args { "-sub", "/s.srt", "-subpos", "90" },
            titleAt("25") },
        { "a trim across a still, from the unit that holds its start", aac + Args { "-ss", "19.9", "-endpos", "6" },
            landed },
    };
    const Args decoders = { "-vc", "mpeg12,", "-ac", "a52," };
    const auto withoutDecoders = [](Args arguments) {
        for (const char* named : { "-vc", "-ac" }) {
            const auto found = std::find(arguments.begin(), arguments.end(), named);
            if (found != arguments.end())
                arguments.erase(found, found + 2);
        }
        return arguments;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto normal = translateVector(Args { "Mencoder", "dvdnav://2", "-dvd-device", "/d" } + c.options
                + Args { "-o", MovieHex, "-cache", "8192" },
            c.context);
        const auto safe = translateVector(Args { "Mencoder", "dvd://2", "-dvd-device", "/d" } + c.options
                + Args { "-o", MovieHex } + decoders + Args { "-nocache" },
            c.context);
        ASSERT_TRUE(normal.error.empty() && safe.error.empty()) << normal.error << safe.error;
        const Args& first = safe.firstStage;
        const auto named = std::find(first.begin(), first.end(), "-vc");
        ASSERT_NE(named, first.end());
        EXPECT_EQ(named[1], "ffmpeg12,");
        const auto sound = std::find(first.begin(), first.end(), "-ac");
        ASSERT_NE(sound, first.end());
        EXPECT_EQ(sound[1], "a52,");
        EXPECT_EQ(withoutDecoders(first), withoutDecoders(normal.firstStage));
        EXPECT_EQ(safe.secondStage, normal.secondStage);
        EXPECT_EQ(safe.titleStreamCopy, normal.titleStreamCopy);
        EXPECT_EQ(safe.pictureHolds.size(), normal.pictureHolds.size());
        EXPECT_EQ(safe.soundGaps.size(), normal.soundGaps.size());
        EXPECT_EQ(safe.landing.has_value(), normal.landing.has_value());
    }
}

// Where mencoder leaves silence out of a sound it writes piece after piece, against where the title holds it.
TEST(KoCoreSoundGaps, AreTheSilenceTheTitleHoldsBeforeEachPieceLessWhatASeekLeavesOut)
{
    const struct {
        const char* name;
        std::vector<Interval> pieces;
        double seek;
        std::vector<std::pair<double, double>> gaps; // at, seconds
    } cases[] = {
        { "a sound that starts late", { { 1, 8 } }, 0.001, { { 0, 0.999 } } },
        { "after a still picture's short sound", { { 0, 0.128 }, { 0.24, 8.2 } }, 0.001, { { 0.128, 0.111 } } },
        { "after a still picture without sound", { { 3, 11 } }, 0, { { 0, 3 } } },
        { "cells that follow on", { { 0, 4 }, { 4, 8 } }, 0, {} },
        { "gaps too small alone add up", { { 0, 1 }, { 1.015, 2 }, { 2.03, 3 } }, 0, { { 1.985, 0.045 } } },
        { "a seek into a piece", { { 0, 1 }, { 2, 5 } }, 3, {} },
        { "a seek into a gap", { { 0, 1 }, { 2, 5 } }, 1.5, { { 0, 0.5 } } },
        { "a still picture's sound that outlasts its frame loses its end", { { 0, 0.5 }, { 0.1, 4 } }, 0,
            { { 0.1, -0.4 } } },
        { "and the silence after it still comes", { { 0, 0.5 }, { 0.1, 1 }, { 2, 4 } }, 0,
            { { 0.1, -0.4 }, { 1.4, 1 } } },
        { "a seek before the still loses the same", { { 0, 2 }, { 2, 3 }, { 2.04, 6 } }, 1, { { 1.04, -0.96 } } },
        { "a seek after a still whose sound the next cell's overlaps reads only the next cell's",
            { { 0, 4 }, { 4, 5.02 }, { 4.04, 8 } }, 4.3, {} },
        { "no more than the piece before holds", { { 0, 1 }, { 0.5, 0.6 }, { 0.2, 4 } }, 0,
            { { 0.5, -0.5 }, { 1, -0.1 } } },
        { "chapters of one stream, each one's last sound stored after it", { { 0, 2.98 }, { 2.98, 6.3 }, { 6.3, 16 } },
            0.001, {} },
        { "a sound that starts before its picture loses its lead", { { -0.205, 8 } }, 0.001, { { 0, -0.206 } } },
        { "and keeps the silence of a still after it", { { -0.2, 1 }, { 2, 8 } }, 0.001,
            { { 0, -0.201 }, { 1.2, 1 } } },
        { "a seek past the lead leaves nothing to cut", { { -0.2, 8 } }, 2, {} },
        { "no pieces", {}, 0, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SoundGap> gaps = soundGaps(c.pieces, c.seek);
        ASSERT_EQ(gaps.size(), c.gaps.size());
        for (size_t i = 0; i < gaps.size(); ++i) {
            EXPECT_NEAR(gaps[i].at, c.gaps[i].first, 1e-9);
            EXPECT_NEAR(gaps[i].seconds, c.gaps[i].second, 1e-9);
        }
    }
}
