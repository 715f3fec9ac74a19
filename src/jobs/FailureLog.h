#pragma once

#include <QByteArray>
#include <QFile>
#include <QMutex>

#include <memory>

namespace TVideoConverter {
class TDataBase;
}

// The failure log that lets the next start tell that an engine run went wrong: "dvdlog.log" holds the
// log lines of the latest engine run without the engine's progress lines, and key "StartRecord" of
// section "status" of "logconfig.ini" stays true after a run that failed or took the process down.
// Each engine job thread keeps one process-wide log; one job runs at a time.
class TEngineLog {
public:
    // Lines beginning with the progress prefix ("frame=", "Pos:") are dropped.
    explicit TEngineLog(QByteArray progressPrefix);
    ~TEngineLog();

    // Closes an open log, creates "dvdlog.log" anew and sets "StartRecord".
    void StartRecordLog();
    // Closes the log file; "StartRecord" keeps its value.
    void StopRecordLog();
    // Closes the log file and clears "StartRecord"; the file stays.
    void DeleteLog();
    // Writes the line's bytes as they are and flushes; called by the engine on its own thread. Nothing
    // without an open log or for a progress line; a failed write goes to the diagnostic log only.
    void WriteLine(const char* line);
    // Writes each line of the text (lines ending in "\n") as WriteLine does, flushing once.
    void WriteLines(const char* lines);

private:
    // Writes and flushes the bytes; a failure goes to the diagnostic log with the text. Under the mutex.
    void Write(QByteArrayView text);

    QByteArray m_progressPrefix;
    QMutex m_mutex;
    std::unique_ptr<QFile> m_file;
    int m_openError = 0; // the system error of a log file that could not be created
};

// The failure-log members of an engine job class (StartRecordLog, StopRecordLog, DeleteLog and the engine's
// log callback), each forwarding to that engine's one process-wide log, which `EngineLog` returns.
template <TEngineLog& (*EngineLog)()> class TEngineLogMembers {
public:
    static void StartRecordLog() { EngineLog().StartRecordLog(); }
    static void StopRecordLog() { EngineLog().StopRecordLog(); }
    static void DeleteLog() { EngineLog().DeleteLog(); }
    static void EngineLogCallback(const char* line) { EngineLog().WriteLine(line); }
    // For engines that hand several whole lines in one call.
    static void EngineLinesCallback(const char* lines) { EngineLog().WriteLines(lines); }
};

// Writes section "convert" of "logconfig.ini" for the DVD title about to be converted (any other item
// writes only the run switches) and creates a missing output folder. Problems of the item go to key
// "err"; the record is written as far as the item allows. False when a write did not reach the file (the
// file cannot be written, or a text holds a line break the file cannot keep); the rest is still written.
[[nodiscard]] bool WriteConvertRecord(const TVideoConverter::TDataBase* title);
