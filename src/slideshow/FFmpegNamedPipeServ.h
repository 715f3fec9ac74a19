#pragma once

#include "AVEncoder/AVEncoderApi.h"

#include <QThread>

#include <atomic>

// Runs one slideshow vector through the loaded engine on a thread of its own, while the job thread feeds
// the pictures. Started by its owner; it never deletes itself.
class FFmpegNamedPipeServ : public QThread {
    Q_OBJECT
public:
    // Marks a run that an exception ended.
    static constexpr int32_t RunException = INT32_MIN;

    // The table and the vector must stay valid until the thread has ended.
    FFmpegNamedPipeServ(const AVEncoderTable* table, int32_t count, const char* const* arguments);

    // The run entry's result, or RunException.
    int32_t Result() const { return m_result; }

protected:
    void run() override;

private:
    const AVEncoderTable* const m_table;
    const int32_t m_count;
    const char* const* const m_arguments;
    std::atomic<int32_t> m_result = AVENCODER_RUN_NOT_STARTED;
};
