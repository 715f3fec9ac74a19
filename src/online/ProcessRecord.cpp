/*
 * Manages the runner a record holds: starting, waiting, killing and freeing it. ThreadMutex is
 * held only to reach the pointer or to send a kill, while the waits happen outside it.
 */
#include "online/ProcessRecord.h"

#include "online/ProcessThread.h"

TProcessRecord::TProcessRecord() = default;

TProcessRecord::~TProcessRecord()
{
    KillProcess(*this);
    FreeProcessThread(*this);
}

void StartProcess(TProcessRecord& record, const QString& applicationPath, const QStringList& arguments)
{
    // The old runner must be gone first, since it reads the fields replaced below.
    FreeProcessThread(record);
    record.ApplicationPath = applicationPath;
    record.CommandLine = arguments;
    auto thread = std::make_unique<TProcessThread>(record);
    std::lock_guard lock(record.ThreadMutex);
    record.Thread = std::move(thread);
}

void WaitProcess(TProcessRecord& record)
{
    TProcessThread* thread;
    {
        std::lock_guard lock(record.ThreadMutex);
        thread = record.Thread.get();
    }
    if (thread)
        thread->Wait();
}

void FreeProcessThread(TProcessRecord& record)
{
    // Moved out under the lock but destroyed after it: the destructor joins the runner, whose
    // OnEnd handler could itself need ThreadMutex.
    std::unique_ptr<TProcessThread> thread;
    {
        std::lock_guard lock(record.ThreadMutex);
        thread = std::move(record.Thread);
    }
    thread.reset();
}

void KillProcess(TProcessRecord& record)
{
    std::lock_guard lock(record.ThreadMutex);
    if (record.Thread)
        record.Thread->Kill();
}

QByteArray GetProcessOutput(const TProcessRecord& record)
{
    return record.ErrorText;
}

void RelayProcessEnd(TProcessRecord& record, TProcessThread* sender)
{
    if (record.OnEnd)
        record.OnEnd(sender);
}
