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
// instead of the full picture's few hundred. The engine's picture has the stored shape; the row shows the
// display shape.
TEST(Thumbnails, RowThumbnailFitsTheRowsBoxAtTheDisplayShape)
{
    struct Case {
        QSize engine;
        const char* aspect;
        QSize kept;
    };
    const Case cases[] = {
        { { 315, 236 }, "4:3", { 100, 74 } },
        { { 420, 236 }, "", { 100, 56 } },
        { { 177, 236 }, "", { 57, 74 } },
        // NTSC DV or DVD at 16:9 and at 4:3, and PAL at 4:3, stored at 3:2 and 5:4.
        { { 354, 236 }, "16:9", { 100, 56 } },
        { { 354, 236 }, "4:3", { 100, 74 } },
        { { 295, 236 }, "4:3", { 100, 74 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine.width());
        const QImage kept = RowThumbnail(jpegOf(c.engine), QString::fromLatin1(c.aspect));
        EXPECT_EQ(kept.size(), c.kept);
        EXPECT_LE(
            kept.sizeInBytes(), RowThumbnailBox.width() * RowThumbnailBox.height() * 3 + 4 * RowThumbnailBox.height());
    }
    EXPECT_TRUE(RowThumbnail(QByteArray(), QString()).isNull());
    EXPECT_TRUE(RowThumbnail(QByteArray("no picture at all"), QString()).isNull());
    EXPECT_TRUE(RowThumbnail(jpegOf({ 315, 236 }).left(20), QString()).isNull());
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

TEST(Thumbnails, FullThumbnailShowsTheEnginesPictureAtTheFilesDisplayShape)
{
    MediaFileInfo info;
    info.m_Video = std::shared_ptr<Video[]>(new Video[1]);
    info.m_VideoCount = 1;
    // NTSC DV at 16:9: the engine's picture is 3:2, as stored.
    info.m_ThumbnailJpeg = jpegOf({ 354, 236 });
    info.m_Video[0].m_AspectRatio = QStringLiteral("16:9");
    EXPECT_EQ(FullThumbnail(info).size(), QSize(354, 199));
    info.m_Video[0].m_AspectRatio = QStringLiteral("3:2");
    EXPECT_EQ(FullThumbnail(info).size(), QSize(354, 236));
    // A picture that came from elsewhere is shown as it is.
    info.m_ThumbnailJpeg.clear();
    info.m_Thumbnail = QImage(16, 12, QImage::Format_RGB32);
    info.m_Video[0].m_AspectRatio = QStringLiteral("16:9");
    EXPECT_EQ(FullThumbnail(info).size(), QSize(16, 12));
}
