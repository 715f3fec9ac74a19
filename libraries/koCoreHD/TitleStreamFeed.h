#pragma once

#include "ChildRun/ChildProcess.h"
#include "ChildRun/PrivateFolder.h"
#include "iforead/DiscStructure.h"

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace KoCoreHD {

// A named pipe in a folder of the run's own, through which the disc reader hands mencoder a title's framed copy
// (velt-disc-reader's "--framed-stream") while the run's programs go on. Reader and mencoder each wait at the pipe
// for the other to open it, and mencoder reads to its end when the reader has written all and gone. A reader that
// fails, perhaps before it opens the pipe, has the run stopped, so that mencoder is not left waiting. Beside the
// pipe, the folder holds what else mencoder needs to read the copy as it reads the disc: its subtitles' colours.
class TitleStreamFeed {
public:
    TitleStreamFeed();
    ~TitleStreamFeed();
    TitleStreamFeed(const TitleStreamFeed&) = delete;
    TitleStreamFeed& operator=(const TitleStreamFeed&) = delete;

    // The pipe's path; empty when it could not be made.
    const std::string& path() const { return m_path; }

    // Writes the colours of the title's subtitles beside the pipe (SubtitleColours.h) and returns the file's path;
    // empty when it could not be written.
    std::string writeSubtitleColours(const DiscStructure::SubPictureColours& sub) const;

    // Starts the reader (`arguments[0]` its full path) on a thread of its own, its lines to `log`; `failed` is
    // called on that thread when it fails by itself.
    void start(
        const std::vector<std::string>& arguments, const ChildRun::LineSink& log, const std::function<void()>& failed);
    // Ends a reader still at the pipe and returns how it ended when it failed by itself; nothing when it was not
    // started, copied the title whole, or was ended because mencoder read no further (stopped, or its pipe closed
    // under it, as when a run ends after a length).
    std::optional<ChildRun::ChildResult> finish();

private:
    ChildRun::PrivateFolder m_folder;
    std::string m_path;
    ChildRun::StopSignal m_stop;
    ChildRun::ChildResult m_result;
    std::thread m_thread;
};

} // namespace KoCoreHD
