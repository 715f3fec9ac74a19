#include "platform/ProgramFolders.h"

#include "VeltProduct.h"

#include <QDir>
#include <QFileInfo>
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
    // The system's link to the running executable, resolved as the application object resolves it; read
    // without one, so that the start can begin reading the folder's files before making it.
    static const QString running = withSlash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    return running;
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
