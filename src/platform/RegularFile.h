#pragma once

#include <dirent.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>

// The one check before a file from outside the program is opened. FIFOs, devices and sockets can keep a
// reader waiting for ever (opening a FIFO blocks until someone writes to it), so only regular files are
// opened. Plain POSIX, so that the modules can use it as well as the program.
namespace RegularFile {

// True for a regular file (links followed).
inline bool isRegular(const char* path)
{
    struct stat info { };
    return path && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// True when every entry of `folder` that is not itself a folder is a regular file (links followed), and
// the folder can be listed.
inline bool holdsOnlyRegularFiles(const std::string& folder)
{
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return false;
    bool regular = true;
    while (const dirent* entry = ::readdir(listing)) {
        struct stat info { };
        const std::string path = (std::filesystem::path(folder) / entry->d_name).string();
        if (::stat(path.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
            regular = false;
            break;
        }
    }
    ::closedir(listing);
    return regular;
}

// True when the disc at `path` can be handed to a reader that opens its files without asking what they
// are: an image must be a regular file, a drive a block device, and a DVD folder (the folder holding
// VIDEO_TS, or VIDEO_TS itself) must hold regular files only.
inline bool isDiscOfFiles(const std::string& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
        return S_ISREG(status.st_mode) || S_ISBLK(status.st_mode);
    for (const char* name : { "/VIDEO_TS", "/video_ts" }) {
        struct stat inner { };
        if (::stat((path + name).c_str(), &inner) == 0 && S_ISDIR(inner.st_mode))
            return holdsOnlyRegularFiles(path + name);
    }
    return holdsOnlyRegularFiles(path);
}

} // namespace RegularFile
