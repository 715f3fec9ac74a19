#include "ui/editors/SubtitleCharset.h"

#include "jobs/CharsetModules.h"
#include "platform/DebugLog.h"

namespace SubtitleCharset {

namespace {

const QString Utf8 = QStringLiteral("UTF-8");

} // namespace

std::optional<QString> DetectCodePage(const QString& path)
{
    QString codePage = Utf8;
    if (!CharsetModules::IsUtf8File(path)) {
        QByteArray charset;
        if (CharsetModules::DetectFileCharset(path, charset) != CharsetModules::Outcome::Done)
            return std::nullopt;
        codePage = QString::fromUtf8(charset);
    }
    DebugLog::send(QStringLiteral("srt codepage : ") + codePage);
    return codePage;
}

} // namespace SubtitleCharset
