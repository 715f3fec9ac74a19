#pragma once

#include "items/OnlineVideoInfo.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class BaseItem;
class TGlobalOption;

namespace TVideoConverter {
class TYoutubeData;
}

// What the downloader's description of one online video offers, as the online source shows it.
struct OnlineVideoListing {
    OnlineVideoListing();
    ~OnlineVideoListing();
    OnlineVideoListing(OnlineVideoListing&&) noexcept;
    OnlineVideoListing& operator=(OnlineVideoListing&&) noexcept;

    bool Valid = false;
    QString Title;
    uint32_t Duration = 0; // seconds
    // Every format of the video; audio-only ones as AudioItem, for pairing with a split video format.
    std::unique_ptr<BaseItem> Description;
    // The formats offered: those with picture and sound (an unknown codec counts as both) and, for the
    // site "youtube", the video-only ones marked "DASH video", which the download pairs with audio. Each
    // points into Description; its type text (FileItem::FormatNote) is "WxH", or "audio" without picture.
    std::vector<TOnlineVideoFormat> Choices;
};

// Reads the downloader's "-info" answer (yt-dlp's JSON description); Valid is false when it is none.
OnlineVideoListing ReadOnlineVideoListing(const QByteArray& json);

// The online-video item of the chosen format: it owns its description record (which the listed item and
// its copies share), converts after download, and has its download record set from the options: the
// proxy (host:port, its account and password) when one is in use, the speed limit when it is on.
std::unique_ptr<TVideoConverter::TYoutubeData> MakeOnlineVideoItem(OnlineVideoListing listing, int chosen,
    const QString& address, const TGlobalOption& options, const QString& downloaderPath);
