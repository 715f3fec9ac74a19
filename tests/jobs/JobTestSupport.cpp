#include "JobTestSupport.h"

#include "foundation/GlobalOption.h"
#include "jobs/OutputClaims.h"
#include "jobs/OutputRecord.h"
#include "platform/ProgramFolders.h"
#include "platform/WinIniFile.h"
#include "readers/MediaProbe.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace JobTest {

namespace {

} // namespace

void RecordingWindow::onWindowMessage(const WindowMessage& message)
{
    messages.append({ message.message(), message.wParam() });
}

QList<unsigned> RecordingWindow::numbers() const
{
    QList<unsigned> result;
    for (const Message& message : messages)
        result.append(message.number);
    return result;
}

QList<RecordingWindow::Message> RecordingWindow::all(unsigned number) const
{
    QList<Message> result;
    for (const Message& message : messages) {
        if (message.number == number)
            result.append(message);
    }
    return result;
}

// Keeps the order of arrival, so a job that reports three steps gives a list of three codes, the
// first step's first.
QList<int> RecordingWindow::codes() const
{
    QList<int> result;
    for (const Message& message : all(JobMessage::EndStep))
        result.append(message.wParam.toInt());
    return result;
}

testing::AssertionResult runJob(TConverterControl& job, RecordingWindow& window)
{
    job.Start();
    // The result is taken before the last processEvents below, so an end message that arrives only
    // there still fails the run, although the failure text then lists it.
    const bool ended = TestSupport::waitFor([&] { return window.ended(); });
    // Joins the thread whether or not the end message came, so that the caller can destroy the job
    // afterwards.
    job.wait();
    // Messages posted after the end would be a fault; let them arrive so that the test sees them.
    QCoreApplication::processEvents();
    if (ended)
        return testing::AssertionSuccess();
    QStringList numbers;
    for (unsigned number : window.numbers())
        numbers.append(QString::number(number));
    return testing::AssertionFailure() << "no end message; the job posted " << numbers;
}

