// velt-child-launcher PARENT PROGRAM [ARGUMENT...]
//
// Becomes PROGRAM (a full path) with the arguments, bound to be killed when the thread of process PARENT
// that started it ends, whichever way: a killed program takes its engines with it instead of leaving
// them writing, re-parented to init.
//
// Why a launcher: the parent-death signal can only be set by the child itself between fork and exec,
// and posix_spawn, which the runners use for their file actions and signal set-up, offers no hook there.
// A hand-written fork or vfork with the same set-up would repeat all of that; this program keeps each
// runner's spawn as it is and adds one exec. The signal survives exec, so the engine keeps it. How a
// runner starts a child through it is in Launcher.h.
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// As a shell reports a command it could not run.
constexpr int NotRun = 127;

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return NotRun;
    char* end = nullptr;
    const long parent = std::strtol(argv[1], &end, 10);
    if (!end || *end != '\0' || parent <= 0)
        return NotRun;
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        return NotRun;
    // The parent may have ended before the signal was set, and nothing would then end the program.
    if (::getppid() != pid_t(parent))
        return NotRun;
    ::execv(argv[2], argv + 2);
    return NotRun;
}
