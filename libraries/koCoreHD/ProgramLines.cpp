#include "ProgramLines.h"

#include <utility>

namespace KoCoreHD {

ProgramLines::ProgramLines(ProgressSink progress, LogSink log)
    : m_progress(std::move(progress))
    , m_log(std::move(log))
{
}

void ProgramLines::take(const std::string& line)
{
    if (isProgressLine(line)) {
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
    m_block.clear();
    if (m_progress && !m_status.empty()) {
        if (const auto sample = parseProgressLine(m_status))
            m_progress(*sample);
    }
    m_status.clear();
}

} // namespace KoCoreHD
