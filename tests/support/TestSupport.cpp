/*
 * Gives tests timed waits, child processes, cached fixture files and scoped changes to
 * process-wide state. runProgram, waitFor and Watchdog pass their limits through scaledTimeout, so
 * one environment variable stretches them together. hangTimeout is already scaled and must not be
 * handed to these again, or the factor applies twice. The override, recorder and watchdog classes
 * act in their constructors and undo or end it in their destructors, so their scope sets how long
 * they hold.
 */
#include "support/TestSupport.h"

#include "platform/MessageBoxPresenter.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>

std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

std::ostream& operator<<(std::ostream& out, const QStringList& texts)
{
    return out << '[' << texts.join(QStringLiteral(", ")) << ']';
}

std::ostream& operator<<(std::ostream& out, const QList<int>& numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts.append(QString::number(number));
    return out << texts;
}

namespace TestSupport {

QString programFolder()
{
    return ProgramFolders::programFolder();
}

QString fixtureFolder()
{
    const char* configured = std::getenv("VELT_FIXTURE_DIR");
    QString folder
        = configured ? QString::fromLocal8Bit(configured) : QDir::tempPath() + QStringLiteral("/velt-fixtures");
    QDir().mkpath(folder);
    return folder + u'/';
}

QString sharedFixture(
    const QString& name, const QStringList& recipe, const std::function<bool(const QString& path)>& make)
{
    // The null character keeps the borders between recipe entries in the key: {"ab", "c"} and
    // {"a", "bc"} hash differently.
    const QByteArray key = QCryptographicHash::hash(recipe.join(QChar(0)).toUtf8(), QCryptographicHash::Sha256);
    // The key goes before the last dot: "clip.avi" becomes "clip-" plus 12 hex digits plus ".avi".
    // A name without a dot gets the key at its end.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = dot < 0 ? QString() : name.mid(dot);
    const QString path = fixtureFolder() + name.left(name.size() - suffix.size()) + u'-'
        + QString::fromLatin1(key.toHex().left(12)) + suffix;
    if (QFile::exists(path))
        return path;
    // The scratch file lies in the same folder so that the rename stays within one file system,
    // and keeps the suffix for makers that choose a format by extension.
    const QString scratch
        = fixtureFolder() + QStringLiteral(".making-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix;
    if (!make(scratch)) {
        QFile::remove(scratch);
        // A failed maker still yields a path when another process has put the fixture in place
        // meanwhile.
        return QFile::exists(path) ? path : QString();
    }
    // Another process may have won the race; either result is the same fixture.
    if (::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::remove(scratch);
    return QFile::exists(path) ? path : QString();
}

bool runProgram(const QString& program, const QStringList& arguments, int timeoutMs, QByteArray* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Start and run each get the full timeout, so a call may last longer than one timeout.
    if (!process.waitForStarted(scaledTimeout(timeoutMs)))
        return false;
    const bool finished = process.waitForFinished(scaledTimeout(timeoutMs));
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    // Read before the timeout's early return, so a killed program's output reaches the caller too.
    if (output)
        *output = process.readAll();
    if (!finished)
        return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

int scaledTimeout(int timeoutMs)
{
    bool ok = false;
    const double scale = qEnvironmentVariable("VELT_TEST_TIME_SCALE").toDouble(&ok);
    // Unset or unreadable values leave the timeout as it is, and so do factors up to 1: the scale
    // never shortens a wait.
    if (!ok || scale <= 1)
        return timeoutMs;
    // Multiplied as double and capped before the cast: 180000 ms times 20000 is 3.6 billion, more
    // than an int holds.
    return int(std::min(double(std::numeric_limits<int>::max()), timeoutMs * scale));
}

int hangTimeout()
{
    return scaledTimeout(HangTimeoutMs);
}

bool waitFor(const std::function<bool()>& predicate, int timeoutMs)
{
    const QDeadlineTimer deadline(scaledTimeout(timeoutMs));
    // The predicate is tried before the deadline is looked at, so it runs at least once and once
    // more after the last sleep.
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

bool pollFor(const std::function<bool()>& predicate)
{
    constexpr int StepMs = 20;
    // Unscaled, 180000 / 20 gives 9000 tries; time spent in the predicate comes on top of the
    // sleeps.
    for (int tries = hangTimeout() / StepMs; tries > 0; --tries) {
        if (predicate())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(StepMs));
    }
    return predicate();
}

ProgramFolderOverride::ProgramFolderOverride(const QString& folder)
    : m_saved(ProgramFolders::programFolder())
{
    ProgramFolders::setProgramFolder(folder);
}

ProgramFolderOverride::~ProgramFolderOverride()
{
    // Overrides that overlap must end in reverse order, since each puts back the folder it found.
    ProgramFolders::setProgramFolder(m_saved);
}

MessageBoxRecorder::MessageBoxRecorder()
{
    MessageBoxPresenter::install(
        [this](const QString& text, const QString& caption) { m_boxes.append(caption + u'|' + text); });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    // The installed callback holds this recorder's address, so it is replaced before m_boxes is
    // destroyed.
    MessageBoxPresenter::install({});
}

// The thread uses the mutex, condition and flag at once, so m_thread must stay the last member
// declared. The pointer `what` is kept, not its text, and must stay valid while the watchdog
// lives.
Watchdog::Watchdog(const char* what, int timeoutMs)
    : m_thread([this, timeoutMs = scaledTimeout(timeoutMs), what] {
        std::unique_lock lock(m_mutex);
        if (!m_done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_finished; })) {
            std::fprintf(stderr, "Deadlock: %s did not return within %d ms\n", what, timeoutMs);
            // Exits without running destructors or exit handlers, which could block on the same
            // deadlock.
            std::_Exit(EXIT_FAILURE);
        }
    })
{
}

Watchdog::~Watchdog()
{
    {
        // Set under the mutex so that the thread cannot miss it between testing the flag and going
        // to sleep. The lock is released before the join because the thread needs it to wake.
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_one();
    m_thread.join();
}

} // namespace TestSupport
