// A file's row decodes its thumbnail only as large as it draws it, and only while it can be seen; the
// preview gets the engine's full picture of its own.
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/Target.h"
#include "items/Thumbnails.h"
#include "items/VideoData.h"
#include "profiles/Profile.h"
#include "support/TestMedia.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobRowSkin.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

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

// What the engine writes for a 16:9 file: a JPEG 236 pixels high, here all of one colour.
QByteArray engineJpeg(const QColor& colour)
{
    const QString hex = colour.name().mid(1);
    const QString path = TestMedia::ffmpegFixture(QStringLiteral("row-thumbnail-%1.jpg").arg(hex),
        { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("color=c=0x%1:s=420x236").arg(hex), QStringLiteral("-frames:v"), QStringLiteral("1"),
            QStringLiteral("-update"), QStringLiteral("1") });
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QColor RowColours[] = { QColor(220, 40, 40), QColor(40, 200, 40), QColor(40, 40, 220) };

bool near(const QColor& shown, const QColor& expected)
{
    return std::abs(shown.red() - expected.red()) <= 24 && std::abs(shown.green() - expected.green()) <= 24
        && std::abs(shown.blue() - expected.blue()) <= 24;
}

// A shown job list of files whose thumbnails are the engine's bytes, in the colours in turn.
struct PicturedList {
    PicturedList()
    {
        for (const QColor& colour : RowColours)
            jpegs.push_back(engineJpeg(colour));
        mp4.Title = "MP4";
        mp4.FileNameSuffix = "mp4";
        list.resize(600, 400);
        list.show();
    }

    std::shared_ptr<TVideoData> file(int number) const
    {
        auto item = std::make_shared<TVideoData>();
        item->VideoFile = std::make_unique<MediaFileInfo>();
        item->VideoFile->m_FilePath = QStringLiteral("/videos/v%1.mp4").arg(number);
        item->VideoFile->m_ThumbnailJpeg = jpegs[size_t(number) % jpegs.size()];
        return item;
    }

    void addFiles(int count)
    {
        for (int i = 0; i < count; ++i)
            list.AddVideo(file(i), TTarget(), "group", "major", &mp4);
    }

    bool inView(const TCustomBarList* row) const
    {
        const int top = list.TopOf(row);
        return row->Shown && top < list.height() && top + row->RowHeight > 0;
    }

    std::vector<QByteArray> jpegs;
    TProfile mp4;
    TBarListManage list;
};

} // namespace

TEST(RowThumbnail, AFilesRowDecodesNoMoreThanItDrawsAndThePreviewGetsTheFullPicture)
{
    TJobRowSkin rowSkin;
    rowSkin.Load(QStringLiteral("en"));
    for (const QSize engine : { QSize(315, 236), QSize(420, 236), QSize(177, 236) }) {
        SCOPED_TRACE(engine.width());
        auto item = std::make_shared<TVideoData>();
        item->VideoFile = std::make_unique<MediaFileInfo>();
        item->VideoFile->m_FilePath = QStringLiteral("/videos/clip.mp4");
        item->VideoFile->m_ThumbnailJpeg = thumbnailJpeg(engine);
        TCustomBarList row;
        row.Skin = &rowSkin;
        row.Kind = rkVideo;
        row.RowHeight = 117;
        row.Item = item;
        row.resize(560, 117);
        row.SetThumbnail(&rowSkin.PlayLogo);
        row.Relayout();
        ASSERT_TRUE(row.Thumbnail && row.Thumbnail != &rowSkin.PlayLogo);
        EXPECT_FALSE(row.HoldsDecodedThumbnail());
        const QImage shot = row.grab().toImage();

        ASSERT_TRUE(row.HoldsDecodedThumbnail());
        const QRect drawn = FitPicture(row.Rects->Thumbnail, *row.Thumbnail);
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
        // A row that let its picture go decodes it again when it is drawn.
        row.DropDecodedThumbnail();
        EXPECT_FALSE(row.HoldsDecodedThumbnail());
        EXPECT_EQ(row.PreviewPicture().size(), engine);
        EXPECT_EQ(row.grab().toImage().pixelColor(drawn.center()), shown);
    }
}

