/*
 * Gives a job a private scratch folder that comes into being only when a path is first asked for.
 * Writing a file asks for a free name, which in turn asks for the folder, so a failure to make it
 * travels back up as an empty string. The folder path and the set of names given out belong
 * together and are reset together.
 */
#include "jobs/JobWorkFolder.h"

#include "foundation/GlobalOption.h"
#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

TJobWorkFolder::~TJobWorkFolder()
{
    Remove();
}

QString TJobWorkFolder::Path()
{
    if (!m_path.isEmpty())
        return m_path;
    QString parent = TGlobalOption::GetConfigDir();
    if (parent.isEmpty())
        parent = QDir::tempPath();
    // mkdtemp makes the folder under a new name, readable by its owner only.
    QByteArray pattern = QFile::encodeName(QDir(parent).filePath(QStringLiteral("job-XXXXXX")));
    // mkdtemp replaces the six X characters in the buffer itself. On failure m_path stays empty,
    // so the next call tries again.
    if (!::mkdtemp(pattern.data())) {
        DebugLog::sendError(QStringLiteral("Cannot make a work folder in %1").arg(parent));
        return {};
    }
    m_path = QFile::decodeName(pattern) + u'/';
    return m_path;
}

QString TJobWorkFolder::NewName(const QString& fileName)
{
    const QString folderPath = Path();
    if (folderPath.isEmpty())
        return {};
    const QDir folder(folderPath);
    // A leading dot does not count as an extension: "a.srt" gives "a-2.srt", but ".srt" gives
    // ".srt-2".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    QString path = folder.filePath(fileName);
    // A name handed out may not exist on disk yet, so the file check alone could give it twice.
    for (int number = 2; m_handedOut.contains(path) || QFileInfo::exists(path); ++number)
        path = folder.filePath(base + QStringLiteral("-%1").arg(number) + extension);
    m_handedOut.insert(path);
    return path;
}

bool TJobWorkFolder::Holds(const QString& path) const
{
    // The trailing "/" in m_path keeps a sibling such as "job-abcdef2" from matching "job-abcdef".
    // The comparison is plain text.
    return !m_path.isEmpty() && path.startsWith(m_path);
}

QString TJobWorkFolder::WriteNew(const QString& fileName, const QByteArray& bytes)
{
    const QString path = NewName(fileName);
    if (path.isEmpty())
        return {};
    QFile file(path);
    // NewOnly refuses a file that appeared since the name was chosen, and flush brings out
    // buffered write errors before the path is returned.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        DebugLog::sendError(QStringLiteral("Cannot write %1").arg(path));
        return {};
    }
    return path;
}

void TJobWorkFolder::Remove()
{
    if (m_path.isEmpty())
        return;
    if (!QDir(m_path).removeRecursively())
        DebugLog::sendError(QStringLiteral("Cannot remove the work folder %1").arg(m_path));
    m_path.clear();
    m_handedOut.clear();
}
