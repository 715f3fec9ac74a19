// The C entries of koplayer.so over the preview and the title copy.
#include "KoPlayerApi.h"

#include "ChildRun/ChildProcess.h"
#include "PreviewSession.h"
#include "TitleCopy.h"

#include <mutex>
#include <string>
#include <vector>

using namespace KoPlayer;

namespace {

// The most entries a vector may have.
constexpr int32_t MaxArguments = 128;

// The module's two users and which of them ran last; the shared getters answer for that one.
struct Module {
    // Held by both starts from the busy check until the run has begun, so two threads cannot both
    // find the module idle. Entries that only pass a call on to one player do without it.
    std::mutex mutex;
    bool copyRanLast = false;
    TitleCopy copy;
    PreviewSession preview;
    std::string lastCommand; // keeps zz_XMyXdll_Get_Cmd's text alive
};

Module& module()
{
    // Built once on the first call, even when several threads make that call together. On
    // destruction the members go in reverse order, the preview before the copy.
    static Module instance;
    return instance;
}

bool readVector(int32_t argc, char** argv, std::vector<std::string>& arguments)
{
    // The count is checked before the array is touched: 128 entries pass, 129 do not.
    if (argc < 1 || argc > MaxArguments || !argv)
        return false;
    for (int32_t i = 0; i < argc; ++i) {
        if (!argv[i])
            return false;
        // Copied into strings, so the runs do not depend on the caller's array after the entry
        // returns.
        arguments.emplace_back(argv[i]);
    }
    return true;
}

// Checks what both starts share; KOPLAYER_STARTED when the start may go on (the module's lock held).
int32_t checkStart(Module& state, int32_t argc, char** argv, std::vector<std::string>& arguments, std::string& program)
{
    if (!readVector(argc, argv, arguments))
        return KOPLAYER_BAD_ARGUMENTS;
    if (state.preview.active() || state.copy.active())
        return KOPLAYER_BUSY;
    // Searched for last, so a busy module answers KOPLAYER_BUSY even when mplayer is missing.
    program = ChildRun::findProgram("mplayer");
    return program.empty() ? KOPLAYER_NO_PLAYER : KOPLAYER_STARTED;
}

} // namespace

extern "C" {

int32_t XP_Do_DVDTitle_Copy(int32_t argc, char** argv)
{
    Module& state = module();
    std::lock_guard lock(state.mutex);
    std::vector<std::string> arguments;
    std::string program;
    const int32_t checked = checkStart(state, argc, argv, arguments, program);
    if (checked != KOPLAYER_STARTED)
        return checked;
    // Set only once the checks have passed: a refused start leaves the length getter answering for
    // the earlier run.
    state.copyRanLast = true;
    state.copy.start(arguments, program);
    return KOPLAYER_STARTED;
}

void XP_Do_Stop_copy(void)
{
    // Goes without the module's lock, so a stop does not wait for an entry that holds it.
    module().copy.stop();
}

int32_t XP_Get_Copy_Result(void)
{
    return module().copy.result();
}

int32_t XP_Get_CopiedMB_Progress(void)
{
    return module().copy.copiedMegabytes();
}

int32_t XP_Get_Current_Copy_Time_Progress(void)
{
    return module().copy.position();
}

int32_t XP_Get_Begin_Point_Time(void)
{
    return 0;
}

int32_t XP_Get_Finished(void)
{
    Module& state = module();
    // A poll that arrives during a start waits here, and so does not report the module as finished
    // halfway through that start.
    std::lock_guard lock(state.mutex);
    return state.preview.active() || state.copy.active() ? 0 : 1;
}

int32_t XP_Get_TitleLength_Time(void)
{
    Module& state = module();
    std::lock_guard lock(state.mutex);
    return state.copyRanLast ? state.copy.length() : state.preview.length();
}

int32_t ZZ_XMyXdll_Player(int32_t argc, char** argv, uint64_t videoWindow, void* owner)
{
    Module& state = module();
    std::lock_guard lock(state.mutex);
    std::vector<std::string> arguments;
    std::string program;
    const int32_t checked = checkStart(state, argc, argv, arguments, program);
    if (checked != KOPLAYER_STARTED)
        return checked;
    state.copyRanLast = false;
    return state.preview.start(arguments, program, videoWindow, owner);
}

void zz_XMyXdll_Cmd(const char* text)
{
    // Null is ignored. The preview's verdict on the text is dropped, so a caller is not told of a
    // refusal.
    if (text)
        module().preview.command(text);
}

void zz_XMyXdll_run_command(const char* text)
{
    if (text)
        module().preview.runCommand(text);
}

const char* zz_XMyXdll_Get_Cmd(void)
{
    Module& state = module();
    std::lock_guard lock(state.mutex);
    // The returned pointer holds only until the next call of this entry, which replaces the text;
    // a caller that needs it longer copies it.
    state.lastCommand = state.preview.lastCommand();
    return state.lastCommand.c_str();
}

int32_t zz_XMyXdll_Cache_Status(void)
{
    return module().preview.cache();
}

int32_t XP_Get_Player_Video_Progress_Time(void)
{
    return module().preview.position();
}

int32_t XP_Get_Player_Video_Resolution(int32_t* first, int32_t* second)
{
    int32_t height = 0;
    int32_t width = 0;
    // The size goes into locals first, so the caller's variables stay untouched when 0 is
    // returned. A 720x576 picture gives 576 in *first and 720 in *second.
    if (!first || !second || !module().preview.resolution(height, width))
        return 0;
    *first = height;
    *second = width;
    return 1;
}

void XP_Set_Message_Poster(KoPlayerMessagePoster poster)
{
    module().preview.setPoster(poster);
}

void XP_Set_Snapshot_Folder(const char* folder)
{
    // A std::string must not be built from null, so null becomes the empty folder, with which the
    // preview deletes its snapshots.
    module().preview.setSnapshotFolder(folder ? folder : "");
}

int32_t XP_Set_Par(void)
{
    return KOPLAYER_UNSUPPORTED;
}

int32_t XP_Get_info(void)
{
    return KOPLAYER_UNSUPPORTED;
}

int32_t XP_Player_Core(void)
{
    return KOPLAYER_UNSUPPORTED;
}

} // extern "C"
