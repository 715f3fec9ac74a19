#pragma once

#include "ArgumentTranslator.h"
#include "ChildRun/ChildProcess.h"
#include "TitleContext.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace KoCoreHD {

// An NTSC film stores 24 pictures a second whose flags repeat fields up to 29.97 frames; its own rate is the
// pictures'. The disc's structure names the NTSC rate either way, and some titles mix both kinds (a series
// shot on video with scenes on film, a film with a closing part on video). mencoder tells each kind as it
// reads the pictures' flags, without decoding them, and reads a title frame for frame by what it told; the
// disc reader reads the same flags of what a run converts, and the probe tells from them what mencoder will.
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

// The disc reader's arguments, after the program, for the pictures of `stretch` of `title`.
std::vector<std::string> pictureReadArguments(const DiscTitle& title, const ProbeStretch& stretch);

// How mencoder's demuxer reads an NTSC title's pictures, given the fields each shows in the order they are
// stored. It weighs each picture's fields against a film's two and a half, the weight of those before fading
// by a tenth a picture: once the weight is near a film's, it reads the pictures as film frames at the film's
// rate; once it strays far, as video again, about nine pictures into the video.
class PicturesRead {
public:
    void read(int fields);
    // Film when mencoder told a film within its first pictures and never video after it; Video when it never
    // told a film; else Mixed.
    NtscPictures pictures() const;

private:
    float m_weight = -2.5f; // as mencoder keeps it
    bool m_film = false;
    int m_read = 0; // pictures
    bool m_toldFilm = false;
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
// frames. What `probed` holds of the stretch is taken as it is; otherwise `reader` (the disc reader) reads the
// stretch's pictures from the navigation unit that holds its start, as a run that starts there reads them, and
// the call returns when it has ended, keeping what it told in `probed` when it read the stretch whole; `heard`
// is called whenever it has read a unit. A raised `stop` ends the reader at once. Video for any other title,
// and for a stretch the reader could not read whole, as mencoder starts reading any title.
NtscPictures addNtscRate(const std::string& reader, const DiscTitle& title, const ProbeStretch& range,
    TranslationContext& context, ProbedTitles& probed, const ChildRun::StopSignal& stop,
    const std::function<void()>& heard);

} // namespace KoCoreHD
