/*
 * Supplies the job tests with a window that records messages, a command with a scripted argument
 * vector, generated media clips and small readers for results. videoItem probes a source file and
 * fills in the encoding targets, runJob starts a job and waits for its end, and the window's
 * record then shows what was posted. The clips are made by ffmpeg inside the callbacks handed to
 * sharedFixture.
 */
#include "JobTestSupport.h"

#include "common/readers/MediaProbe.h"
#include "foundation/DataCenter.h"
#include "foundation/GlobalOption.h"
#include "platform/WinIniFile.h"
#include "support/PrivateDataFolder.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace JobTest {

namespace {

// Jobs keep their temporary files and logs in the data folder under fixed names.
[[maybe_unused]] testing::Environment* const privateDataFolder
    = testing::AddGlobalTestEnvironment(new TestSupport::PrivateDataFolder);

} // namespace

void RecordingWindow::onWindowMessage(const WindowMessage& message)
{
    // Numbers are stored relative to WM_USER, so the queries below compare plain offsets such as
    // 3153.
    messages.append({ message.message() - WM_USER, message.wParam() });
}

QList<unsigned> RecordingWindow::numbers() const
{
    QList<unsigned> result;
    for (const Message& message : messages)
        result.append(message.number);
    return result;
}

// Matches keep their order of arrival, which codes relies on to give its values in sequence.
QList<RecordingWindow::Message> RecordingWindow::all(unsigned number) const
{
    QList<Message> result;
    for (const Message& message : messages) {
        if (message.number == number)
            result.append(message);
    }
    return result;
}

QList<int> RecordingWindow::codes() const
{
    QList<int> result;
    for (const Message& message : all(3153))
        result.append(message.wParam.toInt());
    return result;
}

// Returns whether the window saw the end within the timeout. The wait for the thread that follows
// has no limit of its own, so a job that never finishes blocks here even after the timeout has
// passed.
bool runJob(TConverterControl& job, RecordingWindow& window, int timeoutMs)
{
    job.Start();
    const bool ended = TestSupport::waitFor([&] { return window.ended(); }, timeoutMs);
    job.wait();
    // Messages posted after the end would be a fault; let them arrive so that the test sees them.
    QCoreApplication::processEvents();
    return ended;
}

bool ScriptedCmd::BuildCommand(TVideoConverter::TDataBase&)
{
    ++builds;
    // Clearing first keeps a second build from adding its arguments to those of the first. The
    // vector is filled and the build counted even when buildResult is false.
    ClearArgs();
    for (const QByteArray& arg : vector)
        AppendArg(arg);
    return buildResult;
}

QString clip(const QString& name, int seconds)
{
    return TestSupport::sharedFixture(name, [seconds](const QString& path) {
        // The container is named with -f, so ffmpeg does not have to work it out from the
        // extension of the path.
        return TestMedia::runFfmpeg(TestMedia::videoInput(seconds) + TestMedia::toneInput(seconds)
            + TestMedia::h264Options() + QStringList { "-c:a", "aac", "-shortest", "-f", "mp4", path });
    });
}

QString videoOnlyClip()
{
    return TestSupport::sharedFixture(QStringLiteral("job-video-only.mp4"), [](const QString& path) {
        return TestMedia::runFfmpeg(
            TestMedia::videoInput(2) + TestMedia::h264Options() + QStringList { "-f", "mp4", path });
    });
}

QString audioOnlyClip()
{
    return TestSupport::sharedFixture(QStringLiteral("job-audio-only.m4a"), [](const QString& path) {
        return TestMedia::runFfmpeg(TestMedia::toneInput(2) + QStringList { "-c:a", "aac", "-f", "mp4", path });
    });
}

QString subtitledClip()
{
    // The subtitle file is a third input and has to come before the output options. Its one line
    // spans the full two seconds of the clip. Matroska is used because it can hold SubRip text as
    // it is, which MP4 cannot.
    return TestSupport::sharedFixture(QStringLiteral("job-subtitled-2s.mkv"), [](const QString& path) {
        QTemporaryDir folder;
        const QString subtitles = folder.filePath(QStringLiteral("lines.srt"));
        if (!writeFile(subtitles, "1\n00:00:00,000 --> 00:00:02,000\nHello\n"))
            return false;
        return TestMedia::runFfmpeg(TestMedia::videoInput(2) + TestMedia::toneInput(2) + QStringList { "-i", subtitles }
            + TestMedia::h264Options() + QStringList { "-c:a", "aac", "-c:s", "srt", "-f", "matroska", path });
    });
}

// Gives null when the source cannot be probed, so callers have to check the result before using
// it.
std::unique_ptr<TVideoConverter::TVideoData> videoItem(const QString& source, const QString& outputFile)
{
    auto item = std::make_unique<TVideoConverter::TVideoData>();
    auto info = std::make_unique<MediaFileInfo>();
    if (!TMediaProbe::Probe(source, *info, QString()))
        return nullptr;
    // The pixels are left unset; the picture only provides a thumbnail that is not null.
    info->m_Thumbnail = QImage(16, 12, QImage::Format_RGB32);
    // This needs the raw pointer, so it must come before the move, after which info is null.
    item->VideoEditInfo.InitFromMediaInfo(info.get());
    item->VideoFile = std::move(info);
    auto& target = item->Target;
    target.OutputFile = outputFile;
    target.Framerate = QStringLiteral("25");
    target.VideoBitrate = QStringLiteral("400");
    target.AspectRate = QStringLiteral("4x3");
    target.Resolution = QStringLiteral("320x240");
    target.SampleRate = QStringLiteral("44100");
    target.Channel = QStringLiteral("2");
    target.AudioBitrates = QStringLiteral("128");
    target.BitrateModel = QStringLiteral("CBR");
    target.VideoCodec = QStringLiteral("h264");
    target.AudioCodec = QStringLiteral("aac");
    item->Global.ThreadNum = 2;
    return item;
}

// Gives -1 for a missing or unreadable file, which keeps it apart from a very short one. The
// conversion drops the fraction, so a duration of 2.9 gives 2.
int mediaSeconds(const QString& path)
{
    MediaFileInfo info;
    if (!QFileInfo::exists(path) || !TMediaProbe::Probe(path, info, QString()))
        return -1;
    return int(info.m_Duration);
}

// A file that cannot be opened and an empty file both give an empty array.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString dataFolder()
{
    return TDataCenter::Instance()->DataDir;
}

bool startRecord()
{
    return WinIniFile(TGlobalOption::GetLogConfigFile())
        .readBool(QStringLiteral("status"), QStringLiteral("StartRecord"), false);
}

} // namespace JobTest
