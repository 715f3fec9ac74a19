// Renders a job list holding one row of every kind into <build>/gallery/joblist.png: video rows at rest,
// under the mouse and selected, a photo folder, an online video that is only downloaded, a merge group
// with three members and a DVD expanded with its titles; in every language.
#include "ui/joblist/CustomBarManager.h"

#include "TitleFixture.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/OnlineVideoInfo.h"
#include "items/Target.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "profiles/Profile.h"
#include "support/widgets/GalleryLanguage.h"
#include "support/widgets/TextFit.h"

#include <QBuffer>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace TVideoConverter;

namespace {

QImage picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(Qt::white);
    p.drawEllipse(QRect(width / 4, height / 4, width / 2, height / 2));
    return image;
}

std::unique_ptr<TVideoData> videoItem(const QString& name, const QColor& colour)
{
    auto item = std::make_unique<TVideoData>();
    item->VideoFile = std::make_unique<MediaFileInfo>();
    MediaFileInfo& file = *item->VideoFile;
    file.m_FilePath = QStringLiteral("/home/me/Videos/") + name;
    file.m_Duration = 3723;
    file.m_VideoCount = 1;
    file.m_Video = std::make_shared<Video[]>(1);
    file.m_Video[0].m_Width = 1920;
    file.m_Video[0].m_Height = 1080;
    file.m_AudioCount = 1;
    file.m_Audio = std::make_shared<Audio[]>(1);
    file.m_Audio[0].m_Language = QStringLiteral("eng");
    file.m_Audio[0].m_Channels = QStringLiteral("6");
    // Kept as a probed file keeps it: as JPEG bytes, which the rows decode as they draw them.
    QBuffer jpeg(&file.m_ThumbnailJpeg);
    jpeg.open(QIODevice::WriteOnly);
    picture(420, 236, colour).save(&jpeg, "JPEG");
    return item;
}

class JobListGallery : public GalleryLanguage::InEveryLanguage { };

INSTANTIATE_TEST_SUITE_P(EveryLanguage, JobListGallery, GalleryLanguage::everyLanguage(), GalleryLanguage::nameOf);

} // namespace

TEST_P(JobListGallery, RendersEveryRowKind)
{
    // The catalogue's first video profile, whose title every language keeps: the target line shows it whole.
    TProfile mp4;
    mp4.Title = "MP4 Video (H.264)";
    mp4.FileNameSuffix = "mp4";
    mp4.IconID = "PROFILE_ICON_MP4";
    TProfile dvdProfile;
    dvdProfile.Title = "MPEG-2 Video";
    dvdProfile.FileNameSuffix = "mpg";
    dvdProfile.IconID = "PROFILE_ICON_MPEG";
    TTarget target;

    std::vector<std::shared_ptr<TVideoData>> videos;
    for (const char* name : { "holiday.mp4", "concert.mkv", "lecture.avi", "part1.mp4", "part2.mp4", "part3.mp4" })
        videos.push_back(videoItem(QString::fromLatin1(name), QColor::fromHsv(int(videos.size()) * 50, 120, 160)));

    const auto photos = std::make_shared<TImageData>();
    TOnlineVideoInfo onlineInfo;
    onlineInfo.Title = QStringLiteral("Mountain timelapse");
    onlineInfo.Duration = 245;
    onlineInfo.Picture = picture(320, 180, QColor(0x60, 0x30, 0x30));
    onlineInfo.Formats.push_back({ QStringLiteral("mp4"), nullptr, 24.5 * 1048576, {} });
    const auto online = std::make_shared<TYoutubeData>();
    online->OnlineVideo = &onlineInfo;

    const auto merge = std::make_shared<TMergeData>();
    for (int i = 3; i < 6; ++i)
        merge->MergeList.Add(videos[size_t(i)]);

    const auto dvd = std::make_shared<TDvdData>();
    dvd->DiscInfo = std::make_unique<CompactDiscInfo>();
    CompactDiscInfo& disc = *dvd->DiscInfo;
    disc.m_VolumeName = QStringLiteral("SUMMER_2019");
    disc.m_TitleCount = 3;
    disc.m_MainTitle = 0;
    disc.m_Titles = std::make_unique<MediaFileInfo[]>(3);
    for (int i = 0; i < 3; ++i) {
        MediaFileInfo& title = disc.m_Titles[size_t(i)];
        describeFilmTitle(title, i + 1, uint32_t(600 * (3 - i)));
        title.m_Checked = i != 1;
        dvd->TitleList.push_back(std::make_unique<TTitleData>(&title, dvd.get()));
    }

    // Three lists side by side: a file list, a merge and a disc, as the main window shows them in turn.
    QWidget window;
    window.resize(2 * 640 + 572 + 40, 760);
    TBarListManage files(&window);
    files.setGeometry(10, 10, 640, 740);
    TBarListManage merged(&window);
    merged.setGeometry(660, 10, 640, 740);
    TBarListManage disc1(&window);
    disc1.setGeometry(1310, 10, 572, 740); // the main window's own list width
    // The worded button pictures of the language, as the main window gives them before any row exists.
    for (TBarListManage* list : { &files, &merged, &disc1 })
        list->UpdateLanguageImages();

    for (int i = 0; i < 3; ++i)
        files.AddVideo(videos[size_t(i)], target, "g", "m", &mp4);
    files.AddImageFolder(photos, target, "g", "m", &mp4);
    files.AddOnlineVideo(online, target, "g", "m", &mp4);
    // The second row is under the mouse, the third selected.
    files.Rows[1]->Hover = true;
    files.Rows[1]->MouseState = msHover;
    files.Rows[2]->Selected = true;
    merged.AddMerge(merge, target, "g", "m", &mp4);
    int mainTitle = 0;
    disc1.AddDvd(dvd, target, mainTitle, "g", "m", &dvdProfile);
    for (TBarListManage* list : { &files, &merged, &disc1 })
        for (TCustomBarList* row : list->Rows)
            row->Relayout();

    window.show();
    EXPECT_EQ(TextFit::describe(TextFit::findMisfits(window)), "");
    // Each target line stops short of its row's profile badge.
    for (TBarListManage* list : { &files, &merged, &disc1 }) {
        for (const TCustomBarList* row : list->Rows) {
            for (const SkinText& line : row->DrawnTexts()) {
                if (!row->Rects->ProfileFrame.isEmpty()) {
                    EXPECT_LT(line.room.right(), row->Rects->ProfileFrame.left()) << line.text.toStdString();
                }
            }
        }
    }
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(saveToGallery(shot, QStringLiteral("joblist.png")));
}
