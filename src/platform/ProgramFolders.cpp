#include "platform/ProgramFolders.h"

#include "VeltProduct.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace {

QMutex folderMutex;
QString overriddenProgramFolder;

QString withSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

namespace ProgramFolders {

QString programFolder()
{
    {
        QMutexLocker lock(&folderMutex);
        if (!overriddenProgramFolder.isEmpty())
            return overriddenProgramFolder;
    }
    return withSlash(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString& folder)
{
    QMutexLocker lock(&folderMutex);
    overriddenProgramFolder = folder.isEmpty() ? QString() : withSlash(folder);
}

QString dataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return withSlash(QDir(base).filePath(QStringLiteral(VELT_COMPANY_NAME "/" VELT_PRODUCT_NAME)));
}

QString modulePath(const QString& stem)
{
    return programFolder() + stem + QStringLiteral(".so");
}

} // namespace ProgramFolders
