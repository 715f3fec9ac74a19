#include "items/BoundedPicture.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QImageReader>

TBoundedPicture LoadBoundedPicture(const QString& path, QSize bound)
{
    if (!RegularFile::isRegular(QFile::encodeName(path).constData()))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The reader tells the size as stored and decodes at a scaled size before it turns the picture, so the
    // bound is turned with the picture.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize stored = reader.size();
    const QSize upright = turned ? stored.transposed() : stored;
    if (upright.isValid() && (upright.width() > bound.width() || upright.height() > bound.height())) {
        const QSize scaled = upright.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        reader.setScaledSize(turned ? scaled.transposed() : scaled);
    }
    TBoundedPicture result;
    QImage picture = reader.read();
    if (picture.isNull())
        return result;
    result.FileSize = upright.isValid() ? upright : picture.size();
    if (picture.width() > bound.width() || picture.height() > bound.height())
        picture = picture.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result.Picture = picture;
    return result;
}
