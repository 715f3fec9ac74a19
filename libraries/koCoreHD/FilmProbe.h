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
// shot on video with scenes on film). mencoder tells each kind as it reads it: short copies of a few
// stretches of the title, written nowhere, are enough to hear which the title holds.
enum class NtscPictures { Video, Film, Mixed };

// The stretches heard: from each start (seconds into the title), as many frames as mencoder needs to tell
// a film and a short opening shot on video from it. The start and, for a title long enough, three more.
std::vector<int> probeStarts(int titleSeconds);

// mencoder's arguments, after the program, for the copy of the stretch from `start`.
std::vector<std::string> filmProbeArguments(const DiscTitle& title, int start, const std::string& nullDevice);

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

// For an NTSC title, runs `mencoder` on stretches of the title and tells the context how the title is read
// frame for frame: a film at its own rate (`NtscFilmRate`), video at the NTSC rate, and a mix at the NTSC
// rate with the film's repeated fields as frames. A raised stop ends the probe. The stretches are read at
// once, each on a thread of its own, and the call returns when all have ended; Video for any other title.
NtscPictures addNtscRate(
    const std::string& mencoder, const DiscTitle& title, TranslationContext& context, const ChildRun::StopSignal& stop);

} // namespace KoCoreHD
