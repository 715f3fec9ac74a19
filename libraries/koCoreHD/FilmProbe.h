#pragma once

#include "ArgumentTranslator.h"
#include "ChildRun/ChildProcess.h"
#include "TitleContext.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace KoCoreHD {

// An NTSC film stores 24 pictures a second whose flags repeat fields up to 29.97 frames; its own rate is the
// pictures'. The disc's structure names the NTSC rate either way, and some titles mix both kinds (a series
// shot on video with scenes on film, a film with a closing part on video). mencoder tells each kind as it
// reads the pictures' flags, without decoding them: a copy of what a run converts, written nowhere, hears
// every stretch of either kind in it, wherever it lies.
enum class NtscPictures { Video, Film, Mixed };

// One stretch of a title: from `start` seconds, `length` seconds or, when 0, to its end.
struct ProbeStretch {
    int start = 0;
    int length = 0;
    bool operator==(const ProbeStretch&) const = default;
    auto operator<=>(const ProbeStretch&) const = default;
};

// The stretch of its title that a vector converts ("-ss", "-endpos"), widened to whole seconds; the whole
// title when a position is no plain number of seconds. Only what a run converts decides how it is read: a
// trimmed stretch on film is a film, wherever the rest of the title is video.
ProbeStretch convertedStretch(const std::vector<std::string>& vector);

// The parts that together cover `range` of a title that plays `titleSeconds`, each long enough that starting
// a copy costs little beside reading it; a part reaches a little into the next, since a copy starts where its
// picture group starts. A range that runs to the title's end reads on past its stated playing time.
std::vector<ProbeStretch> probeStretches(const ProbeStretch& range, int titleSeconds);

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

// What the probes told of the stretches of titles, kept while it lives. The module keeps one for as long as it
// stays loaded, and the program keeps it loaded through a Run, so that a title's passes and the jobs of a Run
// that convert the same stretch read it once. Any thread.
class ProbedTitles {
public:
    std::optional<NtscPictures> find(const DiscTitle& title, const ProbeStretch& range) const;
    void keep(const DiscTitle& title, const ProbeStretch& range, NtscPictures pictures);

private:
    using Key = std::tuple<std::string, long, ProbeStretch>;
    mutable std::mutex m_mutex;
    std::map<Key, NtscPictures> m_heard;
};

// For an NTSC title, tells the context how `range` of it is read frame for frame: a film at its own rate
// (`NtscFilmRate`), video at the NTSC rate, and a mix at the NTSC rate with the film's repeated fields as
// frames. What `probed` holds of the stretch is taken as it is; otherwise `mencoder` reads the stretch, its
// parts at once, each on a thread of its own, and the call returns when all have ended, keeping what they
// told in `probed` unless a raised stop ended them; `heard` is called, on a part's thread, whenever one of
// them says something. A part's mencoder that hangs after its closing summary is ended. Video for any other
// title.
NtscPictures addNtscRate(const std::string& mencoder, const DiscTitle& title, const ProbeStretch& range,
    TranslationContext& context, ProbedTitles& probed, const ChildRun::StopSignal& stop,
    const std::function<void()>& heard);

} // namespace KoCoreHD
