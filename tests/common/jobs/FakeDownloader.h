#pragma once

#include "online/DownloadTask.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

// Runs a downloader stand-in program (a shell script written by the test) as the child process of a
// download record: "<script> -o <folder> -f <format id>". Its output lines "[download] Destination: <name>"
// and "[download] <p>% of <size><unit> at <speed><unit> ETA <eta>" reach the record's callbacks; its whole
// output (standard and error output as one stream) is collected, and a run succeeded when that holds no
// "ERROR:".
class FakeDownloadProcess : public TDownloadProcess {
public:
    explicit FakeDownloadProcess(QString script);
    ~FakeDownloadProcess() override;

    void Start(TDownloadTask& task, const FileItem& format) override;
    void Wait() override;
    void Kill() override;
    void FreeThread() override;
    QByteArray Output() const override;

    std::atomic<int> starts = 0;
    // Called at the start of each Start, before the run's child exists.
    std::function<void()> beforeStart;

private:
    void run(TDownloadTask& task, QString formatId);

    QString m_script;
    std::thread m_reader;
    std::atomic<qint64> m_pid = 0;
    // A Kill of the current run, also one that came before its child existed.
    std::atomic<bool> m_killed = false;
    mutable QMutex m_mutex;
    QByteArray m_output;
};
