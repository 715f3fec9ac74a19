/*
 * Calls the engine's run entry on a thread of its own and keeps the outcome in an atomic, which
 * the owner can read from another thread. Until the entry returns or throws, that outcome stays
 * AVENCODER_RUN_NOT_STARTED.
 */
#include "slideshow/FFmpegNamedPipeServ.h"

#include "platform/DebugLog.h"

#include <exception>

FFmpegNamedPipeServ::FFmpegNamedPipeServ(const AVEncoderTable* table, int32_t count, const char* const* arguments)
    : m_table(table)
    , m_count(count)
    , m_arguments(arguments)
{
}

void FFmpegNamedPipeServ::run()
{
    // No exception may leave a thread.
    try {
        m_result = m_table->run(m_count, m_arguments);
    } catch (const std::exception& error) {
        DebugLog::sendError(
            QStringLiteral("Engine run ended by an exception: %1").arg(QString::fromLocal8Bit(error.what())));
        m_result = RunException;
    } catch (...) {
        DebugLog::sendError(QStringLiteral("Engine run ended by an exception"));
        m_result = RunException;
    }
}
