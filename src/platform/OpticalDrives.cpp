/*
 * Lists optical volumes from an installed source or, without one, from the system. The system's
 * list pairs the drive names in /sys/block with the mounted volumes by device node.
 */
#include "platform/OpticalDrives.h"

#include <QDir>
#include <QMutex>
#include <QStorageInfo>

namespace {

QMutex sourceMutex;
OpticalDrives::Source installedSource;

QList<OpticalVolume> systemVolumes()
{
    const QStringList drives
        = QDir(QStringLiteral("/sys/block"))
              .entryList({ QStringLiteral("sr*") }, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    QList<OpticalVolume> volumes;
    for (const QString& drive : drives) {
        const QByteArray node = QStringLiteral("/dev/%1").arg(drive).toUtf8();
        for (const QStorageInfo& volume : mounted) {
            // Drive "sr0" matches the volume whose device is "/dev/sr0".
            if (volume.device() != node || !volume.isValid() || !volume.isReady())
                continue;
            QString root = volume.rootPath();
            if (!root.endsWith(u'/'))
                root += u'/';
            volumes.append({ drive, volume.name(), root });
            // A drive mounted in several places is listed once, with the first usable mount.
            break;
        }
    }
    return volumes;
}

} // namespace

namespace OpticalDrives {

QList<OpticalVolume> volumes()
{
    Source source;
    {
        QMutexLocker lock(&sourceMutex);
        // Copied so that the source runs without the mutex and may call setSource itself.
        source = installedSource;
    }
    return source ? source() : systemVolumes();
}

void setSource(Source source)
{
    QMutexLocker lock(&sourceMutex);
    installedSource = std::move(source);
}

} // namespace OpticalDrives
