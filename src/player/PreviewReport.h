#pragma once

#include <QSize>

#include <array>

class TPlayerCore;

namespace ConverterCmd {
class TPlayCmd;
}
namespace TVideoConverter {
class TDataBase;
}

// What the windows that preview an item share: the play command's entries as the player takes them, and
// the player's report of the title length and picture size taken into the item's description.
namespace PreviewReport {

constexpr int MaxPlayArgs = 128;
using PlayArguments = std::array<char*, MaxPlayArgs>;

// Fills `argv` with the command's entries (they stay the command's), the rest null. The count, or 0 when it
// is not 1 to 128.
int CollectArguments(const ConverterCmd::TPlayCmd& cmd, PlayArguments& argv);

// What the player's report made of the previewed item.
struct Report {
    // The item is of a kind whose description takes the report: a DVD title or a video file. False, logged,
    // for any other kind and for an item that is not of its kind's class; nothing else is then set.
    bool taken = false;
    // The picture size the player reported, upright as the description counts it: the player reports the
    // stored picture, which a first video stream turned by a quarter shows with its sides swapped. Empty
    // when the item has no description, the player knows no size or the description has no video stream.
    QSize picture;
    // The size that picture is shown at: its shape at the description's display aspect (ShownPictureSize),
    // which a play area takes; empty with `picture`.
    QSize shown;
};

// Takes the player's report into the item's description: the title length when the player has one, and the
// upright picture size, each logged. The description keeps stored sizes only: conversions count stored
// pixels, and the shown shape is worked out from the description's display aspect wherever it is drawn.
Report TakeReport(TPlayerCore& player, TVideoConverter::TDataBase* item);

} // namespace PreviewReport
