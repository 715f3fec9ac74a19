// A mencoder-style engine module that plays a script the test sets through its own handle: the result of
// each run, the position it reports, the log lines it writes, a fault it raises or a wait for the stop.
#include "koCoreHD/KoCoreHDApi.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Script {
    int32_t result = 0;
    std::vector<std::string> lines;
    bool fault = false;
    bool waitForStop = false;
};

std::mutex mutex;
Script script;
std::atomic<int32_t> position = 0;
std::atomic<int32_t> runs = 0;
std::atomic<int32_t> lastCount = 0;
std::atomic<bool> stopped = false;
KoCoreHDLogCallback logCallback = nullptr;
KoCoreHDMessagePoster poster = nullptr;

// Only a guard against a hang, sized as the tests' own waits: a run waiting for the stop ends with it.
constexpr auto StopWaitLimit = std::chrono::minutes(3);

} // namespace

extern "C" {

__attribute__((visibility("default"))) void Scripted_SetRun(
    int32_t result, const char* lines, int32_t fault, int32_t waitForStop)
{
    std::lock_guard lock(mutex);
    script = {};
    script.result = result;
    std::string text = lines ? lines : "";
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        script.lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    script.fault = fault != 0;
    script.waitForStop = waitForStop != 0;
    runs = 0;
    lastCount = 0;
    stopped = false;
}

__attribute__((visibility("default"))) void Scripted_SetPosition(int32_t seconds)
{
    position = seconds;
}

__attribute__((visibility("default"))) int32_t Scripted_Runs(void)
{
    return runs;
}

__attribute__((visibility("default"))) int32_t Scripted_LastCount(void)
{
    return lastCount;
}

int32_t GetConvertingPercent(void)
{
    return 0;
}

void GetConvertingProcessInformation(int32_t* seconds)
{
    *seconds = position;
}

void GetConvertingProcessFPS(float* fps)
{
    *fps = 25;
}

void GetConvertingProcessFrameNumber(int32_t* frame)
{
    *frame = position;
}

int32_t My_main(void* window, int32_t argc, char**, int32_t)
{
    Script run;
    KoCoreHDLogCallback log;
    KoCoreHDMessagePoster post;
    {
        std::lock_guard lock(mutex);
        run = script;
        log = logCallback;
        post = poster;
    }
    ++runs;
    lastCount = argc;
    if (post && window)
        post(window, KOCOREHD_RUN_MESSAGE);
    for (const std::string& line : run.lines) {
        if (log)
            log(line.c_str());
    }
    if (run.fault)
        throw std::runtime_error("scripted engine fault");
    const auto limit = std::chrono::steady_clock::now() + StopWaitLimit;
    while (run.waitForStop && !stopped && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return stopped ? KOCOREHD_RUN_STOPPED : run.result;
}

void My_Convert_StopIt(void)
{
    stopped = true;
}

void ZLog_SetCallBackFun_X(KoCoreHDLogCallback callback)
{
    std::lock_guard lock(mutex);
    logCallback = callback;
}

void ZLog_SetMessagePoster(KoCoreHDMessagePoster function)
{
    std::lock_guard lock(mutex);
    poster = function;
}

} // extern "C"
