// A file's row keeps its thumbnail only as large as it draws it; the preview gets the engine's full
// picture of its own.
#include "items/MediaFileInfo.h"
#include "items/Thumbnails.h"
#include "items/VideoData.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/JobRowSkin.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace TVideoConverter;

namespace {

QByteArray thumbnailJpeg(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

TEST(RowThumbnail, AFilesRowKeepsNoMoreThanItDrawsAndThePreviewGetsTheFullPicture)
{
    TJobRowSkin rowSkin;
    rowSkin.Load(QStringLiteral("en"));
    for (const QSize engine : { QSize(315, 236), QSize(420, 236), QSize(177, 236) }) {
        SCOPED_TRACE(engine.width());
        auto item = std::make_shared<TVideoData>();
        item->VideoFile = std::make_unique<MediaFileInfo>();
        item->VideoFile->m_FilePath = QStringLiteral("/videos/clip.mp4");
        item->VideoFile->m_ThumbnailJpeg = thumbnailJpeg(engine);
        item->VideoFile->m_Thumbnail = RowThumbnail(item->VideoFile->m_ThumbnailJpeg);
        TCustomBarList row;
        row.Skin = &rowSkin;
        row.Kind = rkVideo;
        row.RowHeight = 117;
        row.Item = item;
        row.resize(560, 117);
        row.SetThumbnail(&rowSkin.PlayLogo);
        row.Relayout();
        const QImage shot = row.grab().toImage();

        ASSERT_EQ(row.Thumbnail, &item->VideoFile->m_Thumbnail);
        const QRect drawn = FitPicture(row.Rects.Thumbnail, *row.Thumbnail);
        // A tall picture fitted again may come out a pixel wider; never smaller than what is kept.
        EXPECT_LE(row.Thumbnail->width(), drawn.width());
        EXPECT_GE(row.Thumbnail->width(), drawn.width() - 1);
        EXPECT_EQ(row.Thumbnail->height(), drawn.height());
        EXPECT_LE(row.Thumbnail->sizeInBytes(), 40 * 1024 - 4 * 1024 - item->VideoFile->m_ThumbnailJpeg.size());
        const QColor shown = shot.pixelColor(drawn.center());
        const QColor expected(Qt::darkYellow);
        EXPECT_NEAR(shown.red(), expected.red(), 8);
        EXPECT_NEAR(shown.green(), expected.green(), 8);
        EXPECT_NEAR(shown.blue(), expected.blue(), 8);
        EXPECT_EQ(row.PreviewPicture().size(), engine);
    }
}

// A row whose picture came from elsewhere shows that one in the preview.
TEST(RowThumbnail, APictureWithoutEngineBytesIsWhatThePreviewShows)
{
    auto item = std::make_shared<TVideoData>();
    item->VideoFile = std::make_unique<MediaFileInfo>();
    item->VideoFile->m_Thumbnail = QImage(64, 48, QImage::Format_RGB32);
    TCustomBarList row;
    row.Kind = rkVideo;
    row.Item = item;
    const QImage fallback(8, 8, QImage::Format_RGB32);
    row.SetThumbnail(&fallback);
    EXPECT_EQ(row.PreviewPicture().size(), QSize(64, 48));
    item->VideoFile->m_Thumbnail = QImage();
    row.Thumbnail = nullptr;
    row.SetThumbnail(&fallback);
    EXPECT_EQ(row.PreviewPicture().size(), QSize(8, 8));
}
