#include "jobs/Utf8SubtitleCopy.h"

#include "jobs/JobWorkFolder.h"
#include "platform/DebugLog.h"
#include "platform/RegularFile.h"
#include "readers/Utf8Evidence.h"

#include <QFile>
#include <QFileInfo>

namespace Utf8SubtitleCopy {

QString ForEngine(TJobWorkFolder& work, const QString& path)
{
    // The file was checked when it was chosen, but may have been replaced since.
    QFile file(path);
    if (!RegularFile::isRegular(QFile::encodeName(path).constData()) || !file.open(QIODevice::ReadOnly)) {
        DebugLog::sendError(QStringLiteral("Cannot read the subtitle file %1").arg(path));
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        DebugLog::sendError(QStringLiteral("Cannot read the subtitle file %1").arg(path));
        return {};
    }
    // Text whose bytes mostly stand alone is in another set: the check refuses it as it is.
    const Utf8Evidence evidence = Utf8Evidence::Of(bytes);
    if (evidence.Valid() || !evidence.ReadsAsUtf8())
        return path;
    const QFileInfo info(path);
    const QString copy = work.WriteNew(info.completeBaseName() + QStringLiteral("-utf8")
            + (info.suffix().isEmpty() ? QString() : u'.' + info.suffix()),
        Utf8Evidence::Repaired(bytes));
    if (!copy.isEmpty())
        DebugLog::send(
            QStringLiteral("The stray bytes of the subtitle file %1 are read as replacement marks").arg(path));
    return copy;
}

} // namespace Utf8SubtitleCopy
