/*
 * Turns a play command into an argument array and writes what the player finds out back into the
 * item. TakeReport looks up the item's description by its kind, corrects the title length, then
 * corrects the picture size of the first video stream. The steps share one description through a
 * pointer, so a correction lasts after the call and is what later readers of the item see.
 */
#include "player/PreviewReport.h"

#include "items/ShownPicture.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "platform/DebugLog.h"
#include "player/PlayCmd.h"
#include "player/PlayerCore.h"

using TVideoConverter::TTitleData;
using TVideoConverter::TVideoData;

namespace PreviewReport {

namespace {

// The description that the report corrects (null when the item has none); false for the kinds that take
// no report.
bool reportedMedia(TVideoConverter::TDataBase* item, MediaFileInfo*& media)
{
    media = nullptr;
    const QString kind = item->GetType();
    if (kind == QLatin1String("DVDTitle")) {
        auto* title = dynamic_cast<TTitleData*>(item);
        if (!title) {
            DebugLog::sendError(QStringLiteral("dynamic_cast TTitleData Error"));
            return false;
        }
        // A title without a description still returns true: the report counts as taken while
        // TakeReport stops at the null pointer.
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

void takeTitleLength(TPlayerCore& player, MediaFileInfo& media)
{
    const int length = player.GetTitleLengthTime();
    if (length <= 0)
        return;
    DebugLog::send(QStringLiteral("修改视频长度:%1-->%2").arg(media.m_Duration).arg(length));
    media.m_Duration = uint32_t(length);
}

// The stored picture as the player reports it; empty when it knows none.
QSize storedPicture(TPlayerCore& player)
{
    int height = 0;
    int width = 0;
    // The height comes first in this call. A return of 0 or a side that is not positive counts as
    // no known size.
    if (player.GetVideoResolution(&height, &width) == 0 || width <= 0 || height <= 0)
        return {};
    return { width, height };
}

void takeVideoSize(Video& stream, QSize upright)
{
    if (stream.m_Width == upright.width() && stream.m_Height == upright.height())
        return;
    DebugLog::send(QStringLiteral("修改视频分辨率:%1x%2-->%3x%4")
                       .arg(stream.m_Width)
                       .arg(stream.m_Height)
                       .arg(upright.width())
                       .arg(upright.height()));
    stream.m_Width = upright.width();
    stream.m_Height = upright.height();
}

} // namespace

int CollectArguments(const ConverterCmd::TPlayCmd& cmd, PlayArguments& argv)
{
    // Cleared first, so that no entries of an earlier, longer command remain past the count. With
    // all 128 places filled no null follows, so the count bounds the list.
    argv.fill(nullptr);
    const int argc = cmd.GetArgCount();
    if (argc < 1 || argc > MaxPlayArgs)
        return 0;
    for (int i = 0; i < argc; ++i)
        argv[size_t(i)] = const_cast<char*>(cmd.GetArg(unsigned(i)));
    return argc;
}

Report TakeReport(TPlayerCore& player, TVideoConverter::TDataBase* item)
{
    Report report;
    MediaFileInfo* media = nullptr;
    report.taken = reportedMedia(item, media);
    if (!media)
        return report;
    takeTitleLength(player, *media);
    const QSize stored = storedPicture(player);
    // The length is already corrected here and stays so when there is no picture to take.
    if (stored.isEmpty() || media->m_VideoCount == 0)
        return report;
    Video& stream = media->m_Video[0];
    // No display aspect: the upright stored size.
    report.picture = ShownPictureSize(stored, QString(), stream.m_Rotation);
    takeVideoSize(stream, report.picture);
    // Worked out from the stored size again: the stream now holds the upright size, and turning
    // that would swap the sides back. A stored 1920x1080 turned by a quarter is written as
    // 1080x1920.
    report.shown = ShownPictureSize(stored, stream.m_AspectRatio, stream.m_Rotation);
    return report;
}

} // namespace PreviewReport
