// The picture encoders of the profiles' vectors as ffmpeg takes them, and mencoder's lossless picture in their place.
#include "koCoreHD/PictureEncoders.h"

#include "koCoreHD/NewRateLag.h"

#include <gtest/gtest.h>

using namespace KoCoreHD;

namespace {

using Args = std::vector<std::string>;

// Puts an encoder's options into a whole vector, between a title with mp3 sound and an output, and
// gives back what readVector makes of it. Both tests start from this vector, so a change to its
// title or sound changes the arguments the lossless test expects.
VectorOptions read(const Args& encoder)
{
    Args vector = { "Mencoder", "dvdnav://1", "-oac", "mp3lame" };
    vector.insert(vector.end(), encoder.begin(), encoder.end());
    vector.insert(vector.end(), { "-o", "out" });
    return readVector(vector, {}).options;
}

} // namespace

// The lists are compared whole, so the order of the options counts as well. The codec comes first
// wherever the vector names it, as WMV 8 shows with "vglobal=1" ahead of its codec. Flags are
// gathered into one option behind lavc's other items: "v4mv" stands before "trell" in the high
// quality DivX vector, yet "+mv4" ends its list. "autoaspect" leaves nothing in ffmpeg's options.
TEST(PictureEncoders, NamesTheProfilesEncodersAsFfmpegTakesThem)
{
    // A bit rate of 1500 becomes "1500k", while 20000000 is already in bits and stays as it is.
    // Xvid's key pictures at 30000/1001 come from ten seconds of 29.97 frames, 299.7, cut down to
    // 299, since 300 frames would last longer than ten seconds. For x264, a bare item such as
    // "nocabac" gets "=1" so that it reads as a key with a value, and the profile leaves the items
    // for an option of its own.
    const struct {
        const char* profile;
        Args mencoder;
        // Empty when the vector has no counterpart. One item that cannot be carried over refuses
        // the whole encoder: "qpel" does so although the "bitrate" beside it could be kept.
        std::optional<Args> ffmpeg;
    } cases[] = {
        { "DivX", { "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4:vbitrate=1500:autoaspect:keyint=132:threads=2" },
            Args { "-c:v", "mpeg4", "-b:v", "1500k", "-g", "132", "-threads", "2" } },
        { "DivX, high quality",
            { "-ovc", "lavc", "-lavcopts",
                "vcodec=mpeg4:vbitrate=1500:autoaspect:v4mv:trell:vhq:keyint=132:threads=2" },
            Args { "-c:v", "mpeg4", "-b:v", "1500k", "-trellis", "1", "-mbd", "2", "-g", "132", "-threads", "2",
                "-flags:v", "+mv4" } },
        { "MPEG-2, the sound's items left to the sound",
            { "-ovc", "lavc", "-lavcopts",
                "acodec=mp2:abitrate=128:vcodec=mpeg2video:vrc_buf_size=1835:vrc_maxrate=6000:vbitrate=6000:keyint=15:"
                "vstrict=0:autoaspect:vmax_b_frames=2:vb_strategy=1:threads=2" },
            Args { "-c:v", "mpeg2video", "-bufsize", "1835k", "-maxrate", "6000k", "-b:v", "6000k", "-g", "15",
                "-strict:v", "0", "-bf", "2", "-b_strategy", "1", "-threads", "2" } },
        { "FLV", { "-ovc", "lavc", "-lavcopts", "vcodec=flv:vbitrate=800:mbd=2:mv0:trell:v4mv:cbp:last_pred=3" },
            Args { "-c:v", "flv", "-g", "250", "-b:v", "800k", "-mbd", "2", "-trellis", "1", "-last_pred", "3",
                "-flags:v", "+mv4", "-mpv_flags", "+mv0+cbp_rd" } },
        { "WMV 8", { "-ovc", "lavc", "-lavcopts", "vglobal=1:vcodec=wmv2:autoaspect:vbitrate=1500" },
            Args { "-c:v", "wmv2", "-g", "250", "-b:v", "1500k", "-flags:v", "+global_header" } },
        { "a bit rate in bits a second", { "-ovc", "lavc", "-lavcopts", "vbitrate=20000000" },
            Args { "-c:v", "mpeg4", "-g", "250", "-b:v", "20000000" } },
        // Xvid as mencoder's works unless told otherwise, its key pictures ten seconds apart at most.
        { "Xvid", { "-ovc", "xvid", "-xvidencopts", "bitrate=1500:autoaspect:threads=2" },
            Args { "-c:v", "libxvid", "-b:v", "1500k", "-threads", "2", "-g", "250", "-me_quality", "6", "-trellis",
                "1", "-flags:v", "+mv4+aic", "-mbd", "1" } },
        { "Xvid at 29.97", { "-ovc", "xvid", "-xvidencopts", "bitrate=1500", "-ofps", "30000/1001" },
            Args { "-c:v", "libxvid", "-b:v", "1500k", "-g", "299", "-me_quality", "6", "-trellis", "1", "-flags:v",
                "+mv4+aic", "-mbd", "1" } },
        { "Xvid, high quality", { "-ovc", "xvid", "-xvidencopts", "vhq=1:chroma_opt:quant_type=mpeg:bitrate=1500" },
            Args { "-c:v", "libxvid", "-b:v", "1500k", "-g", "250", "-me_quality", "6", "-trellis", "1", "-flags:v",
                "+mv4+aic", "-mbd", "1", "-mpeg_quant", "1" } },
        { "Xvid's widest search", { "-ovc", "xvid", "-xvidencopts", "vhq=4:bitrate=1500" },
            Args { "-c:v", "libxvid", "-b:v", "1500k", "-g", "250", "-me_quality", "6", "-trellis", "1", "-flags:v",
                "+mv4+aic", "-mbd", "2" } },
        { "H.264 in a transport stream",
            { "-ovc", "x264", "-x264encopts",
                "crf=22:sar=1/1:trellis=1:chroma_me:threads=auto:level_idc=30:bframes=0:no8x8dct:frameref=6:"
                "nocabac:me=umh:profile=baseline:bitrate=2000" },
            Args { "-c:v", "libx264", "-profile:v", "baseline", "-x264-params",
                "crf=22:sar=1/1:trellis=1:chroma_me=1:threads=auto:level_idc=30:bframes=0:no8x8dct=1:frameref=6:"
                "nocabac=1:me=umh:bitrate=2000" } },
        // A pass of two, as the program marks it among lavc's items whatever the encoder, keeps the log it names.
        { "a pass of two", { "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4:vbitrate=1500:vpass=2", "-passlogfile", "/p" },
            Args { "-c:v", "mpeg4", "-g", "250", "-b:v", "1500k", "-pass", "2", "-passlogfile", "/p" } },
        { "an x264 pass of two",
            { "-ovc", "x264", "-x264encopts", "bitrate=1500", "-lavcopts", "vpass=1", "-passlogfile", "/p" },
            Args { "-c:v", "libx264", "-x264-params", "bitrate=1500", "-pass", "1", "-passlogfile", "/p" } },
        // A pass without its log, x264's own pass options, and Xvid's options the profiles do not name have no
        // counterpart here.
        { "a pass without its log", { "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4:vpass=2" }, std::nullopt },
        { "x264's own pass", { "-ovc", "x264", "-x264encopts", "bitrate=1500:pass=1" }, std::nullopt },
        { "Xvid's quarter pixels", { "-ovc", "xvid", "-xvidencopts", "qpel:bitrate=1500" }, std::nullopt },
        { "a picture copied", { "-ovc", "copy" }, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        const VectorOptions options = read(c.mencoder);
        // A vector that yields no positive rate is taken at 25 frames a second, and ten seconds of
        // that make the 250 expected of Xvid without "-ofps".
        const double rate = framesASecond(options.outputRate);
        EXPECT_EQ(ffmpegPictureEncoder(options, rate > 0 ? rate : 25), c.ffmpeg);
    }
}

// mencoder hands over a lossless picture of the aspect asked, the sound's lavc items kept for the sound's rules.
TEST(PictureEncoders, HasMencoderEncodeThePictureLosslessly)
{
    const struct {
        const char* profile;
        Args mencoder;
        Args lossless;
        // The items that are to stand for "-lavcopts" afterwards. The old codec, its bit rate and
        // its key picture distance go, while "acodec" and "autoaspect" stay. The order is part of
        // what is compared: the lossless codec follows items lavc already had, but precedes an
        // "autoaspect" brought over from Xvid's options.
        std::vector<std::string> lavcItems;
    } cases[] = {
        { "DivX", { "-ovc", "lavc", "-lavcopts", "acodec=mp2:vcodec=mpeg4:vbitrate=1500:autoaspect:keyint=132" },
            { "-ovc", "lavc", "-lavcopts", "" }, { "acodec=mp2", "autoaspect", "vcodec=ffvhuff" } },
        { "Xvid", { "-ovc", "xvid", "-xvidencopts", "bitrate=1500:autoaspect:threads=2" },
            { "-ovc", "lavc", "-lavcopts", "" }, { "vcodec=ffvhuff", "autoaspect" } },
        { "H.264", { "-ovc", "x264", "-x264encopts", "crf=22:sar=1/1", "-of", "avi" },
            { "-ovc", "lavc", "-lavcopts", "" }, { "vcodec=ffvhuff" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        // Not const, because encodePictureLosslessly rewrites the options in place.
        VectorOptions options = read(c.mencoder);
        encodePictureLosslessly(options);
        Args expected = { "-noconfig", "all", "dvd://1", "-oac", "mp3lame" };
        expected.insert(expected.end(), c.lossless.begin(), c.lossless.end());
        EXPECT_EQ(options.arguments, expected);
        EXPECT_EQ(options.lavcItems, c.lavcItems);
        // An assertion that stops the test, since the next line reads the place and there would be
        // nothing to read without it.
        ASSERT_TRUE(options.places.lavc.has_value());
        // The place is that of the value, one behind the option's name. Xvid and x264 vectors have
        // no "-lavcopts" at first, so for them the place must be set along with the new arguments.
        EXPECT_EQ(options.arguments[*options.places.lavc - 1], "-lavcopts");
        // The encoder's own options are gone from the arguments, so a place kept for them would
        // point at something else.
        EXPECT_FALSE(options.places.videoEncoderOptions.has_value());
    }
}
