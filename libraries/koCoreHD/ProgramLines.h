#pragma once

#include "ProgressLine.h"

#include <functional>
#include <string>

namespace KoCoreHD {

// What one program of a run writes, passed on a read at a time: mencoder redraws its status line ("Pos:")
// for every frame and its muxer warns as often, so each read's lines go to the log in one block, and only
// the read's last status line is read for the progress.
class ProgramLines {
public:
    using ProgressSink = std::function<void(const ProgressSample&)>;
    // One or more whole lines, each with its line end.
    using LogSink = std::function<void(const std::string& lines)>;

    // A null progress sink drops the status lines unread. `status` tells which lines are status lines.
    ProgramLines(ProgressSink progress, LogSink log, const StatusLines& status = MencoderStatus);

    // One line of the program's output or diagnostics, without its line end.
    void take(const std::string& line);
    // Passes on what the lines taken since the last call gave: the log block, when there is one, and the
    // position of the last status line, when it can be read.
    void handOn();

private:
    ProgressSink m_progress;
    LogSink m_log;
    StatusLines m_statusLines;
    std::string m_block;
    std::string m_status;
};

} // namespace KoCoreHD
