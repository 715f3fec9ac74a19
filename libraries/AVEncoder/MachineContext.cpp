/*
 * Supplies what the argument translation must know of this machine: encoder questions go to the
 * linked libavcodec when asked, and the core count comes from libavutil.
 */
#include "MachineContext.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/cpu.h>
}

namespace AVEncoder {

TranslationContext machineContext(const std::string& ffmpegPath, const std::map<std::string, std::string>& pipes,
    const std::map<std::string, PipeFrames>& pipeFrames)
{
    return { ffmpegPath, pipes, pipeFrames,
        [](const std::string& name) { return avcodec_find_encoder_by_name(name.c_str()) != nullptr; } };
}

int machineCores()
{
    return av_cpu_count();
}

} // namespace AVEncoder
