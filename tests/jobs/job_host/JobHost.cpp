// job-host OUTPUT [PICTURES]: a program that runs one job of the ffmpeg-style engine as the progress window
// does until it is killed: a video job on an endless generated picture written to OUTPUT, or, given a
// folder of PICTURES, a slideshow of them that shows each for ten minutes. For the tests of what a killed
// program leaves behind; its data folder is the one its environment names.
#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/VideoData.h"
#include "jobs/FFmpeg.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace {

// A command of the family whose vector draws the endless picture into the item's output.
class EndlessCmd : public ConverterCmd::TFFMPEGConverterCmd {
public:
    QString GetName() const override { return QStringLiteral("Endless"); }
    bool AddVideoCodec(TVideoConverter::TDataBase&) override { return true; }
    bool AddAudioCodec(TVideoConverter::TDataBase&) override { return true; }
    bool BuildCommand(TVideoConverter::TDataBase& item) override
    {
        ClearArgs();
        for (const char* arg : { "Mencoder", "-d", "-hide_banner", "-y", "-f", "lavfi", "-i",
                 "testsrc2=size=160x120:rate=25", "-c:v", "mpeg2video", "-f", "mpegts" })
            AppendArg(arg);
        AppendArg(QFile::encodeName(item.Target.OutputFile));
        return true;
    }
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
    item->Interval = 600;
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
    QCoreApplication application(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    ProgramFolders::setProgramFolder(QStringLiteral(VELT_JOB_HOST_PROGRAM_DIR "/"));
    const QString output = QFile::decodeName(argv[1]);
    const std::unique_ptr<TVideoConverter::TDataBase> item
        = argc == 2 ? endlessVideo(output) : longSlideshow(output, QFile::decodeName(argv[2]));
    EndlessCmd endless;
    QObject window;
    TFFmpeg job(&window);
    job.Cmd = argc == 2 ? &endless
                        : ConverterCmd::GetFfmpegCmdManager()->FindCmd(QStringLiteral("Video_To_H264_With_AVEncoder"));
    job.SetArgument(item.get());
    QObject::connect(&job, &QThread::finished, &application, &QCoreApplication::quit);
    job.Start();
    return QCoreApplication::exec();
}
