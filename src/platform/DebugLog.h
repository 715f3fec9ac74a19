#pragma once

#include <QString>
#include <QStringList>

// The diagnostic log: off unless the program runs with "-debug", then every entry goes to "debug.log"
// in the data folder. Callable from any thread; a disabled log costs one atomic read per entry.
namespace DebugLog {

void setEnabled(bool enabled);
bool isEnabled();

// Empties the log file.
void clear();

void send(const QString& text);
void sendNote(const QString& text);
void sendError(const QString& text);

// Collects the errors sent on the thread that makes it, for as long as it lives, whether the log is on or
// not: for a caller that has to say why a step it ran failed. Only the innermost capture of a thread collects.
class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    const QStringList& Errors() const { return m_errors; }

private:
    friend void sendError(const QString& text);
    ErrorCapture* m_outer;
    QStringList m_errors;
};

// The file the entries go to; by default "debug.log" in the data folder.
QString filePath();
void setFilePath(const QString& path);

} // namespace DebugLog
