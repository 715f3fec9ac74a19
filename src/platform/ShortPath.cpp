/*
 * Returns an existing path in UTF-8, or an empty array when stat fails, and logs either result.
 */
#include "platform/ShortPath.h"

#include "platform/DebugLog.h"

#include <sys/stat.h>

#include <cerrno>

QByteArray GetShortPath(const QString& path)
{
    const QByteArray encoded = path.toUtf8();
    struct stat status;
    if (encoded.isEmpty() || ::stat(encoded.constData(), &status) != 0) {
        // An empty path never reaches stat, so errno would be left from an earlier call.
        const unsigned long error = encoded.isEmpty() ? ENOENT : static_cast<unsigned long>(errno);
        DebugLog::sendError(QStringLiteral("GetShortPathName Error!%1").arg(error));
        return QByteArray();
    }
    DebugLog::send(QStringLiteral("Get Short Path") + path);
    return encoded;
}