testing::AssertionResult waitForFrames(TConverterControl& job)
{
    // Lives outside the lambda so that the failure text can show the last progress polled.
    TConverterProcess process;
    const bool framed = TestSupport::waitFor([&] {
        job.GetProgress(process);
        return process.FrameNumber > 0;
    });
    if (framed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no frame reported; the job reached " << process.Percent << " %, "
                                       << process.CurrentSeconds << " s, finished " << job.isFinished();
}

bool ScriptedCmd::BuildCommand(TVideoConverter::TDataBase&)
{
    ++builds;
    // Starts from an empty argument list, so that a second build of a three-argument vector gives
    // three arguments and not six, while builds reads 2. The arguments are filled in even when
    // buildResult is false.
    ClearArgs();
    for (const QByteArray& arg : vector)
        AppendArg(arg);
    return buildResult;
}

QString clip(const QString& name, int seconds)
{
    // With -shortest ffmpeg ends the file with the shorter of the two streams, so picture and tone
    // stop together.
    return TestMedia::ffmpegFixture(name,
        TestMedia::videoInput(seconds) + TestMedia::toneInput(seconds) + TestMedia::h264Options()
            + QStringList { "-c:a", "aac", "-shortest", "-f", "mp4" });
}

QString videoOnlyClip()
{
    return TestMedia::ffmpegFixture(QStringLiteral("job-video-only.mp4"),
        TestMedia::videoInput(2) + TestMedia::h264Options() + QStringList { "-f", "mp4" });
}

QString audioOnlyClip()
{
    return TestMedia::ffmpegFixture(
        QStringLiteral("job-audio-only.m4a"), TestMedia::toneInput(2) + QStringList { "-c:a", "aac", "-f", "mp4" });
}

QString subtitledClip()
{
    // The subtitle input has to stand before the encoder options, because ffmpeg applies options
    // to the next file named and the output comes last. The single cue runs from 0 to 2 s and so
    // covers the whole clip.
    return TestMedia::ffmpegFixture(QStringLiteral("job-subtitled-2s.mkv"),
        TestMedia::videoInput(2) + TestMedia::toneInput(2) + QStringList { "-i", TestMedia::SubtitleFile }
            + TestMedia::h264Options() + QStringList { "-c:a", "aac", "-c:s", "srt", "-f", "matroska" },
        "1\n00:00:00,000 --> 00:00:02,000\nHello\n");
}

std::unique_ptr<TVideoConverter::TVideoData> videoItem(const QString& source, const QString& outputFile)
{
    auto item = std::make_unique<TVideoConverter::TVideoData>();
    auto info = std::make_unique<MediaFileInfo>();
    // An unreadable source gives a null item, which the caller has to expect.
    if (!TMediaProbe::Probe(source, *info, QString()))
        return nullptr;
    info->m_Thumbnail = QImage(16, 12, QImage::Format_RGB32);
    // Reads the media info through a plain pointer, so it must come before the move below empties
    // info.
    item->VideoEditInfo.InitFromMediaInfo(info.get());
    item->VideoFile = std::move(info);
    smallH264Target(item->Target, outputFile, QStringLiteral("320x240"));
    item->Global.ThreadNum = 2;
    return item;
}

void smallH264Target(TVideoConverter::TTarget& target, const QString& outputFile, const QString& resolution)
{
    target.OutputFile = outputFile;
    target.Framerate = QStringLiteral("25");
    target.VideoBitrate = QStringLiteral("400");
    // The aspect ratio is fixed whatever resolution the caller passes; 320x240 fits it, as 320 / 4
    // and 240 / 3 are both 80.
    target.AspectRate = QStringLiteral("4x3");
    target.Resolution = resolution;
    target.SampleRate = QStringLiteral("44100");
    target.Channel = QStringLiteral("2");
    target.AudioBitrates = QStringLiteral("128");
    target.BitrateModel = QStringLiteral("CBR");
    target.VideoCodec = QStringLiteral("h264");
    target.AudioCodec = QStringLiteral("aac");
}

void useSubtitleFile(TVideoConverter::TVideoData& item, const QString& file)
{
    auto& track = item.VideoEditInfo.SubtitleTrack;
    track.Enable = true;
    track.External = true;
    track.FileName = file;
}

qint64 recordedSize(const QString& workFolder, const QString& path)
{
    // Without a work folder the file name is empty, the open fails and the answer is -1, the same
    // as for a missing record.
    QFile record(workFolder.isEmpty() ? QString() : QDir(workFolder).filePath(TOutputClaims::RecordName));
    if (!record.open(QIODevice::ReadOnly))
        return -1;
    // The record names a path by its folder as the system resolves it.
    const QFileInfo given(path);
    // Only the folder is resolved, because canonicalFilePath is empty for a file that does not
    // exist and the output may not be there yet. If /tmp/link points to /data, then
    // /tmp/link/a.mp4 is looked up as /data/a.mp4.
    const QString wanted = QDir(QFileInfo(given.path()).canonicalFilePath()).filePath(given.fileName());
    for (const OutputRecord::Mark& mark : OutputRecord::parse(record.readAll())) {
        if (mark.path() == wanted)
            return mark.size;
    }
    return -1;
}

void KillWitness::look(const QString& workFolder)
{
    const QString left = QDir(deadJob).filePath(TOutputClaims::RecordName);
    QDir().mkpath(deadJob);
    // QFile::copy does not overwrite, so the copy of the previous look has to go first. This also
    // leaves no stale record when the job has none now.
    QFile::remove(left);
    const QString record = workFolder.isEmpty() ? QString() : QDir(workFolder).filePath(TOutputClaims::RecordName);
    if (QFile::exists(record)) {
        EXPECT_TRUE(QFile::copy(record, left));
    }
    // A recorded size of 0 still counts as named; only -1 means that the record does not name the
    // output.
    looks.append({ QFileInfo::exists(output), recordedSize(workFolder, output) >= 0 });
}

int mediaSeconds(const QString& path)
{
    MediaFileInfo info;
    if (!QFileInfo::exists(path) || !TMediaProbe::Probe(path, info, QString()))
        return -1;
    return int(info.m_Duration);
}

QByteArray readFile(const QString& path)
{
    // A file that cannot be opened reads like an empty one, which is why filmProbes gives an empty
    // list before the first start.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each failing step returns early and leaves m_program empty, so isValid is true only when the
// whole folder stands. Names are joined to the real folder without a separator, which relies on
// its path ending in a slash.
NotedDiscReader::NotedDiscReader()
{
    const QString real = TestSupport::programFolder();
    const QString reader = QStringLiteral("velt-disc-reader");
    const QString module = QStringLiteral("koCoreHD.so");
    for (const QString& name : QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (name != reader && name != module && !QFile::link(real + name, m_folder.filePath(name)))
            return;
    }
    QFile script(m_folder.filePath(reader));
    if (!QFile::copy(real + module, m_folder.filePath(module)) || !script.open(QIODevice::WriteOnly))
        return;
    // The script adds its arguments as one line to "starts" beside itself. The exec then replaces
    // the shell, so the caller deals with the real reader's own process and exit code, and "$@"
    // keeps arguments with spaces whole.
    script.write("#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/starts\"\nexec '" + QFile::encodeName(real + reader)
        + "' \"$@\"\n");
    // Closing writes out the buffered text, and the system refuses to run a file that is still
    // open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The override comes last, when the folder is complete. As the later member it is also
    // destroyed before the folder is removed.
    m_program.emplace(m_folder.path() + u'/');
}

QStringList NotedDiscReader::filmProbes() const
{
    const QStringList starts
        = QString::fromUtf8(readFile(m_folder.filePath(QStringLiteral("starts")))).split(u'\n', Qt::SkipEmptyParts);
    // The spaces on both sides match the option only between other arguments, not as part of a
    // longer option name.
    return starts.filter(QStringLiteral(" --pictures "));
}

QString dataFolder()
{
    return ProgramFolders::dataFolder();
}

QStringList dataFolderLeftovers()
{
    // Hidden entries are listed too, so a leftover whose name starts with a dot is not missed.
    QStringList entries = QDir(dataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const char* kept : { "config.ini", "logconfig.ini", "dvdlog.log", "titlelog.log", "fontconfig" })
        entries.removeAll(QString::fromLatin1(kept));
    return entries;
}

bool startRecord()
{
    return WinIniFile(TGlobalOption::GetLogConfigFile())
        .readBool(QStringLiteral("status"), QStringLiteral("StartRecord"), false);
}

QStringList workFolderFifos(const QString& folder)
{
    QStringList fifos;
    const QDir data(folder);
    for (const QString& job : data.entryList({ QStringLiteral("job-??????") }, QDir::Dirs | QDir::Hidden)) {
        const QDir work(data.filePath(job));
        // Qt lists FIFOs under System, together with sockets and dangling links, so the lstat
        // below picks out the FIFOs without following links.
        for (const QString& name : work.entryList(QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            struct stat status { };
            if (::lstat(QFile::encodeName(work.filePath(name)).constData(), &status) == 0 && S_ISFIFO(status.st_mode))
                fifos.append(work.filePath(name));
        }
    }
    return fifos;
}

} // namespace JobTest
