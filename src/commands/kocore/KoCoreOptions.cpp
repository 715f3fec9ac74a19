/*
 * Holds the option entries as constant data. An entry is a list of fixed arguments, optionally
 * followed by one option text with placeholders and the list of values that fill them from left to
 * right. The command base's AddOptions appends the fixed arguments first and the filled text after
 * them, so the last fixed argument, such as "-lameopts", is the one that takes the text as its
 * value. The extern declarations in the included header give these constants external linkage;
 * without them a const object at namespace scope would stay private to this translation unit.
 */
#include "commands/kocore/KoCoreOptions.h"

namespace ConverterCmd::KoCoreOptions {

namespace {
// Short names for the value lists below. A list must have one value for each placeholder of its
// text, in the same order, and a value is named twice if the text needs it twice.
constexpr auto VideoBitrate = OptionValue::VideoBitrate;
constexpr auto AudioBitrates = OptionValue::AudioBitrates;
constexpr auto ThreadNum = OptionValue::ThreadNum;
} // namespace

// "-of lavf" hands the muxing to libavformat, and "format=" picks the muxer. With no option text
// and no values, these entries give the same arguments for every item.
const OptionText Mp4Container { { "-of", "lavf", "-lavfopts", "format=mp4" } };
const OptionText MovContainer { { "-of", "lavf", "-lavfopts", "format=mov" } };
const OptionText IpodContainer { { "-of", "lavf", "-lavfopts", "format=ipod" } };
const OptionText ThreeGpContainer { { "-of", "lavf", "-lavfopts", "format=3gp" } };
const OptionText PspContainer { { "-of", "lavf", "-lavfopts", "format=psp" } };
const OptionText MpegTsContainer { { "-of", "lavf", "-lavfopts", "format=mpegts" } };
const OptionText FlvContainer { { "-of", "lavf", "-lavfopts", "format=flv" } };
const OptionText AsfContainer { { "-of", "lavf", "-lavfopts", "format=asf" } };
// "-ffourcc" sets the codec tag stored in the AVI header, by which players choose a decoder. It
// leaves the encoded stream itself as it is, so the tag has to suit the video encoder used with
// it.
const OptionText AviXvidContainer { { "-of", "avi", "-ffourcc", "XVID" } };
const OptionText AviDx50Container { { "-of", "avi", "-ffourcc", "DX50" } };
// "tsaf" asks the MPEG muxer for timestamps on all frames where possible, which DVD authoring
// tools rely on.
const OptionText DvdMpegContainer { { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf" } };
const OptionText RawAudioContainer { { "-of", "rawaudio" } };

// An audio bitrate of 128 gives "br=128:mpeg=4:object=2:raw". "raw" leaves the AAC frames without
// ADTS headers and puts the decoder setup into the container, so the container must be one that
// can store it.
const OptionText FaacAudio { { "-oac", "faac", "-faacopts" }, "br=%s:mpeg=4:object=2:raw", { AudioBitrates } };
// Names no codec by itself. It belongs with a video entry whose text has "acodec" and "abitrate",
// such as Mpeg4LavcVideo; with another one the encoder would fall back to its default audio codec.
const OptionText LavcAudio { { "-oac", "lavc" } };
const OptionText Mp3CbrAudio { { "-oac", "mp3lame", "-lameopts" }, "mode=0:cbr:br=%s", { AudioBitrates } };
// Aims at the bitrate as an average, where Mp3CbrAudio holds it constant from frame to frame.
const OptionText Mp3AbrAudio { { "-oac", "mp3lame", "-lameopts" }, "abr:br=%s", { AudioBitrates } };
const OptionText Mp2Audio { { "-oac", "lavc", "-lavcopts" }, "acodec=mp2:abitrate=%s", { AudioBitrates } };
const OptionText Ac3Audio { { "-oac", "lavc", "-lavcopts" }, "acodec=ac3_fixed:abitrate=%s", { AudioBitrates } };
const OptionText WmaAudio { { "-oac", "lavc", "-lavcopts" }, "aglobal=1:acodec=wmav2:abitrate=%s", { AudioBitrates } };
const OptionText AacRawAudio { { "-oac", "lavc", "-lavcopts" }, "acodec=libfaac:abitrate=%s", { AudioBitrates } };
const OptionText PcmAudio { { "-oac", "pcm" } };
const OptionText CopyAudio { { "-oac", "copy" } };

// Both "crf" and "bitrate" choose x264's rate control, and the later one wins, so "bitrate" has to
// stay last for the target's bitrate to count. No B-frames, "nocabac" and "no8x8dct" keep the
// stream within the baseline profile. "global_header" moves the parameter sets into the container
// header, where MP4-like files expect them; TsX264Video leaves it out because a transport stream
// carries them in the stream.
const OptionText X264Video { { "-ovc", "x264", "-x264encopts" },
    "crf=22:sar=1/1:threads=auto:global_header:level_idc=30:bframes=0:no8x8dct:frameref=6:partitions=all:keyint=60:"
    "nocabac:trellis=1:chroma_me:me=umh:weightp=0:subq=5:profile=baseline:level=30:bitrate=%s",
    { VideoBitrate } };
// Names "global_header" twice; kept as written.
const OptionText SonyX264Video { { "-ovc", "x264", "-x264encopts" },
    "crf=22:sar=1/1:threads=auto:global_header:level_idc=41:bframes=0:frameref=4:global_header:partitions=all:"
    "keyint=60:me=umh:weightp=0:subq=9:profile=high:bitrate=%s",
    { VideoBitrate } };
// Names "trellis=1:chroma_me" twice; kept as written.
const OptionText TsX264Video { { "-ovc", "x264", "-x264encopts" },
    "crf=22:sar=1/1:trellis=1:chroma_me:trellis=1:chroma_me:threads=auto:level_idc=30:bframes=0:no8x8dct:frameref=6:"
    "partitions=all:keyint=60:nocabac:me=umh:weightp=0:subq=5:profile=baseline:level=30:bitrate=%s",
    { VideoBitrate } };
// Sets sound and picture in one "-lavcopts" text. Values 1500, 128 and 4 end it with
// "vbitrate=1500:abitrate=128:threads=4"; swapping the first two in the list would swap the
// bitrates without any error.
const OptionText Mpeg4LavcVideo { { "-ovc", "lavc", "-lavcopts" },
    "aglobal=3:vglobal=3:vcodec=mpeg4:level=30:vmax_b_frames=0:autoaspect:acodec=libfaac:vbitrate=%s:abitrate=%s:"
    "threads=%d",
    { VideoBitrate, AudioBitrates, ThreadNum } };
// Has no "autoaspect", so unlike Mpeg4LavcVideo it does not have the encoder work out the display
// aspect and store it in the stream.
const OptionText SonyMpeg4LavcVideo { { "-ovc", "lavc", "-lavcopts" },
    "aglobal=1:vglobal=1:coder=1:vcodec=mpeg4:acodec=libfaac:vbitrate=%s:abitrate=%s:threads=%d",
    { VideoBitrate, AudioBitrates, ThreadNum } };
// Without "vglobal" the video headers stay in the stream, so a player that joins a transport
// stream midway can still start decoding.
const OptionText TsMpeg4LavcVideo { { "-ovc", "lavc", "-lavcopts" },
    "aglobal=1:vcodec=mpeg4:level=30:vmax_b_frames=0:autoaspect:acodec=libfaac:vbitrate=%s:abitrate=%s:threads=%d",
    { VideoBitrate, AudioBitrates, ThreadNum } };
// VideoBitrate is listed twice because it fills both the peak and the average rate: 6000 gives
// "vrc_maxrate=6000:vbitrate=6000". The peak limit works together with "vrc_buf_size", so the two
// should be changed together.
const OptionText Mpeg2Video { { "-ovc", "lavc", "-lavcopts" },
    "vcodec=mpeg2video:vrc_buf_size=1835:vrc_maxrate=%s:vbitrate=%s:keyint=15:vstrict=0:autoaspect:vmax_b_frames=2:"
    "vb_strategy=1:threads=%d",
    { VideoBitrate, VideoBitrate, ThreadNum } };
// "cbp" works only together with "trell"; dropping one means dropping the other.
const OptionText FlvVideo { { "-ovc", "lavc", "-lavcopts" }, "vcodec=flv:vbitrate=%s:mv0:trell:v4mv:cbp:last_pred=3",
    { VideoBitrate } };
// Differs from FlvVideo only by "mbd=2", which spends more encoding time on choosing macroblock
// modes at the same target bitrate.
const OptionText FlvHqVideo { { "-ovc", "lavc", "-lavcopts" },
    "vcodec=flv:vbitrate=%s:mbd=2:mv0:trell:v4mv:cbp:last_pred=3", { VideoBitrate } };
const OptionText XvidVideo { { "-ovc", "xvid", "-xvidencopts" }, "bitrate=%s:autoaspect:threads=%d",
    { VideoBitrate, ThreadNum } };
const OptionText XvidHqVideo { { "-ovc", "xvid", "-xvidencopts" },
    "vhq=1:chroma_opt:quant_type=mpeg:bitrate=%s:autoaspect:threads=%d", { VideoBitrate, ThreadNum } };
// "keyint" is the longest distance between key frames, in frames: 132 at 25 frames a second is
// about 5.3 seconds, which bounds how coarse seeking can get.
const OptionText DivxVideo { { "-ovc", "lavc", "-lavcopts" },
    "vcodec=mpeg4:vbitrate=%s:autoaspect:keyint=132:threads=%d", { VideoBitrate, ThreadNum } };
const OptionText DivxHqVideo { { "-ovc", "lavc", "-lavcopts" },
    "vcodec=mpeg4:vbitrate=%s:autoaspect:v4mv:trell:vhq:keyint=132:threads=%d", { VideoBitrate, ThreadNum } };
const OptionText Wmv2Video { { "-ovc", "lavc", "-lavcopts" }, "vglobal=1:vcodec=wmv2:autoaspect:vbitrate=%s",
    { VideoBitrate } };
// Writes frame numbers in place of encoded pictures, for output where only the sound matters.
const OptionText FramenoVideo { { "-ovc", "frameno" } };

// Nothing is encoded again, so the joined files must agree in codecs, frame size and sound format,
// and the target's bitrates play no part.
const OptionText CopyBoth { { "-oac", "copy", "-ovc", "copy" } };
const OptionText CopyVideo { { "-ovc", "copy" } };
// Encodes the sound again and copies the picture. The "-lavcopts" text has nothing to fill in, so
// it stands among the fixed arguments; with no "abitrate" the encoder's default bitrate applies.
const OptionText Mpeg4MergeAudioCopyVideo { { "-oac", "lavc", "-lavcopts", "aglobal=1:acodec=libfaac", "-ovc",
    "copy" } };

// The comma after a decoder name matters: it lets the player try its other decoders when the named
// one does not work. Without it, a failure of that decoder would leave the stream undecoded.
const OptionText SafeModeDecoders { { "-vc", "mpeg12,", "-ac", "a52,", "-nocache" } };
const OptionText DvdDecoders { { "-vc", "mpeg12,", "-ac", "a52," } };
// The cache size is in kilobytes, so 8192 is 8 MB.
const OptionText CachedDecoders { { "-cache", "8192" } };
const OptionText Uncached { { "-nocache" } };

} // namespace ConverterCmd::KoCoreOptions
