#include "commands/base/OutputNaming.h"

#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace {

// An engine reads a path starting with "-" as an option, and a NUL cuts the path it opens.
bool outputPathReadable(const QString& path)
{
    if (path.startsWith(u'-') || path.contains(QChar(u'\0'))) {
        DebugLog::sendError(QStringLiteral("Output File path is invalid!! ") + path);
        return false;
    }
    return true;
}

// Whether the file system of the existing `folder` can hold a file named `fileName`.
bool fileNameFits(const QString& folder, const QString& fileName)
{
    long limit = pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    if (QFile::encodeName(fileName).size() <= limit)
        return true;
    DebugLog::sendError(QStringLiteral("Output file name is longer than the file system allows: ") + fileName);
    return false;
}

} // namespace

bool ChooseFreeOutputName(QString& outputFile, const std::function<bool(const QString& path)>& taken)
{
    if (!outputPathReadable(outputFile))
        return false;
    const QFileInfo output(outputFile);
    const QString fileName = output.fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? fileName.mid(dot) : QString();
    if (!outputFile.contains(u'/') || fileName.isEmpty() || extension.isEmpty()) {
        DebugLog::sendError(QStringLiteral("Output File path is invalid!! ") + outputFile);
        return false;
    }
    // Cut at the first occurrence of the extension text, as stored names have always been derived.
    const QString baseName = fileName.left(fileName.indexOf(extension));

    const QDir folder = output.dir();
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        DebugLog::sendError(folder.path() + QStringLiteral("/ is not exists!"));
        return false;
    }
    QString chosen = outputFile;
    for (int n = 1; taken(chosen); ++n)
        chosen = folder.filePath(baseName + QStringLiteral("_%1").arg(n) + extension);
    // The "_N" suffix can push a name that fitted past the limit.
    if (!fileNameFits(folder.path(), QFileInfo(chosen).fileName()))
        return false;
    outputFile = chosen;
    return true;
}
