#include "commands/ffmpeg/FfmpegCmdManager.h"

#include "commands/ffmpeg/FFMPEGAudioConverterCmd.h"
#include "commands/ffmpeg/FFMPEGFormatCommands.h"

namespace ConverterCmd {

namespace {

using Make = std::unique_ptr<TConverterCmd> (*)();

template <typename Cmd> std::unique_ptr<TConverterCmd> make()
{
    return std::make_unique<Cmd>();
}

// Registry order. Keys are unique, so the order only decides what is made first.
const Make REGISTRY[] = {
    make<TMuxConverterCmd>,
    make<TFFMPEGH264ConverterCmd>,
    make<TFFMPEGH265ConverterCmd>,
    make<TFFMPEGH264HDConverterCmd>,
    make<TFFMPEGMPEG4ConverterCmd>,
    make<TFFMPEGAiffConverterCmd>,
    make<TFFMPEGMp3ConverterCmd>,
    make<TFFMPEGAacConverterCmd>,
    make<TFFMPEGAc3ConverterCmd>,
    make<TFFMPEGAuConverterCmd>,
    make<TFFMPEGCafConverterCmd>,
    make<TFFMPEGDtsConverterCmd>,
    make<TFFMPEGFlacConverterCmd>,
    make<TFFMPEGM4rConverterCmd>,
    make<TFFMPEGAlacConverterCmd>,
    make<TFFMPEGOggConverterCmd>,
    make<TFFMPEGRaConverterCmd>,
    make<TFFMPEGWavConverterCmd>,
    make<TFFMPEGWmaConverterCmd>,
    make<TFFMPEG3g2ConverterCmd>,
    make<TFFMPEG3gpConverterCmd>,
    make<TFFMPEGAsfConverterCmd>,
    make<TFFMPEGAviConverterCmd>,
    make<TFFMPEGF4vConverterCmd>,
    make<TFFMPEGFlvConverterCmd>,
    make<TFFMPEGMpeg1ConverterCmd>,
    make<TFFMPEGMpeg2ConverterCmd>,
    make<TFFMPEGMpeg2Ac3ConverterCmd>,
    make<TFFMPEGRmConverterCmd>,
    make<TFFMPEGSwfConverterCmd>,
    make<TFFMPEGWebmConverterCmd>,
    make<TFFMPEGWmvConverterCmd>,
    make<TFFMPEGMkvConverterCmd>,
    make<TFFMPEGMkvHDConverterCmd>,
    make<TFFMPEGDvConverterCmd>,
    make<TFFMPEGNtscConverterCmd>,
    make<TFFMPEGPalConverterCmd>,
    make<TFFMPEGProRes422HQConverterCmd>,
    make<TFFMPEGProRes422ConverterCmd>,
    make<TFFMPEGProRes422LTConverterCmd>,
    make<TFFMPEGProRes422PoxyConverterCmd>,
    make<TFFMPEGMPEG4MP3ConverterCmd>,
};

std::unique_ptr<TFfmpegCmdManager>& instance()
{
    static std::unique_ptr<TFfmpegCmdManager> manager;
    return manager;
}

} // namespace

TFfmpegCmdManager::TFfmpegCmdManager()
{
    m_Commands.reserve(std::size(REGISTRY));
    for (Make makeCmd : REGISTRY)
        m_Commands.push_back(makeCmd());
}

TFfmpegCmdManager::~TFfmpegCmdManager()
{
    for (auto& cmd : m_Commands)
        cmd.reset();
}

TConverterCmd* TFfmpegCmdManager::FindCmd(const QString& key) const
{
    for (const auto& cmd : m_Commands) {
        if (cmd->GetName() == key)
            return cmd.get();
    }
    return nullptr;
}

TFfmpegCmdManager* GetFfmpegCmdManager()
{
    auto& manager = instance();
    if (!manager)
        manager = std::make_unique<TFfmpegCmdManager>();
    return manager.get();
}

void DeleteFfmpegCmdManager()
{
    instance().reset();
}

} // namespace ConverterCmd
