// Pictures of the main window into <build>/gallery/: empty, and with a list of videos.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "common/DataManager/MediaFileInfo.h"
#include "common/DataManager/VideoData.h"
#include "common/ItemList/DataManager.h"
#include "controls/MyButton.h"
#include "profiles/Profile.h"
#include "ui/joblist/CustomBarManager.h"

#include <QCoreApplication>
#include <QPainter>

#include <gtest/gtest.h>

using namespace TVideoConverter;

namespace {

QImage thumbnail(const QColor& colour)
{
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(Qt::white);
    p.drawEllipse(QRect(40, 22, 80, 45));
    return image;
}

// A probed video item as the reader makes it; the window's item list takes it.
TVideoData* videoItem(const QString& name, const QColor& colour)
{
    auto* item = new TVideoData;
    item->VideoFile = std::make_unique<MediaFileInfo>();
    MediaFileInfo& file = *item->VideoFile;
    file.m_FilePath = QStringLiteral("/home/me/Videos/") + name;
    file.m_Duration = 754;
    file.m_VideoCount = 1;
    file.m_Video = std::make_shared<Video[]>(1);
    file.m_Video[0].m_Width = 1280;
    file.m_Video[0].m_Height = 720;
    file.m_AudioCount = 1;
    file.m_Audio = std::make_shared<Audio[]>(1);
    file.m_Audio[0].m_Language = QStringLiteral("eng");
    file.m_Audio[0].m_Channels = QStringLiteral("2");
    file.m_Thumbnail = thumbnail(colour);
    return item;
}

void savePicture(TFreeMain& window, const char* name)
{
    window.show();
    QCoreApplication::processEvents();
    const QImage picture = DialogTest::renderWindow(&window);
    EXPECT_EQ(picture.size(), QSize(980, 666)) << name;
    EXPECT_TRUE(DialogTest::saveToGallery(picture, QString::fromLatin1(name))) << name;
}

} // namespace

TEST(MainWindowGallery, RendersTheEmptyWindow)
{
    TFreeMain window(nullptr);
    savePicture(window, "main-window-empty.png");
}

TEST(MainWindowGallery, RendersTheWindowWithRows)
{
    TFreeMain window(nullptr);
    TProfile mp4;
    mp4.Title = "MP4 Video";
    mp4.FileNameSuffix = "mp4";
    mp4.IconID = "PROFILE_ICON_MP4";
    const TTarget target;
    const char* names[] = { "holiday.mp4", "concert.mkv", "lecture.avi" };
    for (int i = 0; i < 3; ++i) {
        TVideoData* item = videoItem(QString::fromLatin1(names[i]), QColor::fromHsv(i * 70, 120, 160));
        window.ItemList->Add(item);
        window.JobList->AddVideo(item, target, "g", "m", &mp4);
    }
    for (TCustomBarList* row : window.JobList->Rows)
        row->Relayout();
    window.CenterVideoButton->hide();
    savePicture(window, "main-window-rows.png");
}
