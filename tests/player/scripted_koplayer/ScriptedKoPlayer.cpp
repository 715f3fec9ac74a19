// A playback module whose answers the test sets: it records every call and reports what it is told.
// Built twice: as koplayer.so, and without XP_Get_Player_Video_Resolution (VELT_SCRIPTED_MISSING_ENTRY).
#include "koplayer/KoPlayerApi.h"

#include <mutex>
#include <string>

namespace {

// The state shared by the entries the core calls and the Scripted_ functions the test calls.
// finished starts at 1 because nothing plays yet.
struct Script {
    std::mutex mutex;
    std::string calls; // "<entry>[:text];" per call
    int32_t startResult = KOPLAYER_STARTED;
    int32_t finishedAfterStart = 0; // what XP_Get_Finished reports once a preview was started
    int32_t finished = 1;
    int32_t finishedPolls = 0; // how often XP_Get_Finished was asked
    int32_t position = 0;
    int32_t cache = -1;
    int32_t length = 0;
    KoPlayerMessagePoster poster = nullptr;
    void* owner = nullptr;
};

Script& script()
{
    static Script instance;
    return instance;
}

// Takes the lock itself, and std::mutex is not recursive, so an entry has to call this before it
// locks.
void record(const std::string& call)
{
    std::lock_guard lock(script().mutex);
    script().calls += call + ";";
}

} // namespace

extern "C" {

// Hands over the calls made since the last reading and clears them. The static copy keeps the
// returned pointer valid until the next reading.
__attribute__((visibility("default"))) const char* Scripted_Calls(void)
{
    static std::string copy;
    std::lock_guard lock(script().mutex);
    copy = script().calls;
    script().calls.clear();
    return copy.c_str();
}

// finishedAfterStart takes effect at the next accepted start; until then the module counts as
// finished. The recorded calls and the poll count are kept.
__attribute__((visibility("default"))) void Scripted_Set(
    int32_t startResult, int32_t finishedAfterStart, int32_t position, int32_t cache, int32_t length)
{
    std::lock_guard lock(script().mutex);
    script().startResult = startResult;
    script().finishedAfterStart = finishedAfterStart;
    script().finished = 1;
    script().position = position;
    script().cache = cache;
    script().length = length;
}

__attribute__((visibility("default"))) void Scripted_SetFinished(int32_t finished)
{
    std::lock_guard lock(script().mutex);
    script().finished = finished;
}

// The count is never reset, so a test compares two readings.
__attribute__((visibility("default"))) int32_t Scripted_FinishedPolls(void)
{
    std::lock_guard lock(script().mutex);
    return script().finishedPolls;
}

// Posts the module's message to the owner of the last start, as the player does when it knows the title.
__attribute__((visibility("default"))) void Scripted_PostInfo(void)
{
    if (script().poster)
        script().poster(script().owner, KOPLAYER_INFO_MESSAGE);
}

// Two arguments are recorded as "ZZ_XMyXdll_Player:2:mplayer.exe;", and with argc 0 argv is not
// touched. A refused start leaves finished alone but still replaces the owner.
int32_t ZZ_XMyXdll_Player(int32_t argc, char** argv, uint64_t, void* owner)
{
    record("ZZ_XMyXdll_Player:" + std::to_string(argc) + ":" + std::string(argc > 0 ? argv[0] : ""));
    std::lock_guard lock(script().mutex);
    script().owner = owner;
    if (script().startResult == KOPLAYER_STARTED)
        script().finished = script().finishedAfterStart;
    return script().startResult;
}

void zz_XMyXdll_run_command(const char* text)
{
    record(std::string("run_command:") + text);
    std::lock_guard lock(script().mutex);
    // With finishedAfterStart at 1 a quit is only recorded, and the end comes when the test calls
    // Scripted_SetFinished(1).
    if (std::string(text) == "quit" && script().finishedAfterStart == 0)
        script().finished = 1;
}

const char* zz_XMyXdll_Get_Cmd(void)
{
    return "";
}

void zz_XMyXdll_Cmd(const char* text)
{
    record(std::string("Cmd:") + text);
}

int32_t zz_XMyXdll_Cache_Status(void)
{
    record("Cache_Status");
    return script().cache;
}

// Counted instead of recorded, since repeated polls would fill the call text that tests compare
// exactly.
int32_t XP_Get_Finished(void)
{
    std::lock_guard lock(script().mutex);
    ++script().finishedPolls;
    return script().finished;
}

int32_t XP_Get_Current_Copy_Time_Progress(void)
{
    return 0;
}

int32_t XP_Get_TitleLength_Time(void)
{
    return script().length;
}

int32_t XP_Get_Player_Video_Progress_Time(void)
{
    record("Progress_Time");
    return script().position;
}

#ifndef VELT_SCRIPTED_MISSING_ENTRY
// Gives the height first, then the width, of a 720 x 576 picture. In the build without this entry
// the core's load fails.
int32_t XP_Get_Player_Video_Resolution(int32_t* first, int32_t* second)
{
    *first = 576;
    *second = 720;
    return 1;
}
#endif

// Not recorded, so the call text of a fresh play holds just the start.
void XP_Set_Message_Poster(KoPlayerMessagePoster poster)
{
    script().poster = poster;
}

void XP_Set_Snapshot_Folder(const char* folder)
{
    record(std::string("Snapshot_Folder:") + folder);
}

} // extern "C"
