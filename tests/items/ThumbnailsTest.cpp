#include "items/Thumbnails.h"
#include "items/MediaFileInfo.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

QByteArray jpegOf(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

// What a row decodes fits the box it is drawn in, whatever the picture's shape: a few tens of kilobytes
// instead of the full picture's few hundred.
TEST(Thumbnails, RowThumbnailFitsTheRowsBox)
{
    struct Case {
        QSize engine;
        QSize kept;
    };
    const Case cases[] = { { { 315, 236 }, { 100, 74 } }, { { 420, 236 }, { 100, 56 } }, { { 177, 236 }, { 57, 74 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine.width());
        const QImage kept = RowThumbnail(jpegOf(c.engine));
        EXPECT_EQ(kept.size(), c.kept);
        EXPECT_LE(
            kept.sizeInBytes(), RowThumbnailBox.width() * RowThumbnailBox.height() * 3 + 4 * RowThumbnailBox.height());
    }
    EXPECT_TRUE(RowThumbnail(QByteArray()).isNull());
    EXPECT_TRUE(RowThumbnail(QByteArray("no picture at all")).isNull());
    EXPECT_TRUE(RowThumbnail(jpegOf({ 315, 236 }).left(20)).isNull());
}

TEST(Thumbnails, FullThumbnailIsTheEnginesPictureOrTheKeptOne)
{
    MediaFileInfo info;
    EXPECT_FALSE(HasThumbnail(info));
    EXPECT_TRUE(FullThumbnail(info).isNull());
    info.m_Thumbnail = QImage(16, 12, QImage::Format_RGB32);
    EXPECT_TRUE(HasThumbnail(info));
    EXPECT_EQ(FullThumbnail(info).size(), QSize(16, 12));
    // A probed file keeps only the engine's bytes.
    info.m_ThumbnailJpeg = jpegOf({ 315, 236 });
    info.m_Thumbnail = QImage();
    EXPECT_TRUE(HasThumbnail(info));
    EXPECT_EQ(FullThumbnail(info).size(), QSize(315, 236));
    // A copy shares the bytes.
    const MediaFileInfo copy(info);
    EXPECT_EQ(copy.m_ThumbnailJpeg.constData(), info.m_ThumbnailJpeg.constData());
}
