#pragma once

#include "AVEncoder/AVEncoderApi.h"

#include <string>
#include <vector>

// A scripted stand-in for the engine module, built as AVEncoder.so in a folder of its own. The test keeps
// one load of it open, so the script survives the probe's own loads and frees.
struct FakeEngineScript {
    // What probe returns (the test owns it); null makes the file unreadable.
    AVEncoderProbeResult* probeResult = nullptr;
    // Result of each run in turn; runs past the list succeed. A successful run writes a 320x240 JPEG
    // to the vector's last entry.
    std::vector<int32_t> runResults;

    std::string probedPath;
    std::vector<std::vector<std::string>> runs;
    int initCalls = 0;
    int uninitCalls = 0;
    int freeProbeCalls = 0;
};

extern "C" FakeEngineScript* FakeEngineScriptInstance();
using FakeEngineScriptFunction = FakeEngineScript* (*)();
