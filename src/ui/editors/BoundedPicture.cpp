/*
 * Decodes a picture within a bound while still reporting the file's own size. An oversized picture
 * is scaled by the reader when its size is declared up front; otherwise it is scaled after
 * decoding.
 */
#include "ui/editors/BoundedPicture.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QImageReader>

TBoundedPicture LoadBoundedPicture(const QString& path, QSize bound)
{
    if (!RegularFile::isRegular(QFile::encodeName(path).constData()))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize declared = reader.size();
    // A very flat picture can scale to nothing: 4000x10 into 100x100 gives 100x0, which is raised
    // to 100x1.
    if (declared.isValid() && (declared.width() > bound.width() || declared.height() > bound.height()))
        reader.setScaledSize(declared.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    TBoundedPicture result;
    QImage picture = reader.read();
    if (picture.isNull())
        return result;
    result.FileSize = declared.isValid() ? declared : picture.size();
    if (picture.width() > bound.width() || picture.height() > bound.height())
        picture = picture.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result.Picture = picture;
    return result;
}
