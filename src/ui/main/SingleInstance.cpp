#include "ui/main/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace {

constexpr auto LockName = "VeltVideoConverter";

} // namespace

SingleInstance::SingleInstance(const QString& folder)
{
    const QString base = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    if (!base.isEmpty())
        m_fileName = QDir(base).filePath(QLatin1String(LockName));
}

bool SingleInstance::Acquire()
{
    if (m_fileName.isEmpty())
        return false;
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(m_fileName);
    // A running instance's lock never goes stale by age; only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}
