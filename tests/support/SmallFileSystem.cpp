/*
 * Starts a child shell that mounts a tmpfs in namespaces of its own, waits for its line of output
 * and reaches the mount through the child's /proc entry; closing the child's input ends it.
 */
#include "support/SmallFileSystem.h"

#include "support/TestSupport.h"

namespace {

const QByteArray Mounted = "mounted\n";

} // namespace

SmallFileSystem::SmallFileSystem(int kilobytes)
{
    // The holder mounts, says so, and keeps the namespace until its input is closed.
    m_holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_holder.start(QStringLiteral("unshare"),
        { "--user", "--map-root-user", "--mount", "sh", "-c",
            QStringLiteral("mount -t tmpfs -o size=%1k tmpfs \"$0\" && echo mounted && exec cat").arg(kilobytes),
            m_mountPoint.path() });
    QByteArray said;
    while (!said.contains('\n') && m_holder.waitForReadyRead(TestSupport::hangTimeout()))
        said += m_holder.readAllStandardOutput();
    if (said != Mounted) {
        m_error = QStringLiteral("no file system was mounted: %1").arg(QString::fromUtf8(said));
        return;
    }
    // unshare and exec keep one process id, so it still names the holder, whose namespace alone
    // has the mount.
    m_folder = QStringLiteral("/proc/%1/root%2").arg(m_holder.processId()).arg(m_mountPoint.path());
}

SmallFileSystem::~SmallFileSystem()
{
    m_holder.closeWriteChannel();
    if (!m_holder.waitForFinished(TestSupport::hangTimeout()))
        m_holder.kill();
    m_holder.waitForFinished();
}