// The engine's picture of a wide NTSC DV or DVD file keeps the stored 3:2; the row and the preview show 16:9.
TEST(RowThumbnail, AFilesPixelsThatAreNotSquareShowAtItsDisplayShape)
{
    TJobRowSkin rowSkin;
    rowSkin.Load(QStringLiteral("en"));
    auto item = std::make_shared<TVideoData>();
    item->VideoFile = std::make_unique<MediaFileInfo>();
    MediaFileInfo& file = *item->VideoFile;
    file.m_FilePath = QStringLiteral("/videos/wedding.dv");
    file.m_VideoCount = 1;
    file.m_Video = std::make_shared<Video[]>(1);
    file.m_Video[0].m_Width = 720;
    file.m_Video[0].m_Height = 480;
    file.m_Video[0].m_AspectRatio = QStringLiteral("16:9");
    file.m_ThumbnailJpeg = thumbnailJpeg({ 354, 236 });
    TCustomBarList row;
    row.Skin = &rowSkin;
    row.Kind = rkVideo;
    row.RowHeight = 117;
    row.Item = item;
    row.resize(560, 117);
    row.SetThumbnail(&rowSkin.PlayLogo);
    row.Relayout();
    row.grab();
    ASSERT_TRUE(row.HoldsDecodedThumbnail());
    EXPECT_EQ(row.Thumbnail->size(), QSize(100, 56));
    EXPECT_EQ(row.PreviewPicture().size(), QSize(354, 199));
    // The description keeps the stored size.
    EXPECT_EQ(QSize(file.m_Video[0].m_Width, file.m_Video[0].m_Height), QSize(720, 480));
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

// Rows draw the engine's pictures as they come into view, and only the rows in view hold them decoded: the
// others keep the bytes alone.
TEST(RowThumbnail, OnlyTheRowsInViewHoldTheirPicturesDecoded)
{
    PicturedList f;
    ASSERT_FALSE(f.jpegs.back().isEmpty());
    f.addFiles(30); // 3,570 pixels in a 400-pixel list
    const auto expectPicturesExactlyInView = [&f](int offset) {
        const QImage shot = f.list.grab().toImage();
        int drawn = 0;
        for (TCustomBarList* row : f.list.Rows) {
            ASSERT_TRUE(row->Thumbnail && row->Thumbnail != &row->Skin->PlayLogo) << row->Index;
            EXPECT_EQ(row->HoldsDecodedThumbnail(), f.inView(row)) << "row " << row->Index << " at " << offset;
            const QPoint centre = FitPicture(row->Rects->Thumbnail, *row->Thumbnail).center() + row->pos();
            if (!f.inView(row) || !shot.rect().contains(centre))
                continue;
            EXPECT_TRUE(near(shot.pixelColor(centre), RowColours[row->Index % 3]))
                << "row " << row->Index << " at " << offset << ": " << shot.pixelColor(centre).name().toStdString();
            ++drawn;
        }
        EXPECT_GE(drawn, 3) << offset;
    };
    expectPicturesExactlyInView(0);
    // A small step, far down, to the end and back to the top.
    for (const int offset : { 60, 1220, 3170, 0 }) {
        f.list.ScrollTo(offset);
        expectPicturesExactlyInView(offset);
    }
}

// A collapsed merge group draws its members' pictures while it is in view; out of view neither it nor its
// members hold them.
TEST(RowThumbnail, AMergeGroupOutOfViewLetsItsMembersPicturesGo)
{
    PicturedList f;
    ASSERT_FALSE(f.jpegs.back().isEmpty());
    const auto merge = std::make_shared<TMergeData>();
    for (int i = 0; i < 3; ++i)
        merge->MergeList.Add(f.file(i));
    f.list.AddMerge(merge, TTarget(), "group", "major", &f.mp4);
    f.list.ToggleExpand(0);
    f.addFiles(10);
    TCustomBarList* group = f.list.Rows[0];
    ASSERT_EQ(group->Kind, rkMergeGroup);
    ASSERT_FALSE(group->Expanded);

    const auto expectMembersDrawn = [&f, group] {
        const QImage shot = f.list.grab().toImage();
        const QRect box = group->Rects->Thumbnail.translated(group->pos());
        const int slot = box.width() / 3;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(group->SubRows[size_t(i)]->HoldsDecodedThumbnail()) << i;
            const QColor shown = shot.pixelColor(box.left() + i * slot + slot / 2, box.center().y());
            EXPECT_TRUE(near(shown, RowColours[i])) << i << ": " << shown.name().toStdString();
        }
    };
    expectMembersDrawn();
    f.list.ScrollTo(700);
    EXPECT_FALSE(f.inView(group));
    for (const TCustomBarList* row : f.list.Rows) {
        if (!f.inView(row)) {
            EXPECT_FALSE(row->HoldsDecodedThumbnail()) << row->Index;
        }
    }
    f.list.ScrollTo(0);
    expectMembersDrawn();
}
