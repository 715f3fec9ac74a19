/*
 * Computes a file's size and CRC-32 through POSIX calls, handing back the default seal with size
 * -1 when the file cannot be opened, is not regular or fails part way.
 */
#include "skin/SkinFileSeal.h"

#include <QFile>

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

SkinFileSeal sealOf(const QString& path)
{
    // A FIFO would keep the start waiting; reading in pieces keeps the whole file out of memory.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    SkinFileSeal seal;
    struct stat status { };
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        constexpr size_t PieceBytes = 256 * 1024;
        std::vector<unsigned char> piece(PieceBytes);
        uLong sum = ::crc32(0, nullptr, 0);
        qint64 size = 0;
        ssize_t count = 0;
        while ((count = ::read(descriptor, piece.data(), piece.size())) > 0) {
            sum = ::crc32(sum, piece.data(), uInt(count));
            size += count;
        }
        // read gives 0 at the end of the file and -1 on an error, so a partly read file yields no
        // seal.
        if (count == 0) {
            seal.size = size;
            seal.sum = quint32(sum);
        }
    }
    ::close(descriptor);
    return seal;
}
