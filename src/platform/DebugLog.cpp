/*
 * Appends one time-stamped line per message to the debug log while logging is enabled. The send
 * functions share write, which opens the file anew for each line under logMutex, the lock that
 * also guards the path. Errors are in addition handed to the calling thread's innermost capture.
 */
#include "platform/DebugLog.h"

#include "platform/ProgramFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include <atomic>

namespace {

std::atomic<bool> enabledFlag { false };
thread_local DebugLog::ErrorCapture* innermostCapture = nullptr;
QMutex logMutex;
QString logPath;

// Call with logMutex held: logPath is read here without locking.
QString currentPath()
{
    return logPath.isEmpty() ? ProgramFolders::dataFolder() + QStringLiteral("debug.log") : logPath;
}

void write(const char* kind, const QString& text)
{
    if (!enabledFlag.load(std::memory_order_relaxed))
        return;
    const QString line = QStringLiteral("%1 [%2] %3 %4\n")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")))
                             .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()), 0, 16)
                             .arg(QLatin1String(kind), text);
    QMutexLocker lock(&logMutex);
    const QString path = currentPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(line.toUtf8());
}

} // namespace

namespace DebugLog {

void setEnabled(bool enabled)
{
    enabledFlag.store(enabled);
}

bool isEnabled()
{
    return enabledFlag.load();
}

void clear()
{
    QMutexLocker lock(&logMutex);
    QFile file(currentPath());
    if (file.exists())
        file.resize(0);
}

void send(const QString& text)
{
    write("     ", text);
}

void sendNote(const QString& text)
{
    write("NOTE ", text);
}

void sendError(const QString& text)
{
    // Done before write checks the flag, so that a capture gets errors even while the log is off.
    // Outer captures do not see them.
    if (innermostCapture)
        innermostCapture->m_errors.append(text);
    write("ERROR", text);
}

ErrorCapture::ErrorCapture()
    : m_outer(innermostCapture)
{
    innermostCapture = this;
}

ErrorCapture::~ErrorCapture()
{
    // Captures on a thread must end in the reverse order of their start, or this would bring back
    // one already gone.
    innermostCapture = m_outer;
}

QString filePath()
{
    QMutexLocker lock(&logMutex);
    return currentPath();
}

void setFilePath(const QString& path)
{
    QMutexLocker lock(&logMutex);
    logPath = path;
}

} // namespace DebugLog
