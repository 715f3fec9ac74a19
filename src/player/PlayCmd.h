#pragma once

#include "commands/base/CmdBase.h"

#include <QSize>
#include <QString>

class QWidget;

namespace TVideoConverter {
class TDataBase;
}

namespace ConverterCmd {

// The argument vector that the preview player plays for one item: a command-line player's syntax with
// the source, the stream choices (the subtitles shown are those the conversion burns in) and video filter
// options. A window builds one per preview start, hands
// its entries to TPlayerCore::Play and destroys it afterwards (the entries belong to it).
class TPlayCmd : public TCmdBase {
public:
    // The size of the window the preview plays in; set by BuildCommand.
    int Width = 0;
    int Height = 0;
    // "host:port" of an HTTP proxy, empty for none; only the online-video vector reads it.
    QString Proxy;

    // Fills the vector for the item playing in `window` (the play-area widget); false when the window is
    // missing or no builder takes the item. A zero-sized window previews online videos only.
    bool BuildCommand(TVideoConverter::TDataBase* item, QWidget* window, bool keepAspect);
    // The same for a play area of the given size.
    bool BuildCommand(TVideoConverter::TDataBase* item, QSize area, bool keepAspect);

    // One builder per item kind; false when the item is not of its kind or cannot be previewed.
    bool BuildDvdCommand(TVideoConverter::TDataBase* item, bool keepAspect);
    bool BuildDvdTitleCommand(TVideoConverter::TDataBase* item, bool keepAspect);
    // A file without a video stream gives false and leaves a partial vector, which the caller discards.
    bool BuildVideoCommand(TVideoConverter::TDataBase* item, bool keepAspect);
    // Writes the cache size into the online video's CacheSize. A chosen format index outside the list
    // gives false and builds nothing.
    bool BuildYoutubeCommand(TVideoConverter::TDataBase* item, bool keepAspect);

    // The player's stream cache in kilobytes for a stream of `sizeBytes` lasting `seconds`: none for a
    // small short stream, else 40 seconds' worth and at least 512.
    static uint32_t CacheKilobytes(double sizeBytes, uint32_t seconds);
};

// The previewed container's format name is one whose audio streams the player selects by stream number
// (MPEG-TS, ASF), not by their position among the audio streams.
bool SelectsAudioByStreamNumber(const QString& formatName);

} // namespace ConverterCmd
