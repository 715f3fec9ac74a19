// Optical drives: a drive is named by its device node or by the mount point of its disc.

#include "readers/GetDVDInfo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// The SCSI peripheral type of CD and DVD drives.
constexpr QByteArrayView OpticalDeviceType = "5";

bool isOpticalDevice(const QString& node)
{
    struct stat status;
    if (::stat(QFile::encodeName(node).constData(), &status) != 0 || !S_ISBLK(status.st_mode))
        return false;
    QFile type(
        QStringLiteral("/sys/dev/block/%1:%2/device/type").arg(major(status.st_rdev)).arg(minor(status.st_rdev)));
    return type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == OpticalDeviceType;
}

// The device node of the optical drive that `path` names, else empty.
QString opticalNodeOf(const QString& path)
{
    if (path.isEmpty())
        return QString();
    if (isOpticalDevice(path))
        return QFileInfo(path).canonicalFilePath();
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return QString();
    const QString mountPoint = QFileInfo(storage.rootPath()).canonicalFilePath();
    if (mountPoint != QFileInfo(path).canonicalFilePath())
        return QString();
    const QString device = QString::fromLocal8Bit(storage.device());
    return isOpticalDevice(device) ? QFileInfo(device).canonicalFilePath() : QString();
}

// udev writes unsafe bytes of a label as "\xHH" in the link names of /dev/disk/by-label.
QString decodeLabel(const QString& linkName)
{
    QByteArray bytes = QFile::encodeName(linkName);
    QByteArray decoded;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bool ok = false;
        const int value = bytes.mid(i + 2, 2).toInt(&ok, 16);
        if (bytes.mid(i, 2) == "\\x" && i + 4 <= bytes.size() && ok) {
            decoded.append(char(value));
            i += 3;
        } else {
            decoded.append(bytes[i]);
        }
    }
    return QString::fromUtf8(decoded);
}

} // namespace

bool IsOpticalDrive(const QString& path)
{
    return !opticalNodeOf(path).isEmpty();
}

QString VolumeLabelOf(const QString& path)
{
    const QString node = opticalNodeOf(path);
    if (node.isEmpty())
        return QString();
    QDirIterator labels(QStringLiteral("/dev/disk/by-label"), QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    while (labels.hasNext()) {
        const QFileInfo link(labels.next());
        if (link.canonicalFilePath() == node)
            return decodeLabel(link.fileName());
    }
    return QString();
}
