/*
 * Stands in for the DVD reading module, answering from a script that tests fill through
 * FakeIforeadScriptInstance.
 */
#include "FakeIforead.h"

namespace {

FakeIforeadScript script;
void (*logFunction)(const char*) = nullptr;

} // namespace

extern "C" __attribute__((visibility("default"))) IforeadDisc* get_dvd_info(const char* path)
{
    script.readPath = path;
    // Replayed before the disc is returned, and dropped if no log function was set beforehand.
    for (const std::string& line : script.logLines) {
        if (logFunction)
            logFunction(line.c_str());
    }
    return script.disc;
}

// Only counts the call; the disc stays with the script.
extern "C" __attribute__((visibility("default"))) void free_dvd_info(IforeadDisc*)
{
    ++script.freeCalls;
}

extern "C" __attribute__((visibility("default"))) void SetDebugLogFunction(void (*log)(const char* line))
{
    logFunction = log;
}

extern "C" __attribute__((visibility("default"))) FakeIforeadScript* FakeIforeadScriptInstance()
{
    return &script;
}
