#pragma once

#include "support/TestSupport.h"

#include <QProcess>
#include <QStringList>

#include <optional>
#include <string>

namespace DiscReaderRun {

// What the program folder's disc reader writes for `arguments`; nothing when it does not end with success.
inline std::optional<std::string> description(const QStringList& arguments)
{
    QProcess reader;
    reader.start(TestSupport::programFolder() + QStringLiteral("velt-disc-reader"), arguments);
    if (!reader.waitForFinished(TestSupport::hangTimeout()) || reader.exitStatus() != QProcess::NormalExit
        || reader.exitCode() != 0)
        return std::nullopt;
    return reader.readAllStandardOutput().toStdString();
}

} // namespace DiscReaderRun
