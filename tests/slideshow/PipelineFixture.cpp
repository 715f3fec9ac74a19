/*
 * Builds the slideshow pipeline for tests and plays the engine's part at the far end of its pipe.
 * Pictures go into the transform, the reader thread makes frames of them, the writer thread sends
 * these into the named pipe, and PipeReader collects the bytes on a thread of its own.
 */
#include "PipelineFixture.h"

#include <QImage>

#include <fcntl.h>
#include <unistd.h>

namespace SlideshowTest {

// Returns an empty string if the picture could not be saved.
QString picture(const QTemporaryDir& folder, const QString& name, QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.filePath(name);
    return image.save(path) ? path : QString();
}

PipeReader::PipeReader(const QString& path, Mode mode)
    : m_path(path)
    , m_mode(mode)
{
    // The open blocks until a writer comes, hence the thread. It shares m_fd and m_stream without
    // a lock, so they may be touched elsewhere only after the join.
    m_thread = std::thread([this] {
        m_fd = ::open(m_path.toUtf8().constData(), O_RDONLY | O_CLOEXEC);
        // The descriptor stays open in this mode, so the writer meets a full pipe and not a broken
        // one.
        if (m_fd < 0 || m_mode == Mode::NothingAfterOpening)
            return;
        char buffer[65536];
        ssize_t n = 0;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            m_stream.append(buffer, n);
            if (m_mode == Mode::CloseAfterOneFrame && m_stream.size() > Width * Height * 4 + 56) {
                ::close(m_fd);
                // Keeps the destructor from closing the descriptor a second time.
                m_fd = -1;
                return;
            }
        }
    });
}

PipeReader::~PipeReader()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
}

QList<QByteArray> PipeReader::frames()
{
    if (m_thread.joinable())
        m_thread.join();
    QList<QByteArray> frames;
    qsizetype at = 0;
    while (m_stream.size() - at >= 6) {
        const auto* size = reinterpret_cast<const uchar*>(m_stream.constData() + at + 2);
        // A BMP holds its length at offset 2, lowest byte first: 36 0C 00 00 gives 3126.
        const qsizetype length = size[0] | size[1] << 8 | size[2] << 16 | qsizetype(size[3]) << 24;
        // A length under 6 could stall the loop, and a frame cut short at the end is left out.
        if (length < 6 || at + length > m_stream.size())
            break;
        frames.append(m_stream.mid(at, length));
        at += length;
    }
    return frames;
}

Pipeline::Pipeline(double seconds)
    : pipePath(folder.filePath(QStringLiteral("pictures")))
{
    // Init runs only if the library loaded. The threads start even when ready is false, so tests
    // check it first.
    ready = transform.InitLib() && transform.Init(Width, Height, true, true, TWritePictureThread::FramesPerSecond);
    reader = std::make_unique<TReadPictureThread>(&transform);
    writer = std::make_unique<TWritePictureThread>(&transform, seconds, pipePath);
    ready = ready && writer->PipeReady();
    reader->start();
    writer->start();
}

Pipeline::~Pipeline()
{
    writer->stop();
    reader->Stop();
    reader->wait();
    writer->wait();
}

void Pipeline::add(const QStringList& pictures)
{
    for (const QString& path : pictures)
        transform.AddPictureFile(path, 0);
    transform.AddFinished();
}

bool Pipeline::ended(int timeoutMs)
{
    // The limit applies to each thread in turn, so the call can take twice as long.
    return reader->wait(timeoutMs) && writer->wait(timeoutMs);
}

} // namespace SlideshowTest
