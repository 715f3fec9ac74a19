/*
 * Turns one item into the mplayer argument vector for its preview. BuildCommand stores the play
 * area's size and then tries four builders in turn; each accepts a single type name, so at most
 * one of them fills the vector. The disc, disc title and file builders read the stored size and
 * refuse a zero width or height, while the online builder ignores it. Disc titles and files take
 * their audio and subtitle choices from the item's edit settings through shared rules. The online
 * builder also writes the cache size it computed back into the item.
 */
#include "player/PlayCmd.h"

#include "items/DvdData.h"
#include "items/OnlineVideoInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "platform/ShortPath.h"

#include <QWidget>

#include <functional>

using namespace TVideoConverter;

namespace ConverterCmd {

namespace {

// Below both a stream gets no cache.
constexpr double SmallStreamBytes = 2097152;
constexpr uint32_t ShortStreamSeconds = 60;
constexpr uint32_t SmallestCacheKilobytes = 512;
// The cache holds this many seconds of the stream.
constexpr double CachedSeconds = 40;

// The wide parameter takes a full uint32_t cache size, up to 4294967295, which an int could not
// hold.
QByteArray number(long long value)
{
    return QByteArray::number(value);
}

void appendAspectAndOsd(bool keepAspect, const std::function<void(const QByteArray&)>& add)
{
    if (!keepAspect)
        add("-nokeepaspect");
    // Level 0 keeps the player's own status display off the picture; subtitles still show.
    add("-osdlevel");
    add("0");
}

// The subtitles the conversion burns in: the chosen stream by its position among the subtitle streams, or
// the external file with none of the source's streams; none when subtitles are off.
void appendSubtitleChoice(const TVideoEditInfo& edit, const std::function<void(const QByteArray&)>& add)
{
    const TVideoEditInfo::TSubtitleTrack& subtitle = edit.SubtitleTrack;
    if (subtitle.Enable && !subtitle.External) {
        add("-sid");
        add(number(subtitle.Index));
        return;
    }
    // Reached with subtitles off and with an external file. It stops the player from picking an
    // embedded stream by itself, so the early returns below leave the picture without subtitles.
    add("-nosub");
    if (!subtitle.Enable)
        return;
    // The player refuses to start on an empty file name: a file that is gone shows no subtitles.
    const QByteArray file = GetShortPath(subtitle.FileName);
    if (file.isEmpty())
        return;
    add("-sub");
    add(file);
    if (!subtitle.CodePage.isEmpty()) {
        add("-subcp");
        add(subtitle.CodePage.toUtf8());
    }
}

// mplayer shows the stored picture as it is: a turned picture is turned upright before the screenshot
// filter, so that what is shown and what is snapped stand upright.
QByteArray uprightScreenshotFilters(int32_t clockwise)
{
    switch (clockwise) {
    case 90:
        return "rotate=1,screenshot";
    case 180:
        // A flip from top to bottom and a mirror from left to right together make a half turn.
        return "flip,mirror,screenshot";
    case 270:
        return "rotate=2,screenshot";
    // Only exactly 90, 180 and 270 turn the picture; 0 and any other value, such as -90, leave it
    // as stored.
    default:
        return "screenshot";
    }
}

} // namespace

bool SelectsAudioByStreamNumber(const QString& formatName)
{
    // The probe names formats as ffmpeg does: "MPEG-TS (MPEG-2 Transport Stream)", "ASF (Advanced / Active
    // Streaming Format)".
    return formatName.startsWith(QLatin1String("MPEG-TS")) || formatName.startsWith(QLatin1String("ASF"));
}

uint32_t TPlayCmd::CacheKilobytes(double sizeBytes, uint32_t seconds)
{
    // Both limits must be undercut: 1 MiB lasting 90 seconds still gets a cache, its 455 kilobytes
    // being raised to 512 below.
    if (sizeBytes < SmallStreamBytes && seconds < ShortStreamSeconds)
        return 0;
    // Only a stream of 2 MiB or more gets here with an unknown length of 0; returning now avoids
    // dividing by it.
    if (seconds == 0)
        return SmallestCacheKilobytes;
    // The average rate times 40 seconds: 30 MiB lasting 300 seconds is 30720 / 300 * 40 = 4096
    // kilobytes.
    const double kilobytes = sizeBytes / 1024 * CachedSeconds / seconds;
    // Converting a double beyond the uint32_t range is undefined, so large values are capped
    // first. The negated comparison also catches NaN, which a plain >= would let through.
    if (!(kilobytes < double(UINT32_MAX)))
        return UINT32_MAX;
    return std::max(SmallestCacheKilobytes, uint32_t(kilobytes));
}

bool TPlayCmd::BuildCommand(TDataBase* item, QWidget* window, bool keepAspect)
{
    return window && BuildCommand(item, window->size(), keepAspect);
}

bool TPlayCmd::BuildCommand(TDataBase* item, QSize area, bool keepAspect)
{
    if (!item)
        return false;
    // Stored before the builders run, because they test these members. A null item has returned
    // already and leaves them unchanged.
    Width = area.width();
    Height = area.height();
    return BuildDvdCommand(item, keepAspect) || BuildDvdTitleCommand(item, keepAspect)
        || BuildVideoCommand(item, keepAspect) || BuildYoutubeCommand(item, keepAspect);
}

bool TPlayCmd::BuildDvdCommand(TDataBase* item, bool keepAspect)
{
    if (item->GetType() != u"DVD")
        return false;
    auto* disc = dynamic_cast<TDvdData*>(item);
    if (!disc || Width == 0 || Height == 0)
        return false;
    // Cleared only after the checks, so an item refused above leaves the earlier arguments in
    // place.
    ClearArgs();
    const auto add = [this](const QByteArray& text) { AppendArg(text); };
    for (const char* text : { "mplayer.exe", "dvdnav://", "-dvd-device" })
        add(text);
    add(GetShortPath(disc->DiscInfo ? disc->DiscInfo->m_DiscPath : QString()));
    for (const char* text : { "-vc", "mpeg12", "-nosub", "-slave", "-vf", "pp,screenshot" })
        add(text);
    appendAspectAndOsd(keepAspect, add);
    return true;
}

bool TPlayCmd::BuildDvdTitleCommand(TDataBase* item, bool keepAspect)
{
    if (item->GetType() != u"DVDTitle")
        return false;
    auto* title = dynamic_cast<TTitleData*>(item);
    if (!title || Width == 0 || Height == 0 || !title->Title || title->Title->m_VideoCount < 1)
        return false;
    ClearArgs();
    const auto add = [this](const QByteArray& text) { AppendArg(text); };
    add("mplayer.exe");
    add("dvdnav://" + number(uint32_t(title->Title->m_TitleNo)));
    add("-dvd-device");
    const CompactDiscInfo* disc = title->DvdData ? title->DvdData->DiscInfo.get() : nullptr;
    add(GetShortPath(disc ? disc->m_DiscPath : QString()));
    add("-vc");
    add("mpeg12");
    const TVideoEditInfo& edit = title->VideoEditInfo;
    if (edit.AudioTrack.Enable) {
        add("-aid");
        add(number(edit.AudioTrack.ID));
    } else {
        add("-nosound");
    }
    appendSubtitleChoice(edit, add);
    for (const char* text : { "-slave", "-vf", "pp,screenshot", "-vo", "gl" })
        add(text);
    appendAspectAndOsd(keepAspect, add);
    return true;
}

bool TPlayCmd::BuildVideoCommand(TDataBase* item, bool keepAspect)
{
    if (item->GetType() != u"Video")
        return false;
    auto* video = dynamic_cast<TVideoData*>(item);
    if (!video || Width == 0 || Height == 0 || !video->VideoFile)
        return false;
    const MediaFileInfo& file = *video->VideoFile;
    ClearArgs();
    const auto add = [this](const QByteArray& text) { AppendArg(text); };
    add("mplayer.exe");
    add(GetShortPath(file.m_FilePath));
    const TVideoEditInfo& edit = video->VideoEditInfo;
    if (!edit.AudioTrack.Enable) {
        add("-nosound");
    } else if (file.m_AudioCount > 1) {
        // Passed only when there is a choice to make; a single stream is left to the player's
        // default. With ID 257 and Index 1, an MPEG-TS file gets "-aid 257" and a format outside
        // the two named ones gets "-aid 1".
        add("-aid");
        add(number(SelectsAudioByStreamNumber(file.m_Format) ? edit.AudioTrack.ID : edit.AudioTrack.Index));
    }
    appendSubtitleChoice(edit, add);
    add("-slave");
    if (file.m_VideoCount == 0)
        return false;
    add("-vf");
    // Without stream details the rotation counts as 0, which gives the plain screenshot filter.
    add(uprightScreenshotFilters(file.m_Video ? file.m_Video[0].m_Rotation : 0));
    appendAspectAndOsd(keepAspect, add);
    return true;
}

bool TPlayCmd::BuildYoutubeCommand(TDataBase* item, bool)
{
    if (item->GetType() != u"Youtube")
        return false;
    auto* online = dynamic_cast<TYoutubeData*>(item);
    if (!online || !online->OnlineVideo)
        return false;
    TOnlineVideoInfo& info = *online->OnlineVideo;
    // The sign is tested before the cast to size_t, and an empty format list fails for every
    // index.
    if (info.FormatIndex < 0 || size_t(info.FormatIndex) >= info.Formats.size())
        return false;
    const TOnlineVideoFormat& format = info.Formats[size_t(info.FormatIndex)];
    info.CacheSize = CacheKilobytes(format.Size, info.Duration);
    ClearArgs();
    AppendArg("mplayer.exe");
    AppendArg("-cache");
    AppendArg(number(info.CacheSize));
    AppendArg("-vf");
    AppendArg("screenshot");
    // With a proxy, the player expects its host and port first and the whole stream address after
    // the slash.
    if (Proxy.isEmpty())
        AppendArg(format.Address);
    else
        AppendArg("http_proxy://" + Proxy.toUtf8() + '/' + format.Address);
    AppendArg("-osdlevel");
    AppendArg("0");
    return true;
}

} // namespace ConverterCmd
