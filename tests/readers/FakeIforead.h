#pragma once

#include "iforead/IforeadApi.h"

#include <string>
#include <vector>

// A scripted stand-in for the DVD structure module, built as iforead.so in a folder of its own. The test
// keeps one load of it open, so the script survives the reader's own loads and frees.
struct FakeIforeadScript {
    IforeadDisc* disc = nullptr; // what get_dvd_info returns (the test owns it); null: no DVD
    std::vector<std::string> logLines; // sent through the log function during get_dvd_info

    std::string readPath;
    int freeCalls = 0;
};

extern "C" FakeIforeadScript* FakeIforeadScriptInstance();
using FakeIforeadScriptFunction = FakeIforeadScript* (*)();
