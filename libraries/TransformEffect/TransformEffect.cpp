// The transition module on QImage: pictures fitted into the frame, transitions painted with QPainter,
// frames handed out as BMP files.
#include "TransformEffect/TransformEffectApi.h"

#include "BmpFrame.h"
#include "Transitions.h"
#include "items/BoundedPicture.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>

struct TransformJob {
    int width;
    int height;
    bool keepAspect;
    bool smooth;
    int transitionFrames;
    TransformFrameCallback callback;
    void* user;
    double pixelAspect; // how much wider a pixel is shown than it is high
};

struct TransformImage {
    QImage canvas; // the picture fitted into the frame, RGB32
};

namespace {

// The size a picture takes in the frame's pixels when it keeps its proportions as the frame is shown: fitted
// into the frame in shown units, then its width counted back in the frame's (wider or narrower) pixels.
QSize keptShape(QSize picture, const TransformJob& job)
{
    const QSizeF shown = QSizeF(picture).scaled(QSizeF(job.width * job.pixelAspect, job.height), Qt::KeepAspectRatio);
    return QSize(std::clamp(qRound(shown.width() / job.pixelAspect), 1, job.width),
        std::clamp(qRound(shown.height()), 1, job.height));
}

// The picture as it fills the job's frame: scaled to fit, centred on black when it keeps its proportions.
QImage fitted(const QImage& picture, const TransformJob& job)
{
    const QSize frame(job.width, job.height);
    const Qt::TransformationMode mode = job.smooth ? Qt::SmoothTransformation : Qt::FastTransformation;
    const QImage scaled
        = picture.scaled(job.keepAspect ? keptShape(picture.size(), job) : frame, Qt::IgnoreAspectRatio, mode);
    QImage canvas(frame, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage((frame.width() - scaled.width()) / 2, (frame.height() - scaled.height()) / 2, scaled);
    return canvas;
}

// A new frame painted by `draw` into its pixels, handed to the job's callback.
template <typename Draw> void deliver(const TransformJob& job, bool still, Draw draw)
{
    int32_t count = 0;
    uint8_t* frame = BmpFrame::allocate(job.width, job.height, count);
    if (!frame)
        return;
    QImage pixels = BmpFrame::pixels(frame, job.width, job.height);
    draw(pixels);
    job.callback(frame, count, still ? 1 : 0, job.user);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) TransformJob* CreateTransformJob(int32_t width, int32_t height,
    int32_t keepAspect, int32_t smooth, int32_t framesPerSecond, TransformFrameCallback callback, void* user)
{
    if (width < 1 || height < 1 || width > TRANSFORM_EFFECT_MAX_SIDE || height > TRANSFORM_EFFECT_MAX_SIDE
        || framesPerSecond < 1 || !callback)
        return nullptr;
    return new TransformJob { width, height, keepAspect != 0, smooth != 0, framesPerSecond, callback, user, 1.0 };
}

__attribute__((visibility("default"))) void SetDisplayShape(
    TransformJob* job, int32_t displayWidth, int32_t displayHeight)
{
    if (!job)
        return;
    job->pixelAspect = displayWidth < 1 || displayHeight < 1
        ? 1
        : double(displayWidth) * job->height / (double(displayHeight) * job->width);
}

__attribute__((visibility("default"))) TransformImage* OpenImage(const char16_t* path, TransformJob* job)
{
    if (!path || !job)
        return nullptr;
    // Decoded no larger than the frame it fills, which also keeps a camera's largest pictures readable.
    const QImage picture = LoadBoundedPicture(QString::fromUtf16(path), QSize(job->width, job->height)).Picture;
    if (picture.isNull())
        return nullptr;
    return new TransformImage { fitted(picture, *job) };
}

__attribute__((visibility("default"))) void Transform(
    TransformImage* previous, TransformImage* next, int32_t transition, TransformJob* job)
{
    if (!next || !job)
        return;
    if (previous) {
        const int frames = job->transitionFrames;
        for (int i = 1; i <= frames; ++i) {
            deliver(*job, false, [&](QImage& pixels) {
                QPainter painter(&pixels);
                Transitions::paint(painter, transition, previous->canvas, next->canvas, double(i) / (frames + 1));
            });
        }
    }
    deliver(*job, true,
        [&](QImage& pixels) { std::memcpy(pixels.bits(), next->canvas.constBits(), size_t(pixels.sizeInBytes())); });
}

__attribute__((visibility("default"))) void FreeTransformJob(TransformJob** job)
{
    if (!job)
        return;
    delete *job;
    *job = nullptr;
    BmpFrame::releaseSpares();
}

__attribute__((visibility("default"))) void FreeMyImage(TransformImage** image)
{
    if (!image)
        return;
    delete *image;
    *image = nullptr;
}

__attribute__((visibility("default"))) void Freebuffer(uint8_t** buffer)
{
    if (!buffer)
        return;
    BmpFrame::release(*buffer);
    *buffer = nullptr;
}

} // extern "C"
