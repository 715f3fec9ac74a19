/*
 * Supplies the command tests with a ready item, a command whose encoder steps are predictable, and
 * helpers for comparing vectors. A test takes an item from videoItem, changes the fields it cares
 * about, and then either calls a whole build on TestCmd or sends one step through run. Whole
 * builds are compared with HEAD plus the expected entries, single steps without HEAD.
 */
#pragma once

#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "items/VideoData.h"
#include "support/LogCapture.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Failure messages show vector entries as text.
inline void PrintTo(const QByteArray& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace CommandTest {

using Args = QList<QByteArray>;

// What every ffmpeg-style vector starts with.
const Args HEAD = { "Mencoder", "-d", "-hide_banner", "-y" };

// Converts to UTF-8 entry by entry, so that an expected vector can mix literals with paths held as
// QString.
inline Args args(const QStringList& texts)
{
    Args result;
    for (const QString& text : texts)
        result.append(text.toUtf8());
    return result;
}

// The quotes make empty entries and blanks inside an entry visible in a failure message.
inline std::string show(const Args& vector)
{
    std::string text;
    for (const QByteArray& arg : vector)
        text += '"' + arg.toStdString() + "\" ";
    return text;
}

// A command of the family under test: its encoder steps append markers, or the group chosen by a test.
class TestCmd : public ConverterCmd::TFFMPEGConverterCmd {
public:
    using Step = bool (ConverterCmd::TFFMPEGConverterCmd::*)(TVideoConverter::TDataBase&);

    QString GetName() const override { return QStringLiteral("Test"); }
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override
    {
        // A chosen group replaces the markers completely. Without one, "-c:v vcodec" shows where
        // in a build this step ran.
        if (videoGroup)
            return (this->*videoGroup)(item);
        AddArg(QStringLiteral("-c:v"));
        AddArg(QStringLiteral("vcodec"));
        return true;
    }
    bool AddAudioCodec(TVideoConverter::TDataBase&) override
    {
        AddArg(QStringLiteral("-c:a"));
        AddArg(QStringLiteral("acodec"));
        return true;
    }

    // Runs one step on an empty vector and returns what it appended.
    Args run(Step step, TVideoConverter::TDataBase& item, bool* result = nullptr)
    {
        // Clearing first drops HEAD as well, so offsets into the returned list count from the
        // first entry of the step. It also lets one command run several steps in turn.
        ClearArgs();
        const bool ok = (this->*step)(item);
        if (result)
            *result = ok;
        // The entries come back even when the step failed, so a test can check how far it got.
        return GetArgs();
    }

    Step videoGroup = nullptr;
};

// A video-file item of a 1920x1080 16:9 H.264 source with one audio stream (id 1), and a complete target.
inline std::unique_ptr<TVideoConverter::TVideoData> videoItem(
    const QString& outputFile = QStringLiteral("/tmp/out.mp4"))
{
    auto item = std::make_unique<TVideoConverter::TVideoData>();
    auto info = std::make_unique<MediaFileInfo>();
    info->m_FilePath = QStringLiteral("/media/in.mp4");
    info->m_Format = QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2");
    // The array does not know its length, so the count must change together with it.
    info->m_Video.reset(new Video[1]);
    info->m_VideoCount = 1;
    Video& video = info->m_Video[0];
    video.m_ID = 0;
    video.m_Index = 0;
    video.m_Codec = QStringLiteral("h264");
    video.m_Width = 1920;
    video.m_Height = 1080;
    video.m_AspectRatio = QStringLiteral("16:9");
    video.m_FrameRate = QStringLiteral("25");
    video.m_FrameRateValue = 25;
    video.m_PixelFormat = QStringLiteral("yuv420p");
    info->m_Audio.reset(new Audio[1]);
    info->m_AudioCount = 1;
    info->m_Audio[0].m_ID = 1;
    info->m_Audio[0].m_Index = 1;
    item->VideoFile = std::move(info);

    item->VideoEditInfo.AudioTrack.Enable = true;
    auto& target = item->Target;
    target.OutputFile = outputFile;
    target.Framerate = QStringLiteral("25");
    target.VideoBitrate = QStringLiteral("1500");
    target.AspectRate = QStringLiteral("16x9");
    // With 16:9 this ends up as "scale=640:360": the width stays and the height becomes 640 x 9 /
    // 16.
    target.Resolution = QStringLiteral("640x480");
    target.SampleRate = QStringLiteral("44100");
    target.Channel = QStringLiteral("2");
    target.AudioBitrates = QStringLiteral("128");
    target.BitrateModel = QStringLiteral("CBR");
    return item;
}

// Replaces the source's audio streams by streams with the given ids.
inline void setAudioIds(TVideoConverter::TVideoData& item, std::initializer_list<int> ids)
{
    MediaFileInfo& info = *item.VideoFile;
    info.m_AudioCount = uint32_t(ids.size());
    // An empty list gives a null array and a count of 0, which stands for a source without sound.
    // New streams get only an id.
    info.m_Audio.reset(ids.size() ? new Audio[ids.size()] : nullptr);
    int i = 0;
    for (int id : ids)
        info.m_Audio[size_t(i++)].m_ID = id;
}

inline void removeVideo(TVideoConverter::TVideoData& item)
{
    // The media info and its audio streams stay; only the picture is taken away.
    item.VideoFile->m_Video.reset();
    item.VideoFile->m_VideoCount = 0;
}

using TestSupport::LogCapture;

} // namespace CommandTest
