#pragma once

#include "ChildRun/ChildProcess.h"
#include "ChildRun/PrivateFolder.h"

#include <string>
#include <thread>
#include <vector>

namespace KoCoreHD {

// A named pipe in a folder of the run's own, through which the disc reader hands mencoder a title's framed copy
// (velt-disc-reader's "--framed-stream") while the run's programs go on. The pipe is held open for writing until the
// reader has ended, so that mencoder neither waits to open it nor reads its end before the reader is done, and sees
// its end when the reader has gone, whether the reader copied the title whole or failed.
class TitleStreamFeed {
public:
    TitleStreamFeed();
    ~TitleStreamFeed();
    TitleStreamFeed(const TitleStreamFeed&) = delete;
    TitleStreamFeed& operator=(const TitleStreamFeed&) = delete;

    // The pipe's path; empty when it could not be made.
    const std::string& path() const { return m_path; }

    // Starts the reader (`arguments[0]` its full path) on a thread of its own, its lines to `log`.
    void start(const std::vector<std::string>& arguments, const ChildRun::LineSink& log);
    // Ends a reader still writing (its reader of the pipe has gone) and returns how it ended; a reader never
    // started ends as not started.
    ChildRun::ChildResult finish();

private:
    ChildRun::PrivateFolder m_folder;
    std::string m_path;
    int m_holder = -1;
    ChildRun::StopSignal m_stop;
    ChildRun::ChildResult m_result;
    std::thread m_thread;
};

} // namespace KoCoreHD
