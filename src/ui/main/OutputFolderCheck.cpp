/*
 * Tests an output folder by making it where missing and opening a temporary file inside.
 */
#include "ui/main/OutputFolderCheck.h"

#include <QDir>
#include <QTemporaryFile>

bool IsOutputFolderUsable(const QString& folder)
{
    // Blank text is refused before mkpath can act on it.
    if (folder.trimmed().isEmpty() || !QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("morXXXXXX.tmp")));
    return probe.open();
}
