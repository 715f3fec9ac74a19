#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class TProcessThread;

// The owner record of one child-process run: what to start, where its output goes, and how it ended.
// The runner (TProcessThread) reads the events and writes Done and the two texts; everything else
// belongs to the owner. One run at a time; the record outlives its runs, and destroying it ends a
// running child and its runner.
struct TProcessRecord {
    TProcessRecord();
    virtual ~TProcessRecord();
    TProcessRecord(const TProcessRecord&) = delete;
    TProcessRecord& operator=(const TProcessRecord&) = delete;

    // False from the start of a run; true when the child ended and its status was read. An OnEnd handler
    // may store its own verdict here.
    std::atomic<bool> Done = false;
    // Each chunk (at most 256 bytes; the buffer has room for one more byte, which a handler may set to
    // zero) of standard output and of standard error, on the runner's thread. Every output chunk comes
    // before the first error chunk.
    std::function<void(char* bytes, int count)> OnOutput;
    std::function<void(char* bytes, int count)> OnError;
    // Once per run, on the runner's thread, after both streams are complete and the child was waited for
    // (or could not be started); WaitProcess returns only after it.
    std::function<void(TProcessThread* sender)> OnEnd;
    // The streams, collected as zero-terminated text (a zero byte ends what is taken of a chunk) while
    // their event is unset.
    QByteArray OutputText;
    QByteArray ErrorText;
    // The runner of the current run, or null; guarded by ThreadMutex, since a kill comes from another
    // thread than the owner's wait and free.
    std::unique_ptr<TProcessThread> Thread;
    std::mutex ThreadMutex;
    QString ApplicationPath;
    QStringList CommandLine; // the arguments after the program
    // "NAME=value" entries added to the child's environment only (secrets travel here, never in the
    // arguments, which other users can read).
    QStringList Environment;
};

// Stores the program and its arguments and starts a runner for the record at once (after waiting for
// and freeing a runner left from an earlier run). The child gets the null device as standard input and
// a process group of its own; a program of the program folder is killed when this program ends.
void StartProcess(TProcessRecord& record, const QString& applicationPath, const QStringList& arguments);
// Blocks until the runner has ended, OnEnd included; nothing without a runner or when already waited for.
void WaitProcess(TProcessRecord& record);
// Destroys the runner (waiting for it when needed) and clears the field; nothing without a runner.
void FreeProcessThread(TProcessRecord& record);
// Ends the child's whole process group at once: a child still being started is ended as soon as it
// exists; a child already waited for is never signalled. Callable from any thread.
void KillProcess(TProcessRecord& record);
// The collected standard-error text of the last run.
QByteArray GetProcessOutput(const TProcessRecord& record);
// The runner's end notice: calls the record's OnEnd when set.
void RelayProcessEnd(TProcessRecord& record, TProcessThread* sender);
