#include "player/PreviewReport.h"

#include "items/TitleData.h"
#include "items/VideoData.h"
#include "platform/DebugLog.h"
#include "player/PlayCmd.h"
#include "player/PlayerCore.h"

#include <utility>

using TVideoConverter::TTitleData;
using TVideoConverter::TVideoData;

namespace PreviewReport {

int CollectArguments(const ConverterCmd::TPlayCmd& cmd, PlayArguments& argv)
{
    argv.fill(nullptr);
    const int argc = cmd.GetArgCount();
    if (argc < 1 || argc > MaxPlayArgs)
        return 0;
    for (int i = 0; i < argc; ++i)
        argv[size_t(i)] = const_cast<char*>(cmd.GetArg(unsigned(i)));
    return argc;
}

bool ReportedMedia(TVideoConverter::TDataBase* item, MediaFileInfo*& media)
{
    media = nullptr;
    const QString kind = item->GetType();
    if (kind == QLatin1String("DVDTitle")) {
        auto* title = dynamic_cast<TTitleData*>(item);
        if (!title) {
            DebugLog::sendError(QStringLiteral("dynamic_cast TTitleData Error"));
            return false;
        }
        media = title->Title;
        return true;
    }
    if (kind == QLatin1String("Video")) {
        auto* video = dynamic_cast<TVideoData*>(item);
        if (!video) {
            DebugLog::sendError(QStringLiteral("dynamic_cast TVideoData Error"));
            return false;
        }
        media = video->VideoFile.get();
        return true;
    }
    DebugLog::send(QStringLiteral("不能更新的数据类型"));
    return false;
}

void TakeTitleLength(TPlayerCore& player, MediaFileInfo& media)
{
    const int length = player.GetTitleLengthTime();
    if (length <= 0)
        return;
    DebugLog::send(QStringLiteral("修改视频长度:%1-->%2").arg(media.m_Duration).arg(length));
    media.m_Duration = uint32_t(length);
}

bool ReportedVideoSize(TPlayerCore& player, const MediaFileInfo& media, int& width, int& height)
{
    if (player.GetVideoResolution(&height, &width) == 0 || media.m_VideoCount == 0 || width == 0 || height == 0)
        return false;
    const int32_t rotation = media.m_Video[0].m_Rotation;
    if (rotation == 90 || rotation == 270)
        std::swap(width, height);
    return true;
}

void TakeVideoSize(Video& stream, int width, int height)
{
    DebugLog::send(
        QStringLiteral("修改视频分辨率:%1x%2-->%3x%4").arg(stream.m_Width).arg(stream.m_Height).arg(width).arg(height));
    stream.m_Width = width;
    stream.m_Height = height;
}

} // namespace PreviewReport
