#include "jobs/JobItems.h"

#include "items/DvdData.h"
#include "items/MergeData.h"
#include "items/TitleData.h"
#include "items/VideoData.h"

#include <gtest/gtest.h>

TEST(JobItems, ADownloadIsSavedUnderTheOutputsNameWithItsContainersExtension)
{
    struct Case {
        QString output;
        QString folder;
        QString container;
        QString saved;
    };
    const QString longName(60, u'n');
    const Case cases[] = {
        { "/videos/Holiday.mp4", "/downloads/", "mp4", "/downloads/Holiday.mp4" },
        { "/videos/Holiday.avi", "/downloads/", "MP4", "/downloads/Holiday.mp4" },
        // Only the output's extension goes.
        { "/videos/My.Trip.mkv", "/downloads/", "webm", "/downloads/My.Trip.webm" },
        { "/videos/Holiday", "/downloads/", "mp4", "/downloads/Holiday.mp4" },
        // The name is cut to 50 characters before the extension.
        { "/videos/" + longName + ".mp4", "/downloads/", "mp4", "/downloads/" + longName.left(50) + ".mp4" },
        // In the output's own folder: the download never is the file its conversion writes.
        { "/videos/Holiday.mp4", "/videos/", "mp4", "/videos/Holiday_1.mp4" },
        { "/videos/Holiday.mkv", "/videos/", "mp4", "/videos/Holiday.mp4" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(JobItems::downloadSavePath(c.output, c.folder, c.container), c.saved) << c.output.toStdString();
}

// A failed step names what it converts as the user knows it: the media file, the disc's title, else the output.
TEST(JobItems, AStepsSubjectIsItsSourceAsTheUserKnowsIt)
{
    using namespace TVideoConverter;
    TVideoData video;
    video.VideoFile = std::make_unique<MediaFileInfo>();
    video.VideoFile->m_FilePath = QStringLiteral("/videos/clip13.mp4");
    video.Target.OutputFile = QStringLiteral("/out/clip13.mp4");

    TDvdData disc;
    disc.DiscInfo = std::make_unique<CompactDiscInfo>();
    disc.DiscInfo->m_DiscPath = QStringLiteral("/discs/HOLIDAY");
    MediaFileInfo description;
    description.m_TitleNo = 3;
    TTitleData title(&description, &disc);

    TMergeData merge;
    merge.Target.OutputFile = QStringLiteral("/out/whole.mp4");

    EXPECT_EQ(JobItems::subjectOf(video), QStringLiteral("/videos/clip13.mp4"));
    EXPECT_EQ(JobItems::subjectOf(title), QStringLiteral("Title3 of /discs/HOLIDAY"));
    EXPECT_EQ(JobItems::subjectOf(disc), QStringLiteral("/discs/HOLIDAY"));
    EXPECT_EQ(JobItems::subjectOf(merge), QStringLiteral("/out/whole.mp4"));
}
