#pragma once

#include "ArgumentTranslator.h"
#include "ChildRun/ChildProcess.h"
#include "TitleContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace KoCoreHD {

// An NTSC film stores 24 pictures a second whose flags repeat fields up to 29.97 frames; its own rate is the
// pictures'. The disc's structure names the NTSC rate either way, and some titles mix both kinds (a series
// shot on video with scenes on film, a film with a closing part on video). mencoder tells each kind as it
// reads the pictures' flags, without decoding them: a copy of the whole title, written nowhere, hears every
// stretch of either kind, wherever it lies.
enum class NtscPictures { Video, Film, Mixed };

// One part of the title that a copy reads: from `start` seconds, `length` seconds or, when 0, to its end.
struct ProbeStretch {
    int start = 0;
    int length = 0;
    bool operator==(const ProbeStretch&) const = default;
};

// The parts that together cover the whole title, each long enough that starting a copy costs little beside
// reading it; a part reaches a little into the next, since a copy starts where its picture group starts.
std::vector<ProbeStretch> probeStretches(int titleSeconds);

// mencoder's arguments, after the program, for the copy of `stretch`.
std::vector<std::string> filmProbeArguments(
    const DiscTitle& title, const ProbeStretch& stretch, const std::string& nullDevice);

// What mencoder said of the stretches it read, line by line.
class PicturesHeard {
public:
    void startStretch();
    void hear(std::string_view line);
    // Film when every stretch turned to a film at its start and stayed one; Video when none did; else Mixed.
    NtscPictures pictures() const;

private:
    int m_stretches = 0;
    int m_filmStretches = 0;
    bool m_stretchIsFilm = false;
    int m_stretchFrames = 0; // read of the current stretch
    bool m_mixed = false;
};

// For an NTSC title, runs `mencoder` over the whole title and tells the context how the title is read frame
// for frame: a film at its own rate (`NtscFilmRate`), video at the NTSC rate, and a mix at the NTSC rate with
// the film's repeated fields as frames. A raised stop ends the probe. The parts are read at once, each on a
// thread of its own, and the call returns when all have ended; Video for any other title.
NtscPictures addNtscRate(
    const std::string& mencoder, const DiscTitle& title, TranslationContext& context, const ChildRun::StopSignal& stop);

} // namespace KoCoreHD
