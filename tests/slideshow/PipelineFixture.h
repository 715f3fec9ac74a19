#pragma once

#include "slideshow/ReadPictureThread.h"
#include "slideshow/Transform.h"
#include "slideshow/WritePictureThread.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <thread>

namespace SlideshowTest {

constexpr int Width = 32;
constexpr int Height = 24;

// A picture file of one colour in the folder; its path.
QString picture(const QTemporaryDir& folder, const QString& name, QSize size, Qt::GlobalColor colour);

// Reads the pipe as the engine does and splits what comes into BMP frames.
class PipeReader {
public:
    // How much the reader takes before it stops reading (and, when closing, goes away).
    enum class Mode { All, NothingAfterOpening, CloseAfterOneFrame };

    explicit PipeReader(const QString& path, Mode mode = Mode::All);
    ~PipeReader();
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    // Waits for the end of the stream; the frames in order.
    QList<QByteArray> frames();

private:
    QString m_path;
    Mode m_mode;
    int m_fd = -1;
    QByteArray m_stream;
    std::thread m_thread;
};

// The pipeline as a slideshow run builds it: the transform with its job, the reader and the writer.
struct Pipeline {
    explicit Pipeline(double seconds);
    // Stops and waits for both threads before the transform goes.
    ~Pipeline();
    void add(const QStringList& pictures);
    bool ended(int timeoutMs);

    QTemporaryDir folder;
    QString pipePath;
    CTransform transform;
    bool ready = false;
    std::unique_ptr<TReadPictureThread> reader;
    std::unique_ptr<TWritePictureThread> writer;
};

} // namespace SlideshowTest
