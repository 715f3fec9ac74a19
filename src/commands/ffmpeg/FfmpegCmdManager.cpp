/*
 * Keeps a constant table of maker functions, one per ffmpeg-style command class, and hands it to
 * the shared registry base, which does the remaining work. A command class belongs to this
 * registry only through its entry in the table. The process-wide instance sits in a holder shared
 * by the two free functions: the getter fills it on first use, and the delete function empties it
 * so that a later get starts afresh.
 */
#include "commands/ffmpeg/FfmpegCmdManager.h"

#include "commands/ffmpeg/FFMPEGAudioConverterCmd.h"
#include "commands/ffmpeg/FFMPEGFormatCommands.h"

namespace ConverterCmd {

namespace {

// Registry order. Keys are unique, so the order only decides what is made first.
const TCmdRegistry::Make REGISTRY[] = {
    MakeCmd<TMuxConverterCmd>,
    MakeCmd<TFFMPEGH264ConverterCmd>,
    MakeCmd<TFFMPEGH265ConverterCmd>,
    MakeCmd<TFFMPEGH264HDConverterCmd>,
    MakeCmd<TFFMPEGMPEG4ConverterCmd>,
    MakeCmd<TFFMPEGAiffConverterCmd>,
    MakeCmd<TFFMPEGMp3ConverterCmd>,
    MakeCmd<TFFMPEGAacConverterCmd>,
    MakeCmd<TFFMPEGAc3ConverterCmd>,
    MakeCmd<TFFMPEGAuConverterCmd>,
    MakeCmd<TFFMPEGCafConverterCmd>,
    MakeCmd<TFFMPEGDtsConverterCmd>,
    MakeCmd<TFFMPEGFlacConverterCmd>,
    MakeCmd<TFFMPEGM4rConverterCmd>,
    MakeCmd<TFFMPEGAlacConverterCmd>,
    MakeCmd<TFFMPEGOggConverterCmd>,
    MakeCmd<TFFMPEGRaConverterCmd>,
    MakeCmd<TFFMPEGWavConverterCmd>,
    MakeCmd<TFFMPEGWmaConverterCmd>,
    MakeCmd<TFFMPEG3g2ConverterCmd>,
    MakeCmd<TFFMPEG3gpConverterCmd>,
    MakeCmd<TFFMPEGAsfConverterCmd>,
    MakeCmd<TFFMPEGAviConverterCmd>,
    MakeCmd<TFFMPEGF4vConverterCmd>,
    MakeCmd<TFFMPEGFlvConverterCmd>,
    MakeCmd<TFFMPEGMpeg1ConverterCmd>,
    MakeCmd<TFFMPEGMpeg2ConverterCmd>,
    MakeCmd<TFFMPEGMpeg2Ac3ConverterCmd>,
    MakeCmd<TFFMPEGRmConverterCmd>,
    MakeCmd<TFFMPEGSwfConverterCmd>,
    MakeCmd<TFFMPEGWebmConverterCmd>,
    MakeCmd<TFFMPEGWmvConverterCmd>,
    MakeCmd<TFFMPEGMkvConverterCmd>,
    MakeCmd<TFFMPEGMkvHDConverterCmd>,
    MakeCmd<TFFMPEGDvConverterCmd>,
    MakeCmd<TFFMPEGNtscConverterCmd>,
    MakeCmd<TFFMPEGPalConverterCmd>,
    MakeCmd<TFFMPEGProRes422HQConverterCmd>,
    MakeCmd<TFFMPEGProRes422ConverterCmd>,
    MakeCmd<TFFMPEGProRes422LTConverterCmd>,
    MakeCmd<TFFMPEGProRes422PoxyConverterCmd>,
    MakeCmd<TFFMPEGMPEG4MP3ConverterCmd>,
};

} // namespace

// The array is passed whole, with no separate count to keep in step when an entry is added.
TFfmpegCmdManager::TFfmpegCmdManager()
    : TCmdRegistry(REGISTRY)
{
}

TFfmpegCmdManager* GetFfmpegCmdManager()
{
    return GetRegistry<TFfmpegCmdManager>();
}

void DeleteFfmpegCmdManager()
{
    // Resetting the holder destroys the registry, so pointers obtained earlier from
    // GetFfmpegCmdManager must not be used after this.
    RegistryInstance<TFfmpegCmdManager>().reset();
}

} // namespace ConverterCmd
