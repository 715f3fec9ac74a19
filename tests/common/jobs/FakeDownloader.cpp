/*
 * Drives one shell child per run from a reader thread and turns its output lines into callbacks
 * made on that thread. Start joins the previous run and launches the thread; run then owns the
 * child, while Kill reaches it from other threads through the atomic process id and flag. The
 * mutex guards the collected output, which can be read during a run.
 */
#include "FakeDownloader.h"

#include <QProcess>
#include <QRegularExpression>

#include <csignal>

FakeDownloadProcess::FakeDownloadProcess(QString script)
    : m_script(std::move(script))
{
}

FakeDownloadProcess::~FakeDownloadProcess()
{
    Kill();
    Wait();
}

void FakeDownloadProcess::Start(TDownloadTask& task, const FileItem& format)
{
    if (beforeStart)
        beforeStart();
    // Assigning to a thread that is still joinable would terminate the program. The flag is
    // cleared only after the join, so the old run still sees its own kill.
    Wait();
    m_killed = false;
    ++starts;
    // The id is copied because the thread may outlive format; task is held by reference and must
    // last until the run ends.
    m_reader = std::thread([this, &task, id = format.FormatId] { run(task, id); });
}

void FakeDownloadProcess::Wait()
{
    if (m_reader.joinable())
        m_reader.join();
}

void FakeDownloadProcess::Kill()
{
    // The flag is set before the id is read, while run stores the id before it reads the flag, so
    // at least one side sees the other. An id of 0 means no child; passed on, it would signal the
    // whole process group.
    m_killed = true;
    if (const qint64 pid = m_pid)
        ::kill(pid_t(pid), SIGKILL);
}

void FakeDownloadProcess::FreeThread() { }

QByteArray FakeDownloadProcess::Output() const
{
    QMutexLocker lock(&m_mutex);
    return m_output;
}

void FakeDownloadProcess::run(TDownloadTask& task, QString formatId)
{
    // "[download] 12.5% of 10.00MiB at 1.50MiB/s ETA 00:05" is captured as 12.5, 10.00, MiB, 1.50,
    // MiB/s and 00:05.
    static const QRegularExpression progressLine(
        QStringLiteral(R"(\[download\]\s+([\d.]+)% of ([\d.]+)(\w+) at ([\d.]+)(\S+) ETA (.*)$)"));
    static const QRegularExpression destinationLine(QStringLiteral(R"(\[download\] Destination: (.*)$)"));
    task.Done = false;
    {
        QMutexLocker lock(&m_mutex);
        m_output.clear();
    }
    QProcess process;
    // One stream, as the downloader's reader sees it: progress, destinations and errors in their order.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(
        QStringLiteral("/bin/sh"), { m_script, QStringLiteral("-o"), task.Folder, QStringLiteral("-f"), formatId });
    if (!process.waitForStarted())
        return;
    m_pid = process.processId();
    if (m_killed)
        process.kill();
    auto readLines = [&] {
        while (process.canReadLine()) {
            const QByteArray raw = process.readLine();
            {
                QMutexLocker lock(&m_mutex);
                m_output += raw;
            }
            const QString line = QString::fromUtf8(raw).trimmed();
            if (const auto match = progressLine.match(line); match.hasMatch() && task.OnProgress) {
                task.OnProgress({ match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3),
                    match.captured(4).toDouble(), match.captured(5), match.captured(6) });
            } else if (const auto destination = destinationLine.match(line);
                       destination.hasMatch() && task.OnDestination) {
                task.OnDestination(destination.captured(1));
            }
        }
    };
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        readLines();
    }
    process.waitForFinished();
    readLines();
    m_pid = 0;
    // A last line without a newline is never taken by readLines; it joins the output here and
    // counts for the error check, but reaches no callback.
    const QByteArray rest = process.readAll();
    QMutexLocker lock(&m_mutex);
    m_output += rest;
    task.Done = !m_output.contains("ERROR:");
    // Unlocked first so that the callback can call Output without locking the same mutex twice.
    lock.unlock();
    if (task.OnFinished)
        task.OnFinished(task.Done);
}
