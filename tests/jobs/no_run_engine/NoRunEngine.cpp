// An engine module whose table lacks the run entry; it counts its init and uninit calls, and reports the
// progress the test sets.
#include "AVEncoder/AVEncoderApi.h"

namespace {

int initCalls = 0;
int uninitCalls = 0;
AVEncoderProgress state {};

void init()
{
    ++initCalls;
}

void uninit()
{
    ++uninitCalls;
}

const AVEncoderProgress* progress()
{
    return &state;
}

const AVEncoderTable table = { init, nullptr, uninit, nullptr, progress, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };

} // namespace

extern "C" __attribute__((visibility("default"))) const AVEncoderTable* GetAVEncoder(void)
{
    return &table;
}

extern "C" __attribute__((visibility("default"))) int NoRunEngineUninitCalls(void)
{
    return uninitCalls;
}

extern "C" __attribute__((visibility("default"))) int NoRunEngineInitCalls(void)
{
    return initCalls;
}

extern "C" __attribute__((visibility("default"))) void NoRunEngineSetProgress(int32_t frame, float fps, int32_t seconds)
{
    state = { frame, fps, seconds };
}
