#include "jobs/OutputClaims.h"

#include "jobs/JobWorkFolder.h"
#include "platform/DebugLog.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using OutputRecord::Kind;
using OutputRecord::Mark;

const QString TOutputClaims::RecordName = QStringLiteral("unfinished-outputs");

namespace {

// How often the record follows the engine's writes; and how often the job looks while an output is no
// more than its opening, when only a look soon after the engine's first writes lets the clean-up tell
// them from a file copied over the output (OutputRecord).
constexpr auto WatchInterval = std::chrono::seconds(1);
constexpr auto CloseWatchInterval = std::chrono::milliseconds(100);

bool sameObject(const struct stat& status, const Mark& mark)
{
    return quint64(status.st_dev) == mark.device && quint64(status.st_ino) == mark.inode;
}

} // namespace

TOutputClaims::TOutputClaims(TJobWorkFolder& work)
    : m_work(work)
{
}

TOutputClaims::~TOutputClaims() = default;

bool TOutputClaims::ClaimFile(const QString& path)
{
    Mark mark;
    if (path.isEmpty() || !OutputRecord::markFor(Kind::File, path, mark))
        return false;
    const QByteArray name = QFile::encodeName(mark.path());
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        DebugLog::send(QStringLiteral("The output exists already and is not the job's: ") + path);
        return false;
    }
    struct stat status { };
    const bool known = ::fstat(descriptor, &status) == 0;
    ::close(descriptor);
    mark.device = quint64(status.st_dev);
    mark.inode = quint64(status.st_ino);
    if (!known || !OutputRecord::look(mark) || !Add(mark)) {
        ::unlink(name.constData());
        return false;
    }
    return true;
}

bool TOutputClaims::ExpectFile(const QString& path)
{
    Mark mark;
    struct stat status { };
    return !path.isEmpty() && OutputRecord::markFor(Kind::Expected, path, mark)
        && ::lstat(QFile::encodeName(mark.path()).constData(), &status) != 0 && Add(mark);
}

bool TOutputClaims::ClaimFolder(const QString& path)
{
    Mark mark;
    return !path.isEmpty() && OutputRecord::markFor(Kind::Folder, path, mark) && OutputRecord::look(mark) && Add(mark);
}

bool TOutputClaims::Claim(const TOutputClaim& claim)
{
    if (claim.path.isEmpty())
        return true;
    switch (claim.way) {
    case TOutputClaim::Way::File:
        return ClaimFile(claim.path);
    case TOutputClaim::Way::Expected:
        return ExpectFile(claim.path);
    case TOutputClaim::Way::Folder:
        return ClaimFolder(claim.path);
    }
    return false;
}

bool TOutputClaims::Add(const Mark& mark)
{
    if (m_recordPath.isEmpty()) {
        const QString folder = m_work.Path();
        if (folder.isEmpty())
            return false;
        m_recordPath = QDir(folder).filePath(RecordName);
    }
    {
        const std::lock_guard lock(m_lock);
        m_marks.append(mark);
        if (!WriteRecord()) {
            m_marks.removeLast();
            return false;
        }
    }
    if (OnUserOutput && !m_work.Holds(mark.path()))
        OnUserOutput(mark.path());
    if (!m_watcher.joinable())
        m_watcher = std::jthread([this](const std::stop_token& stop) { Watch(stop); });
    return true;
}

bool TOutputClaims::WriteRecord()
{
    if (m_marks.isEmpty())
        return QFile::remove(m_recordPath) || !QFile::exists(m_recordPath);
    const QByteArray text = OutputRecord::text(m_marks);
    // The record is replaced whole, so that a kill finds the old one or the new one, never a part.
    QSaveFile record(m_recordPath);
    if (!record.open(QIODevice::WriteOnly) || record.write(text) != text.size() || !record.commit()) {
        DebugLog::sendError(QStringLiteral("Cannot write down the outputs in ") + m_recordPath);
        return false;
    }
    return true;
}

void TOutputClaims::Watch(const std::stop_token& stop)
{
    std::unique_lock lock(m_lock);
    auto written = std::chrono::steady_clock::now();
    for (;;) {
        const bool close = !std::all_of(m_marks.cbegin(), m_marks.cend(), OutputRecord::pastTheOpening);
        if (m_wake.wait_for(lock, stop, close ? CloseWatchInterval : WatchInterval, [] { return false; })
            || stop.stop_requested())
            return;
        const bool changed = OutputRecord::lookAll(m_marks);
        const auto now = std::chrono::steady_clock::now();
        // A change at an output's opening is written down at once; otherwise the record is written once a
        // second, for the engine's growth and the time of the look.
        if (changed || now - written >= WatchInterval) {
            WriteRecord();
            written = now;
        }
    }
}

void TOutputClaims::Settle(bool finished)
{
    if (m_watcher.joinable()) {
        m_watcher.request_stop();
        m_watcher.join();
    }
    const std::lock_guard lock(m_lock);
    if (m_marks.isEmpty())
        return;
    for (const Mark& mark : std::as_const(m_marks)) {
        // The module that creates an expected file removes it itself when it does not finish, and the
        // entries of a folder go with it. A claimed file still empty after a finished step was never
        // written: no output stays in its place.
        if (!finished && (mark.kind == Kind::File || mark.kind == Kind::Folder))
            RemoveClaimed(mark);
        else if (finished && mark.kind == Kind::File)
            RemoveClaimed(mark, true);
    }
    m_marks.clear();
    WriteRecord();
}

void TOutputClaims::RemoveClaimed(const Mark& mark, bool onlyEmpty)
{
    struct stat status { };
    const QString path = mark.path();
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !sameObject(status, mark)
        || (onlyEmpty && status.st_size != 0))
        return;
    const bool removed = mark.kind == Kind::Folder ? S_ISDIR(status.st_mode) && QDir(path).removeRecursively()
                                                   : S_ISREG(status.st_mode) && QFile::remove(path);
    if (removed)
        DebugLog::send(QStringLiteral("The unfinished output is removed: ") + path);
}

void TOutputClaims::RemoveRecorded(const QString& recordPath)
{
    QFile record(recordPath);
    if (!RegularFile::isRegular(QFile::encodeName(recordPath).constData()) || !record.open(QIODevice::ReadOnly))
        return;
    // A record is a few lines a claim; anything far larger is no record of ours.
    constexpr qint64 MostRecordBytes = 1 << 20;
    OutputRecord::removeLeft(OutputRecord::parse(record.read(MostRecordBytes)));
}
