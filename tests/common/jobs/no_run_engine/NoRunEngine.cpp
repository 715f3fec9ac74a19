// An engine module whose table lacks the run entry; it counts its init and uninit calls.
#include "AVEncoder/AVEncoderApi.h"

namespace {

int initCalls = 0;
int uninitCalls = 0;

void init()
{
    ++initCalls;
}

void uninit()
{
    ++uninitCalls;
}

const AVEncoderTable table
    = { init, nullptr, uninit, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };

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
