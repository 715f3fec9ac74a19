/*
 * Stands in for the encoder module: the exported table leads to functions that record each call in
 * one script and answer from it. A test reaches the same script through FakeEngineScriptInstance.
 * Nothing here resets it, so its counts and runs last as long as the module stays loaded.
 */
#include "FakeEngine.h"

#include <QImage>
#include <QString>

namespace {

FakeEngineScript script;

void init()
{
    ++script.initCalls;
}

int32_t run(int32_t argc, const char* const* argv)
{
    script.runs.emplace_back(argv, argv + argc);
    const size_t number = script.runs.size() - 1;
    // The first run takes runResults[0]; runs beyond the list succeed with 0.
    const int32_t result = number < script.runResults.size() ? script.runResults[number] : 0;
    // A successful run leaves a real JPEG at its last argument, whatever that name's extension.
    if (result == 0 && argc > 0) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(QString::fromUtf8(argv[argc - 1]), "JPEG");
    }
    return result;
}

void uninit()
{
    ++script.uninitCalls;
}

AVEncoderProbeResult* probe(const char* path, const char*)
{
    script.probedPath = path;
    return script.probeResult;
}

// Clears the caller's pointer but releases nothing, since probe handed out the script's own
// pointer.
void freeProbe(AVEncoderProbeResult** result)
{
    ++script.freeProbeCalls;
    *result = nullptr;
}

// Filled by position, so the order must match AVEncoderTable; the null entries must not be called.
const AVEncoderTable table = { init, run, uninit, nullptr, nullptr, nullptr, nullptr, nullptr, probe, freeProbe,
    nullptr, nullptr, nullptr, nullptr };

} // namespace

extern "C" __attribute__((visibility("default"))) const AVEncoderTable* GetAVEncoder()
{
    return &table;
}

extern "C" __attribute__((visibility("default"))) FakeEngineScript* FakeEngineScriptInstance()
{
    return &script;
}
