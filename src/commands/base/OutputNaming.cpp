#include "commands/base/OutputNaming.h"

#include "platform/DebugLog.h"

#include <QDir>
#include <QFileInfo>

bool ChooseFreeOutputName(QString& outputFile, const std::function<bool(const QString& path)>& taken)
{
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
    for (int n = 1; taken(outputFile); ++n)
        outputFile = folder + baseName + QStringLiteral("_%1").arg(n) + extension;
    return true;
}
