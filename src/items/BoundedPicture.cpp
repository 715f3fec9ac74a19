#include "items/BoundedPicture.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QImageReader>

namespace {

// The header of the file as the reader sees it: whether the picture is stored turned a quarter, and its size
// upright; invalid when the file is no regular file or its header names no picture.
struct PictureHeader {
    bool turned = false;
    QSize upright;
};

PictureHeader readHeader(QImageReader& reader, const QString& path)
{
    if (!RegularFile::isRegular(QFile::encodeName(path).constData()))
        return {};
    reader.setFileName(path);
    reader.setAutoTransform(true);
    // The reader tells the size as stored and turns the picture after decoding it.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize stored = reader.size();
    return { turned, turned ? stored.transposed() : stored };
}

} // namespace

bool IsReadablePicture(const QString& path)
{
    QImageReader reader;
    return readHeader(reader, path).upright.isValid();
}

TBoundedPicture LoadBoundedPicture(const QString& path, QSize bound)
{
    QImageReader reader;
    const auto [turned, upright] = readHeader(reader, path);
    if (!upright.isValid())
        return {};
    // The reader decodes at a scaled size before it turns the picture, so the bound is turned with it.
    if (upright.width() > bound.width() || upright.height() > bound.height()) {
        const QSize scaled = upright.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        reader.setScaledSize(turned ? scaled.transposed() : scaled);
    }
    TBoundedPicture result;
    QImage picture = reader.read();
    if (picture.isNull())
        return result;
    result.FileSize = upright;
    if (picture.width() > bound.width() || picture.height() > bound.height())
        picture = picture.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result.Picture = picture;
    return result;
}
