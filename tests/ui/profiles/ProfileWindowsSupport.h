#pragma once

#include "items/MediaFileInfo.h"
#include "items/VideoData.h"
#include "profiles/Profile.h"
#include "ui/chooser/MajorMenu.h"
#include "ui/chooser/ProfileMajorManage.h"
#include "ui/profiles/ProfileUnit.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

// Driving the profile windows over the shipped catalogue.
namespace ProfileWindowsTest {

// Handles the chooser messages posted to the window so far, as its modal loop would.
inline void deliver(QObject* window)
{
    QCoreApplication::sendPostedEvents(window);
}

// The category row of the category ID; null when the list has none.
inline TMajorMenu* categoryRow(const TProfileForm& form, const QByteArray& id)
{
    for (int i = 0; i < form.CategoryList->RowCount(); ++i) {
        TMajorMenu* row = form.CategoryList->Row(i);
        if (row->Major() && row->Major()->ID == id
            && row->ClassName() != QLatin1String(TProfileMajorManage::RecentClass))
            return row;
    }
    return nullptr;
}

// Runs the slide timers' ticks until the slide has ended; the number of ticks.
inline int finishSlides(TProfileForm& form)
{
    int ticks = 0;
    while (form.MoveTimer->isActive() && ticks < 100) {
        form.MoveTimerTimer();
        ++ticks;
    }
    while (form.MajorTimer->isActive() && ticks < 100) {
        form.MajorTimerTimer();
        ++ticks;
    }
    return ticks;
}

// A video item whose source has one video stream of the size.
inline std::unique_ptr<TVideoConverter::TVideoData> videoItem(int width, int height)
{
    auto item = std::make_unique<TVideoConverter::TVideoData>();
    auto info = std::make_unique<MediaFileInfo>();
    info->m_Video = std::shared_ptr<Video[]>(new Video[1]);
    info->m_Video[0].m_Width = width;
    info->m_Video[0].m_Height = height;
    info->m_VideoCount = 1;
    item->VideoFile = std::move(info);
    return item;
}

// A profile with every option listed and changeable: h264 at 640x480, 25 fps, 4x3, bit rates 100 to 5000
// around 500 at the normal level with both rate models, AAC stereo 128 kbps at 44100 Hz.
inline TProfile sampleProfile()
{
    TProfile profile;
    profile.ID = "900000001";
    profile.Title = "Sample H.264";
    profile.Description = "First line\xE2\x80\xA8second line  ";
    profile.ArgvAssembler = "Video_To_H264_With_AVEncoder";
    profile.FileFormat = "mp4";
    profile.VideoCodec = { "h264", true, { "h264", "mpeg4" } };
    profile.VideoResolution = { "640x480", true, { "1280x720", "640x480", "KEEP ORIGIN" } };
    profile.VideoFrameRate = { "25", true, { "25", "30" } };
    profile.VideoAspect = { "4x3", true, { "4x3", "16x9" } };
    profile.VideoQuality.DefaultValue = "500";
    profile.VideoQuality.MaxVideoBitrate = "5000";
    profile.VideoQuality.MinVideoBitrate = "100";
    profile.VideoQuality.QualityLevel = 1;
    profile.VideoQuality.BitrateModel = { "CBR", true, { "VBR", "CBR" } };
    profile.AudioCodec = { "aac", true, { "aac", "mp3" } };
    profile.AudioChannel = { "2", true, { "1", "2" } };
    profile.AudioQuality = { "128", true, { "128", "192" } };
    profile.AudioSampleRate = { "44100", true, { "44100", "48000" } };
    return profile;
}

} // namespace ProfileWindowsTest
