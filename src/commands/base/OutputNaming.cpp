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
    const qsizetype nameStart = outputFile.lastIndexOf(u'/') + 1;
    const QString folder = outputFile.left(nameStart);
    const QString fileName = outputFile.mid(nameStart);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? fileName.mid(dot) : QString();
    if (folder.isEmpty() || fileName.isEmpty() || extension.isEmpty()) {
        DebugLog::sendError(QStringLiteral("Output File path is invalid!! ") + outputFile);
        return false;
    }
    // Cut at the first occurrence of the extension text, as stored names have always been derived.
    const QString baseName = fileName.left(fileName.indexOf(extension));

    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        DebugLog::sendError(folder + QStringLiteral(" is not exists!"));
        return false;
    }
    QString chosen = outputFile;
    for (int n = 1; taken(chosen); ++n)
        chosen = folder + baseName + QStringLiteral("_%1").arg(n) + extension;
    // The "_N" suffix can push a name that fitted past the limit.
    if (!fileNameFits(folder, chosen.mid(nameStart)))
        return false;
    outputFile = chosen;
    return true;
}
