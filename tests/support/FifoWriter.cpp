/*
 * Polls a non-blocking open until a reader is there, then makes the descriptor blocking so that
 * writes wait for room.
 */
#include "support/FifoWriter.h"

#include "support/TestSupport.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

FifoWriter::FifoWriter(const QString& fifo)
{
    const QByteArray name = QFile::encodeName(fifo);
    pollFor([&] { return (m_descriptor = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; });
    if (m_descriptor >= 0)
        ::fcntl(m_descriptor, F_SETFL, ::fcntl(m_descriptor, F_GETFL) & ~O_NONBLOCK);
}

FifoWriter::~FifoWriter()
{
    close();
}

bool FifoWriter::write(const QByteArray& bytes)
{
    // A write may take only part: of 10 bytes with 4 taken, the next starts at 4. An interrupted
    // one is repeated.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(m_descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0)
            done += written;
    }
    return true;
}

void FifoWriter::close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    // Makes a second close, such as the destructor's, do nothing.
    m_descriptor = -1;
}

} // namespace TestSupport
