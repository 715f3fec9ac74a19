#include "jobs/OutputClaims.h"

#include "jobs/JobWorkFolder.h"
#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString TOutputClaims::RecordName = QStringLiteral("unfinished-outputs");

namespace {

// One line per claim: the kind letter, device, inode and the path percent-encoded, so that any name
// fits on one line.
constexpr char FileLetter = 'F';
constexpr char FolderLetter = 'D';
constexpr char ExpectedLetter = 'E';

char letterOf(TOutputClaims::Kind kind)
{
    switch (kind) {
    case TOutputClaims::Kind::Folder:
        return FolderLetter;
    case TOutputClaims::Kind::Expected:
        return ExpectedLetter;
    case TOutputClaims::Kind::File:
        break;
    }
    return FileLetter;
}

bool identify(const QString& path, struct stat& status)
{
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool sameObject(const struct stat& status, const TOutputClaims::Claim& claim)
{
    return quint64(status.st_dev) == claim.device && quint64(status.st_ino) == claim.inode;
}

} // namespace

TOutputClaims::TOutputClaims(TJobWorkFolder& work)
    : m_work(work)
{
}

bool TOutputClaims::ClaimFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        DebugLog::send(QStringLiteral("The output exists already and is not the job's: ") + path);
        return false;
    }
    struct stat status { };
    const bool known = ::fstat(descriptor, &status) == 0;
    ::close(descriptor);
    if (!known || !Add({ Kind::File, path, quint64(status.st_dev), quint64(status.st_ino) })) {
        ::unlink(name.constData());
        return false;
    }
    return true;
}

bool TOutputClaims::ExpectFile(const QString& path)
{
    return !path.isEmpty() && Add({ Kind::Expected, path, 0, 0 });
}

bool TOutputClaims::ClaimFolder(const QString& path)
{
    struct stat status { };
    if (path.isEmpty() || !identify(path, status) || !S_ISDIR(status.st_mode))
        return false;
    return Add({ Kind::Folder, path, quint64(status.st_dev), quint64(status.st_ino) });
}

bool TOutputClaims::Add(const Claim& claim)
{
    m_claims.append(claim);
    if (!WriteRecord()) {
        m_claims.removeLast();
        return false;
    }
    if (OnUserOutput && !m_work.Holds(claim.path))
        OnUserOutput(claim.path);
    return true;
}

bool TOutputClaims::WriteRecord()
{
    const QString folder = m_work.Path();
    if (folder.isEmpty())
        return false;
    const QString recordPath = QDir(folder).filePath(RecordName);
    if (m_claims.isEmpty())
        return QFile::remove(recordPath) || !QFile::exists(recordPath);
    QByteArray text;
    for (const Claim& claim : m_claims) {
        text += letterOf(claim.kind);
        text += ' ' + QByteArray::number(claim.device) + ' ' + QByteArray::number(claim.inode) + ' '
            + claim.path.toUtf8().toPercentEncoding() + '\n';
    }
    // The record is replaced whole, so that a kill finds the old one or the new one, never a part.
    QSaveFile record(recordPath);
    if (!record.open(QIODevice::WriteOnly) || record.write(text) != text.size() || !record.commit()) {
        DebugLog::sendError(QStringLiteral("Cannot write down the outputs in ") + recordPath);
        return false;
    }
    return true;
}

void TOutputClaims::Settle(bool finished)
{
    if (m_claims.isEmpty())
        return;
    for (const Claim& claim : m_claims) {
        // The module that creates an expected file removes it itself when it does not finish. A claimed
        // file still empty after a finished step was never written: no output stays in its place.
        if (!finished && claim.kind != Kind::Expected)
            RemoveClaimed(claim);
        else if (finished && claim.kind == Kind::File)
            RemoveClaimed(claim, true);
    }
    m_claims.clear();
    WriteRecord();
}

void TOutputClaims::RemoveClaimed(const Claim& claim, bool onlyEmpty)
{
    struct stat status { };
    if (!identify(claim.path, status) || (onlyEmpty && status.st_size != 0))
        return;
    bool removed = false;
    switch (claim.kind) {
    case Kind::File:
        removed = S_ISREG(status.st_mode) && sameObject(status, claim) && QFile::remove(claim.path);
        break;
    case Kind::Folder:
        removed = S_ISDIR(status.st_mode) && sameObject(status, claim) && QDir(claim.path).removeRecursively();
        break;
    case Kind::Expected:
        removed = S_ISREG(status.st_mode) && QFile::remove(claim.path);
        break;
    }
    if (removed)
        DebugLog::send(QStringLiteral("The unfinished output is removed: ") + claim.path);
}

void TOutputClaims::RemoveRecorded(const QString& recordPath)
{
    QFile record(recordPath);
    if (!record.open(QIODevice::ReadOnly))
        return;
    // A record is a few lines; anything far larger is no record of ours.
    constexpr qint64 MostRecordBytes = 1 << 20;
    const QByteArray text = record.read(MostRecordBytes);
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 4 || fields[0].size() != 1)
            continue;
        Claim claim;
        const char letter = fields[0].at(0);
        if (letter == FolderLetter)
            claim.kind = Kind::Folder;
        else if (letter == ExpectedLetter)
            claim.kind = Kind::Expected;
        else if (letter != FileLetter)
            continue;
        bool deviceRead = false;
        bool inodeRead = false;
        claim.device = fields[1].toULongLong(&deviceRead);
        claim.inode = fields[2].toULongLong(&inodeRead);
        claim.path = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[3]));
        if (deviceRead && inodeRead && QDir::isAbsolutePath(claim.path))
            RemoveClaimed(claim);
    }
}
