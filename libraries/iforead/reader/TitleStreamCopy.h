#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Copies title `title` (1-based, among the disc's titles) of the DVD at `path` into the file `output` as one
// program stream, its cells in playing order and, in each cell, its units as the disc chains them (so that
// of an angle block only the first angle's units are copied), without their navigation packs. Each cell's
// clock is placed where the cell plays on the title's timeline: a cell authored apart restarts its
// timestamps, and a reader of the copy would otherwise guess where it belongs from whichever stream's packet
// it met first, leaving a frozen picture or silence between cells. A cell that a player holds for a still time
// is held as long: the next cell starts that much later, and the copy's reader shows the cell's last picture
// until then. A title cut from one stream at its chapters keeps its timestamps as they are. AC-3 and DTS sound
// that would reach back over the sound of the cell before is left out at whole frames, so that each sound
// stream's times only go on. A title whose files end before its cells do is copied as far as they go. False
// when the disc or the title cannot be opened or the output cannot be written; a damaged disc may make
// libdvdread fault here: run it only in a process of its own.
bool copyTitleStream(const std::string& path, unsigned title, const std::string& output);

// Copies title `title` of the DVD at `path` into `output` as the disc holds it, for a reader that takes each picture
// to end only where the next start code begins: its cells in playing order and, in each cell, its units as the disc
// chains them, every pack as it lies with its navigation pack, framed by two packs. The first, `FramedStreamLead`
// bytes of padding, is there to be skipped, so that a reader that cannot go back in a pipe starts at the title's
// first pack as it would after a seek; the last holds a sequence end code, so that the title's last picture has
// its end. A title whose files end before its cells do is copied as far as they go. With `spareSound`, the number
// of one of its AC-3 or DTS streams (0x80 to 0x8F), that stream's first frame follows the lead once more, in a packet
// without times, for a reader that spends its first sound frame learning the sound's kind (mencoder, whose copy of
// the sound then starts at the title's own first frame). With `fromSector`, the copy holds the title from the unit at
// that sector of the title's cells as they play (`DvdAccess::playedSector`, as a landing names it, TitleLandingRead.h)
// to its end, so that a trim read from that unit keeps the title's last picture; of each AC-3 and DTS stream it holds
// nothing before the stream's first whole frame there (the end of a frame begun before the unit, which a reader
// would take for a frame of its own), so that its sound starts where the landing places it. False as
// `copyTitleStream`, when no unit starts there, and when the copy's first sectors hold no frame of `spareSound`.
bool copyFramedTitleStream(const std::string& path, unsigned title, const std::string& output,
    std::optional<unsigned> spareSound = std::nullopt, uint32_t fromSector = 0);
inline constexpr unsigned FramedStreamLead = 2048;
