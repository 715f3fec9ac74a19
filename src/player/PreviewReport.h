#pragma once

#include <array>

class MediaFileInfo;
class TPlayerCore;
struct Video;

namespace ConverterCmd {
class TPlayCmd;
}
namespace TVideoConverter {
class TDataBase;
}

// What the windows that preview an item share: the play command's entries as the player takes them, and
// the player's report of the title length and picture size applied to the item's description.
namespace PreviewReport {

constexpr int MaxPlayArgs = 128;
using PlayArguments = std::array<char*, MaxPlayArgs>;

// Fills `argv` with the command's entries (they stay the command's), the rest null. The count, or 0 when it
// is not 1 to 128.
int CollectArguments(const ConverterCmd::TPlayCmd& cmd, PlayArguments& argv);

// The description that the player's report corrects: a DVD title's or a video file's (null when the item
// has none). False, logged, for any other kind and for an item that is not of its kind's class.
bool ReportedMedia(TVideoConverter::TDataBase* item, MediaFileInfo*& media);

// The player's title length, when it has one, becomes the description's duration (logged).
void TakeTitleLength(TPlayerCore& player, MediaFileInfo& media);

// The picture size the player reports, upright as the description counts it: the player reports the stored
// picture, which a first video stream turned by a quarter shows with its sides swapped. The player's values
// are written as they come; false when it knows no size or the description has no video stream.
bool ReportedVideoSize(TPlayerCore& player, const MediaFileInfo& media, int& width, int& height);

// The video stream takes the upright picture size that ReportedVideoSize gave (logged).
void TakeVideoSize(Video& stream, int width, int height);

} // namespace PreviewReport
