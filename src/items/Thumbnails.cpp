/*
 * Sizes and decodes thumbnails. Both decoders first correct the JPEG's stored shape to the display
 * aspect; the row version then fits that into its box before decoding, while the full version
 * decodes first and scales only if the shape differs.
 */
#include "items/Thumbnails.h"

#include "items/MediaFileInfo.h"
#include "items/ShownPicture.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>

QSize FittedThumbnailSize(QSize picture, QSize box)
{
    const int gw = picture.width();
    const int gh = picture.height();
    const int bw = box.width();
    const int bh = box.height();
    if (gw <= 0)
        return box;
    // In a 100x80 box, 90x160 is tall (1.78 against 0.76) and gives 42x74; 640x480 is not (0.75)
    // and gives 100x75.
    if (bw > 0 && float(gh) / float(gw) > float(bh - 4) / float(bw))
        return QSize(gh > 0 ? int(int64_t(gw) * (bh - 4) / gh) : 0, bh - 6);
    const int g = int(int64_t(gh) * bw / gw);
    return QSize(bw, g > 0 ? g : gw);
}

QImage RowThumbnail(const QByteArray& jpeg, const QString& displayAspect)
{
    QBuffer bytes;
    bytes.setData(jpeg);
    QImageReader reader(&bytes, "jpeg");
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() <= 0)
        return QImage();
    // The reader decodes straight at the smaller size: the full picture is never made.
    const QSize shown = ShownPictureSize(size, displayAspect, 0);
    // The scaled size must be set before read(). The bounds keep it inside the box and at least
    // one pixel a side, as a very narrow picture can round to width 0.
    reader.setScaledSize(
        FittedThumbnailSize(shown, RowThumbnailBox).boundedTo(RowThumbnailBox).expandedTo(QSize(1, 1)));
    const QImage picture = reader.read();
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB888);
}

bool HasThumbnail(const MediaFileInfo& info)
{
    return !info.m_ThumbnailJpeg.isEmpty() || !info.m_Thumbnail.isNull();
}

QImage FullThumbnail(const MediaFileInfo& info)
{
    if (info.m_ThumbnailJpeg.isEmpty())
        return info.m_Thumbnail;
    const QImage picture = QImage::fromData(info.m_ThumbnailJpeg, "jpeg");
    if (picture.isNull())
        return info.m_Thumbnail;
    const QSize shown = ShownPictureSize(picture.size(), DisplayAspectOf(info), 0);
    return shown == picture.size() ? picture : picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
