/*
 * Puts a file under the next free numbered name without overwriting anything. The name is claimed
 * in one atomic step, by a hard link or, where linking is refused, by an exclusively created copy.
 * The source is unlinked only once the target is complete, and a taken name leads to the next
 * number.
 */
#include "SnapshotMove.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace KoPlayer {

namespace {

// Copies into a file that must not exist yet; EEXIST tells the caller to try the next name.
int copyExclusive(const std::string& source, const std::string& target)
{
    const int input = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return errno;
    const int output = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (output < 0) {
        // Saved first, because close may change errno and the caller decides by this value.
        const int error = errno;
        ::close(input);
        return error;
    }
    char buffer[65536];
    bool good = true;
    for (ssize_t count; good && (count = ::read(input, buffer, sizeof buffer)) != 0;) {
        if (count < 0) {
            good = errno == EINTR;
            continue;
        }
        // write may take fewer bytes than asked: with 65536 read and 40000 written, the next round
        // sends 25536 from offset 40000.
        for (ssize_t done = 0; good && done < count;) {
            const ssize_t written = ::write(output, buffer + done, size_t(count - done));
            good = written > 0 || (written < 0 && errno == EINTR);
            done += written > 0 ? written : 0;
        }
    }
    // close stands first so that it runs even after a failed write; it can also report a late
    // write error, which must keep the source from being unlinked.
    good = ::close(output) == 0 && good;
    ::close(input);
    if (!good) {
        ::unlink(target.c_str());
        return EIO;
    }
    ::unlink(source.c_str());
    return 0;
}

} // namespace

bool moveToFreeName(
    const std::string& source, const std::string& folder, const std::string& prefix, const std::string& suffix)
{
    for (int number = 1; number <= 9999; ++number) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d", number);
        const std::string target = (std::filesystem::path(folder) / (prefix + digits + suffix)).string();
        // A hard link claims the name only when it is free.
        if (::link(source.c_str(), target.c_str()) == 0) {
            ::unlink(source.c_str());
            return true;
        }
        int error = errno;
        if (error == EXDEV || error == EPERM)
            error = copyExclusive(source, target);
        if (error == 0)
            return true;
        // Only a taken name is worth another number; an error such as a missing source ends the
        // search.
        if (error != EEXIST)
            return false;
    }
    return false;
}

} // namespace KoPlayer
