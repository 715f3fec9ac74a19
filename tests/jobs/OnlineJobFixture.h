#pragma once

#include "JobTestSupport.h"

#include "items/OnlineVideoInfo.h"
#include "items/YoutubeData.h"
#include "jobs/FFmpeg.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// An online-video item ready for a job: the options' download and save folders in a temporary folder, a
// description record with an empty format description and download record, and the item's target. The
// test adds its formats, its downloader and its address.
class OnlineJobFixture : public testing::Test {
protected:
    void SetUp() override;

    // Starts the online-video job of the item with the H.264 command.
    void startJob(std::unique_ptr<TFFmpeg> engine = nullptr);
    // The files in the download folder.
    QStringList downloadedFiles() const;

    QTemporaryDir folder;
    QString downloads;
    QString saved;
    TOnlineVideoInfo online;
    TVideoConverter::TYoutubeData video;
    JobTest::RecordingWindow window;
    std::unique_ptr<TFFmpeg> job;
};
