#pragma once

#include "ArgumentTranslator.h"
#include "VectorOptions.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace KoCoreHD {

// How mencoder reads a title: from the disc reader's framed copy or the disc, from its start or from the unit that
// holds a trim's start, at which rate and with which timing, the disc's shape, and the subtitle file's times.

// A frame of a title at its own rate ("25", "30000/1001", "24000/1001"); none for a rate that names no title's.
std::optional<double> titleFrameSeconds(const std::string& titleRate);

// The kinds of a disc's sound, by the ids of their streams.
enum class DiscSound {
    Ac3, // 0x80 to 0x87, on nearly every bought disc
    Dts, // 0x88 to 0x8F, beside AC-3 on many bought discs
    Lpcm, // 0xA0 to 0xA7, the sound of home-made and concert discs
    Other, // MPEG audio
};
struct ChosenSound {
    uint32_t id = 0;
    DiscSound kind = DiscSound::Other;
    // AC-3 and DTS, whose frames the disc reader and ffmpeg's raw formats tell apart.
    bool framed() const { return kind == DiscSound::Ac3 || kind == DiscSound::Dts; }
};
// The sound stream that mencoder's `arguments` choose ("-aid" with the stream's number, else the title's first
// sound); nothing for a title without sound.
std::optional<ChosenSound> chosenSound(const std::vector<std::string>& arguments, const TranslationContext& context);

// Whether mencoder can read the title from the disc reader's framed copy, through a pipe, in place of the disc: the
// copy counts the title's cells as they play, and ends with a start code, where mencoder, which ends an MPEG picture
// only where the next start code begins, loses the last picture of a title that the disc ends with none. Not for the
// disc's own subtitles without the file of their colours (the context's `subtitleColours`), a title the disc reader
// did not read, or a title without sound whose sound is asked to be copied. A copied AC-3 or DTS sound has its first
// frame held once more in the copy; a copied LPCM or MPEG sound is encoded again.
bool readsFramedCopy(const VectorOptions& options, const TranslationContext& context);

// The disc reader's arguments for the framed copy of the title `vector` reads into the context's title stream, from
// its start or from the unit `landing` names.
std::vector<std::string> framedCopy(const std::vector<std::string>& vector, const TranslationContext& context,
    const std::optional<TitleLanding>& landing);

// Where a run holds the title's pictures as a player does (PictureHolds.h).
struct TitleHolds {
    std::vector<Interval> holds; // the title's, none where the run does not hold them
    double frame = 0; // a frame at the title's rate
    bool writerHolds = false; // the output's writer holds a copied picture (`writerHoldsPictures`)
    std::optional<double> pictureEnd; // where the title's picture ends on its timeline
    // The holds of a run that writes from `origin` on the title to the end of a length (none: the title's end); a
    // hold after the title's last picture has no picture after it to move on. A writer that cannot hold them
    // writes the title as mencoder reads it.
    std::vector<Interval> within(double origin, std::optional<double> length) const;
};

// Where the output's picture and sound start on the title's timeline, when the run knows it.
struct RunOrigins {
    double picture = 0;
    double sound = 0;
    std::vector<SoundGap> gaps; // of the title's sound as mencoder writes it from `sound`
};

// What reading the title decides for the rest of the run.
struct TitleReading {
    std::optional<RunOrigins> origins; // a run that starts at the unit that holds its trim
    double pictureLag = 0; // how late the run shows each picture, which its sound waits for
    double reorderLag = 0; // of `pictureLag`, what mencoder's encoder's reordered pictures add
    bool readsToEnd = false; // a run that starts at its unit stops so near the title's end that it reads to it
    std::vector<SoundGap> unheldGaps; // the sound's gaps where the run holds no picture
};

// Rewrites the options of `vector` to read its title as the run needs it. `soundCut`: ffmpeg makes the sound and
// can leave out a part of it; `landsAtUnit`: a trim read from the unit that holds its start. Sets the run's landing,
// holds and the reader's framed copy.
TitleReading readTitle(VectorOptions& options, const std::vector<std::string>& vector,
    const TranslationContext& context, const TitleHolds& holds, bool soundCut, bool landsAtUnit, TranslatedRun& run);

} // namespace KoCoreHD
