/*
 * Runs the downloader for one video and turns its output into fields of the task.
 * StartYoutubeDownload picks the formats, binds the handlers and starts the process;
 * OnDownloadOutput then cuts the arriving bytes into lines and offers each to the two parsers, and
 * OnDownloadFinished gives the verdict at the end. All state lives in the task, which the handlers
 * hold by reference, so it has to outlive the runner.
 */
#include "online/DownloadTask.h"

#include <QDebug>
#include <QRegularExpression>

#include <cstring>
#include <cwchar>

namespace {

// The six groups are percent, size, size unit, speed, speed unit and time left: "[download] 45.3%
// of 120.50MiB at 2.10MiB/s ETA 00:35" gives 45.3, 120.50, MiB, 2.10, MiB/s and 00:35. A "~"
// before the size is skipped.
const QString ProgressPattern = QStringLiteral(
    R"(\[download\]\s{1,4}(\d{1,3}\.\d{1,2})\%\s{1,4}of\s{1,4}~{0,1}(\d{1,9}\.\d{1,2})(\w{1,3})\s{1,4}at\s{1,4})"
    R"((\d{1,9}\.\d{1,2})(.{3,5})\s{1,4}ETA\s{1,4}(.*?)$)");
const QString DestinationPattern = QStringLiteral(R"(\[download\] Destination: (.*?)$)");

double number(const QString& digits)
{
    const std::wstring text = digits.toStdWString();
    return std::wcstod(text.c_str(), nullptr);
}

QString folderWithoutSlash(const QString& folder)
{
    return folder.size() > 1 && folder.endsWith(u'/') ? folder.chopped(1) : folder;
}

QString formatIds(const FileItem& video, const AudioItem* audio)
{
    return audio ? video.FormatId + u',' + audio->FormatId : video.FormatId;
}

} // namespace

BaseItem::BaseItem() = default;
BaseItem::~BaseItem() = default;

TDownloadTask::TDownloadTask() = default;

// The runner calls back into this record's handlers: it must end before the fields go.
TDownloadTask::~TDownloadTask()
{
    KillProcess(*this);
    FreeProcessThread(*this);
}

// Each option brings its own leading space, so they can be joined in any combination; a rate of
// 500 alone gives -c " -r 500K".
QString BuildDownloadOptions(const TDownloadTask& task)
{
    QString options;
    if (!task.UserName.isEmpty() && !task.Password.isEmpty())
        options += QStringLiteral(" -u ") + task.UserName + QStringLiteral(" -p ") + task.Password;
    if (!task.Proxy.isEmpty())
        options += QStringLiteral(" -proxy ") + task.Proxy;
    if (task.RateLimit > 0)
        options += QStringLiteral(" -r ") + QString::asprintf("%i", task.RateLimit) + u'K';
    return options.isEmpty() ? options : QStringLiteral(" -c \"") + options + u'"';
}

// Each value is an element of its own, so a folder with spaces needs no quotes here, unlike in the
// Arguments text.
QStringList DownloaderArguments(const TDownloadTask& task, const FileItem& video, const AudioItem* audio)
{
    QStringList arguments { QStringLiteral("-d"), QStringLiteral("-v"), QStringLiteral("1.0.0"), QStringLiteral("-i"),
        task.Address, QStringLiteral("-o"), task.Folder, QStringLiteral("-f"), formatIds(video, audio) };
    // The user goes along only when there is a password too, the same condition under which
    // StartYoutubeDownload puts the password into the environment; the two have to stay in step.
    if (!task.UserName.isEmpty() && !task.Password.isEmpty())
        arguments << QStringLiteral("-u") << task.UserName;
    if (!task.Proxy.isEmpty())
        arguments << QStringLiteral("-proxy") << task.Proxy;
    if (task.RateLimit > 0)
        arguments << QStringLiteral("-r") << QString::number(task.RateLimit) + u'K';
    return arguments;
}

const AudioItem* SelectAudioItem(
    const TDownloadTask& task, const FileItem& video, const std::vector<std::unique_ptr<FileItem>>& formats)
{
    if (!task.Description || task.Description->Site != u"youtube" || !video.FormatNote.contains(u"DASH video"))
        return nullptr;
    QString wanted;
    if (video.Extension == u"mp4")
        wanted = QStringLiteral("m4a");
    else if (video.Extension == u"webm")
        wanted = QStringLiteral("webm");
    else
        return nullptr;
    const AudioItem* chosen = nullptr;
    // Starting from 0 and comparing with >= lets a format whose Bitrate was left at 0 still be
    // chosen when nothing better is listed.
    uint32_t best = 0;
    for (const auto& entry : formats) {
        // The cast drops plain video formats, which share the list with the audio ones.
        const auto* audio = dynamic_cast<const AudioItem*>(entry.get());
        if (audio && audio->Extension == wanted && audio->Bitrate >= best) {
            chosen = audio;
            best = audio->Bitrate;
        }
    }
    return chosen;
}

