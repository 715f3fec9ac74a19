#include "AVEncoder/AVEncoderApi.h"

#include "Engine.h"
#include "MediaProbe.h"

namespace {

// Thumbnails are grabbed by a run of their own, so the folder is not needed here.
AVEncoderProbeResult* probe(const char* path, const char* /*thumbnailFolder*/)
{
    return AVEncoder::probeMedia(path);
}

const AVEncoderTable kTable {
    AVEncoder::Engine::init,
    AVEncoder::Engine::run,
    AVEncoder::Engine::uninit,
    AVEncoder::Engine::stop,
    AVEncoder::Engine::progress,
    AVEncoder::Engine::fontInit,
    AVEncoder::Engine::setLogCallback,
    AVEncoder::Engine::setEnvironment,
    probe,
    AVEncoder::freeProbeResult,
    AVEncoder::Engine::setPipe,
    AVEncoder::Engine::setWorkingFolder,
    AVEncoder::Engine::setPipeFrames,
    AVEncoder::Engine::pipeFrameRate,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const AVEncoderTable* GetAVEncoder(void)
{
    return &kTable;
}
