#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace ChildRun {

// The program folder's programs and modules start their children through the launcher that stands there
// (ChildLauncher.cpp): it binds the child to be killed when the thread of this process that starts it
// ends, however the program ends, and then becomes the child. Every runner of children uses these two.
inline constexpr char LauncherName[] = "velt-child-launcher";

// The launcher in `folder`; empty when there is none (test programs start their children directly).
inline std::string launcherIn(const std::filesystem::path& folder)
{
    const std::filesystem::path launcher = folder / LauncherName;
    return ::access(launcher.c_str(), X_OK) == 0 ? launcher.string() : std::string();
}

// Makes `arguments` (the program's full path first) start through `launcher`, for the calling thread;
// nothing when the launcher is empty. Returns 0, or the error number why the program cannot be run, which
// the launcher could not report: the arguments are then left as they were.
inline int throughLauncher(const std::string& launcher, std::vector<std::string>& arguments)
{
    if (launcher.empty() || arguments.empty())
        return 0;
    if (::access(arguments.front().c_str(), X_OK) != 0)
        return errno;
    arguments.insert(arguments.begin(), { launcher, std::to_string(::getpid()) });
    return 0;
}

} // namespace ChildRun
