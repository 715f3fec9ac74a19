#pragma once

#include "commands/kocore/OptionText.h"

// The container, encoder and decoder options that the koCore commands name, as data. Each format class
// picks its entries; the device commands pick among the same entries.
namespace ConverterCmd::KoCoreOptions {

// Containers.
extern const OptionText Mp4Container;
extern const OptionText MovContainer;
extern const OptionText IpodContainer;
extern const OptionText ThreeGpContainer;
extern const OptionText PspContainer;
extern const OptionText MpegTsContainer;
extern const OptionText FlvContainer;
extern const OptionText AsfContainer;
extern const OptionText AviXvidContainer;
extern const OptionText AviDx50Container;
extern const OptionText DvdMpegContainer;
extern const OptionText RawAudioContainer;

// Audio encoders.
extern const OptionText FaacAudio;
extern const OptionText LavcAudio; // the codec rides in the video's "-lavcopts"
extern const OptionText Mp3CbrAudio;
extern const OptionText Mp3AbrAudio;
extern const OptionText Mp2Audio;
extern const OptionText Ac3Audio;
extern const OptionText WmaAudio;
extern const OptionText AacRawAudio;
extern const OptionText PcmAudio;
extern const OptionText CopyAudio;

// Video encoders.
extern const OptionText X264Video;
extern const OptionText SonyX264Video;
extern const OptionText TsX264Video;
extern const OptionText Mpeg4LavcVideo;
extern const OptionText SonyMpeg4LavcVideo;
extern const OptionText TsMpeg4LavcVideo;
extern const OptionText Mpeg2Video;
extern const OptionText FlvVideo;
extern const OptionText FlvHqVideo;
extern const OptionText XvidVideo;
extern const OptionText XvidHqVideo;
extern const OptionText DivxVideo;
extern const OptionText DivxHqVideo;
extern const OptionText Wmv2Video;
extern const OptionText FramenoVideo;

// Streams of a merged build: the files being joined are already encoded.
extern const OptionText CopyBoth;
extern const OptionText CopyVideo;
extern const OptionText Mpeg4MergeAudioCopyVideo;

// Decoders: safe mode names the DVD decoders and reads without a cache.
extern const OptionText SafeModeDecoders;
extern const OptionText DvdDecoders;
extern const OptionText CachedDecoders;
// Reading for a stream copy: no decoders to name, the cache only outside safe mode.
extern const OptionText Uncached;

} // namespace ConverterCmd::KoCoreOptions