void StartYoutubeDownload(TDownloadTask& task, const FileItem* video, const QString& folder)
{
    if (task.Address.isEmpty() || !task.Description || !video || folder.isEmpty())
        return;
    // The handlers below are rebound for this run; an earlier runner must be gone first.
    FreeProcessThread(task);
    task.Folder = folderWithoutSlash(folder);
    task.OnEnd = [&task](TProcessThread* sender) { OnDownloadFinished(task, sender); };
    const AudioItem* audio = SelectAudioItem(task, *video, task.Description->Formats);
    task.Arguments = QStringLiteral(" -d ") + QStringLiteral(" -v 1.0.0 ") + QStringLiteral(" -i ") + task.Address
        + u' ' + QStringLiteral(" -o \"") + task.Folder + QStringLiteral("\" ") + QStringLiteral(" -f ")
        + formatIds(*video, audio) + u' ' + BuildDownloadOptions(task);
    // Without this, an unfinished last line of an earlier run would be joined to the first line of
    // this one.
    task.LineBuffer.clear();
    task.StandardOutput.clear();
    task.OnOutput = [&task](char* bytes, int count) { OnDownloadOutput(task, bytes, count); };
    // The task can be started again with other settings, so the secrets of the last run must not
    // reach the new child.
    task.Environment.clear();
    if (!task.UserName.isEmpty() && !task.Password.isEmpty())
        task.Environment << QString::fromLatin1(DownloaderEnvironment::SitePassword) + u'=' + task.Password;
    // The proxy account is passed only when both the proxy and its user are set; an empty password
    // is still passed, as an empty value.
    if (!task.Proxy.isEmpty() && !task.ProxyUser.isEmpty()) {
        task.Environment << QString::fromLatin1(DownloaderEnvironment::ProxyUser) + u'=' + task.ProxyUser
                         << QString::fromLatin1(DownloaderEnvironment::ProxyPassword) + u'=' + task.ProxyPassword;
    }
    StartProcess(task, task.DownloaderPath, DownloaderArguments(task, *video, audio));
}

void OnDownloadOutput(TDownloadTask& task, char* bytes, int count)
{
    if (!bytes || count <= 0)
        return;
    task.StandardOutput.append(bytes, count);
    // This writes one byte past the count, so the caller's buffer must have room for it.
    bytes[count] = '\0';
    // strlen ends at the first zero byte, so LineBuffer takes the text up to there while
    // StandardOutput keeps the whole chunk.
    task.LineBuffer.append(bytes, qsizetype(std::strlen(bytes)));
    // Text after the last CR stays in LineBuffer until a later chunk completes it.
    for (qsizetype end = task.LineBuffer.indexOf('\r'); end >= 0; end = task.LineBuffer.indexOf('\r')) {
        const QByteArray line = task.LineBuffer.left(end);
        if (!ParseDownloadProgress(task, line) && !ParseDownloadDestination(task, line))
            qDebug().noquote() << QString::fromLocal8Bit(line);
        // An LF that arrives only with the next chunk stays at the head of the following line; the
        // patterns are not anchored to the line's start, so they still match.
        const qsizetype next = end + 1 < task.LineBuffer.size() && task.LineBuffer[end + 1] == '\n' ? end + 2 : end + 1;
        task.LineBuffer.remove(0, next);
    }
}

bool ParseDownloadProgress(TDownloadTask& task, const QByteArray& line)
{
    static const QRegularExpression pattern(ProgressPattern);
    const QRegularExpressionMatch match = pattern.match(QString::fromLocal8Bit(line));
    if (!match.hasMatch())
        return false;
    // All six fields are stored before OnProgress is called, so its handler sees the values of one
    // line together.
    task.Percent = number(match.captured(1));
    task.Size = number(match.captured(2));
    task.SizeUnit = match.captured(3);
    task.Speed = number(match.captured(4));
    task.SpeedUnit = match.captured(5);
    task.Eta = match.captured(6);
    if (task.OnProgress)
        task.OnProgress(&task);
    return true;
}

bool ParseDownloadDestination(TDownloadTask& task, const QByteArray& line)
{
    static const QRegularExpression pattern(DestinationPattern);
    const QRegularExpressionMatch match = pattern.match(QString::fromLocal8Bit(line));
    if (!match.hasMatch())
        return false;
    task.Destination = match.captured(1);
    if (task.OnDestination)
        task.OnDestination(&task);
    return true;
}

void OnDownloadFinished(TDownloadTask& task, TProcessThread*)
{
    // The verdict rests on the text alone, not on an exit code, and is stored before OnFinished so
    // that the handler can read it.
    task.Done = !QString::fromLocal8Bit(GetProcessOutput(task)).contains(u"ERROR:");
    if (task.OnFinished)
        task.OnFinished(&task);
}

QByteArray GetDownloadLog(const TDownloadTask& task)
{
    return task.StandardOutput + GetProcessOutput(task);
}
