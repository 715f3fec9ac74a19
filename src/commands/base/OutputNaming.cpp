#include "commands/base/OutputNaming.h"

#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <optional>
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

// An output path taken apart as the free names are made from it; none when a part is empty.
struct OutputNameParts {
    QDir folder;
    QString baseName;
    QString extension;

    QString FreeName(int n) const { return folder.filePath(baseName + QStringLiteral("_%1").arg(n) + extension); }
};

std::optional<OutputNameParts> splitOutputName(const QString& outputFile)
{
    const QFileInfo output(outputFile);
    const QString fileName = output.fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? fileName.mid(dot) : QString();
    if (!outputFile.contains(u'/') || fileName.isEmpty() || extension.isEmpty())
        return std::nullopt;
    // Cut at the first occurrence of the extension text, as stored names have always been derived.
    return OutputNameParts { output.dir(), fileName.left(fileName.indexOf(extension)), extension };
}

} // namespace

bool ChooseFreeOutputName(QString& outputFile, const std::function<bool(const QString& path)>& taken)
{
    if (!outputPathReadable(outputFile))
        return false;
    const std::optional<OutputNameParts> parts = splitOutputName(outputFile);
    if (!parts) {
        DebugLog::sendError(QStringLiteral("Output File path is invalid!! ") + outputFile);
        return false;
    }
    const QDir& folder = parts->folder;
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        DebugLog::sendError(folder.path() + QStringLiteral("/ is not exists!"));
        return false;
    }
    QString chosen = outputFile;
    for (int n = 1; taken(chosen); ++n)
        chosen = parts->FreeName(n);
    // The "_N" suffix can push a name that fitted past the limit.
    if (!fileNameFits(folder.path(), QFileInfo(chosen).fileName()))
        return false;
    outputFile = chosen;
    return true;
}

bool IsFreeOutputNameOf(const QString& chosen, const QString& planned)
{
    const std::optional<OutputNameParts> parts = splitOutputName(planned);
    if (!parts)
        return false;
    const QString name = QFileInfo(chosen).fileName();
    const QString prefix = parts->baseName + u'_';
    if (!name.startsWith(prefix) || !name.endsWith(parts->extension))
        return false;
    bool isNumber = false;
    const int n = name.mid(prefix.size(), name.size() - prefix.size() - parts->extension.size()).toInt(&isNumber);
    return isNumber && n >= 1 && parts->FreeName(n) == chosen;
}
