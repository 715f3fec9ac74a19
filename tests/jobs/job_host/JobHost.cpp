// job-host OUTPUT [PICTURES | --from STREAM]: a program that runs one job of the ffmpeg-style engine as the
// progress window does until it is killed: a video job on an endless generated picture written to OUTPUT,
// or, given a folder of PICTURES, a slideshow of them that shows each for ten hours. With --from, a video
// job converts the MPEG transport stream read from STREAM (a FIFO the test feeds) to H.264 in MP4, and the
// program kills itself with SIGKILL the moment the job is done with its engine's run. For the tests of what
// a killed program leaves behind; its data folder is the one its environment names. It ends with the
// program that started it, however that ends.
#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/VideoData.h"
#include "jobs/FFmpeg.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace {

// A command of the family whose vector writes its input into the item's output: by default the endless
// picture as a stream that grows while the engine runs.
class EndlessCmd : public ConverterCmd::TFFMPEGConverterCmd {
public:
    QString GetName() const override { return QStringLiteral("Endless"); }
    bool AddVideoCodec(TVideoConverter::TDataBase&) override { return true; }
    bool AddAudioCodec(TVideoConverter::TDataBase&) override { return true; }
    bool BuildCommand(TVideoConverter::TDataBase& item) override
    {
        ClearArgs();
        for (const QByteArray& arg : vector)
            AppendArg(arg);
        AppendArg(QFile::encodeName(item.Target.OutputFile));
        return true;
    }

    QList<QByteArray> vector { "Mencoder", "-d", "-hide_banner", "-y", "-f", "lavfi", "-i",
        "testsrc2=size=160x120:rate=25", "-c:v", "mpeg2video", "-f", "mpegts" };
};

// A job killed where it frees its engine after the run: the first thing a job does once the run has
// returned, unless it writes down that its output is finished.
class KilledAtTheEnginesEnd : public TFFmpeg {
public:
    using TFFmpeg::TFFmpeg;

protected:
    void FreeEngine() override { ::raise(SIGKILL); }
};

std::unique_ptr<TVideoConverter::TDataBase> endlessVideo(const QString& output)
{
    auto item = std::make_unique<TVideoConverter::TVideoData>();
    item->VideoFile = std::make_unique<MediaFileInfo>();
    item->VideoFile->m_Thumbnail = QImage(16, 12, QImage::Format_RGB32);
    item->Target.OutputFile = output;
    return item;
}

std::unique_ptr<TVideoConverter::TDataBase> longSlideshow(const QString& output, const QString& pictures)
{
    auto item = std::make_unique<TVideoConverter::TImageData>();
    item->AddFolder(pictures);
    // Longer than any test runs, however busy the machine: the show is still running when the test kills it.
    item->Interval = 10 * 60 * 60;
    TVideoConverter::TTarget& target = item->Target;
    target.OutputFile = output;
    target.Framerate = QStringLiteral("25");
    target.VideoBitrate = QStringLiteral("400");
    target.AspectRate = QStringLiteral("4x3");
    target.Resolution = QStringLiteral("160x120");
    target.VideoCodec = QStringLiteral("h264");
    target.AudioCodec = QStringLiteral("aac");
    return item;
}

} // namespace

int main(int argc, char** argv)
{
    // A test that ends without killing this program (a failed step, a test runner's time limit) would leave it
    // converting; its engine goes with it.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        return 2;
    QCoreApplication application(argc, argv);
    const bool fromStream = argc == 4 && qstrcmp(argv[2], "--from") == 0;
    if (argc != 2 && argc != 3 && !fromStream)
        return 2;
    ProgramFolders::setProgramFolder(QStringLiteral(VELT_JOB_HOST_PROGRAM_DIR "/"));
    const QString output = QFile::decodeName(argv[1]);
    const std::unique_ptr<TVideoConverter::TDataBase> item
        = argc == 3 ? longSlideshow(output, QFile::decodeName(argv[2])) : endlessVideo(output);
    EndlessCmd command;
    if (fromStream) {
        // Each packet is written out as it comes, so that the output grows while the stream is fed.
        command.vector = { "Mencoder", "-d", "-hide_banner", "-y", "-f", "mpegts", "-i", argv[3], "-c:v", "libx264",
            "-preset", "ultrafast", "-flush_packets", "1", "-f", "mp4" };
    }
    QObject window;
    const std::unique_ptr<TFFmpeg> job
        = fromStream ? std::make_unique<KilledAtTheEnginesEnd>(&window) : std::make_unique<TFFmpeg>(&window);
    job->Cmd = argc == 3 ? ConverterCmd::GetFfmpegCmdManager()->FindCmd(QStringLiteral("Video_To_H264_With_AVEncoder"))
                         : &command;
    job->SetArgument(item.get());
    QObject::connect(job.get(), &QThread::finished, &application, &QCoreApplication::quit);
    job->Start();
    return QCoreApplication::exec();
}
