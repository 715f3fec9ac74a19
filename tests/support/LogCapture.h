#pragma once

#include "platform/DebugLog.h"

#include <QFile>
#include <QTemporaryDir>

namespace TestSupport {

// Points the diagnostic log at a private file for the life of the object and switches it on.
class LogCapture {
public:
    LogCapture()
    {
        DebugLog::setFilePath(m_dir.filePath(QStringLiteral("debug.log")));
        DebugLog::setEnabled(true);
    }
    ~LogCapture()
    {
        DebugLog::setEnabled(false);
        DebugLog::setFilePath(QString());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QString text() const
    {
        QFile file(DebugLog::filePath());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }
    void clear() { DebugLog::clear(); }

private:
    QTemporaryDir m_dir;
};

} // namespace TestSupport
