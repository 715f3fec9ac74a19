#include "readers/SubtitleFileCheck.h"

#include "platform/FileDescriptor.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SubtitleFileCheck {

namespace {

constexpr size_t ReadBlock = 64 * 1024;

} // namespace

Verdict Check(const QString& path)
{
    // Opening a FIFO without O_NONBLOCK waits for a writer; the type is judged on what was opened.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status { };
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        return Verdict::Unreadable;
    if (!S_ISREG(status.st_mode))
        return Verdict::NotRegular;
    if (status.st_size > SizeLimit)
        return Verdict::TooLarge;
    char block[ReadBlock];
    qint64 total = 0;
    qint64 line = 0;
    for (;;) {
        const ssize_t count = ::read(file.get(), block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return Verdict::Unreadable;
        if (count == 0)
            return Verdict::Usable;
        // The file may have grown since it was measured.
        total += count;
        if (total > SizeLimit)
            return Verdict::TooLarge;
        for (ssize_t at = 0; at < count; ++at) {
            if (block[at] == '\n' || block[at] == '\r')
                line = 0;
            else if (++line > LineLimit)
                return Verdict::LineTooLong;
        }
    }
}

bool Refused(Verdict verdict)
{
    return verdict != Verdict::Usable && verdict != Verdict::Unreadable;
}

} // namespace SubtitleFileCheck
