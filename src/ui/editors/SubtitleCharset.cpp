/*
 * Turns the detector's answer for one file into text, keeping a failed detection (no value) apart
 * from an unknown set (an empty string).
 */
#include "ui/editors/SubtitleCharset.h"

#include "jobs/CharsetModules.h"
#include "platform/DebugLog.h"

namespace SubtitleCharset {

std::optional<QString> DetectCodePage(const QString& path)
{
    QByteArray charset;
    if (CharsetModules::DetectFileCharset(path, charset) != CharsetModules::Outcome::Done)
        return std::nullopt;
    const QString codePage = QString::fromUtf8(charset);
    DebugLog::send(QStringLiteral("srt codepage : ") + codePage);
    return codePage;
}

} // namespace SubtitleCharset
