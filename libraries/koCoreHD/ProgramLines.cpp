/*
 * Sorts a program's lines into a log block and one remembered status line, both held until handOn
 * passes them on and empties them.
 */
#include "ProgramLines.h"

#include <utility>

namespace KoCoreHD {

ProgramLines::ProgramLines(ProgressSink progress, LogSink log, const StatusLines& status)
    : m_progress(std::move(progress))
    , m_log(std::move(log))
    , m_statusLines(status)
{
}

void ProgramLines::take(const std::string& line)
{
    if (m_statusLines.is(line)) {
        m_status = line;
        return;
    }
    m_block += line;
    m_block += '\n';
}

void ProgramLines::handOn()
{
    if (!m_block.empty() && m_log)
        m_log(m_block);
    // Cleared even without a log sink, so the block neither grows nor goes out twice.
    m_block.clear();
    if (m_progress && !m_status.empty()) {
        if (const auto sample = m_statusLines.read(m_status))
            m_progress(*sample);
    }
    m_status.clear();
}

} // namespace KoCoreHD
