// job-host OUTPUT: a program that runs one video job of the ffmpeg-style engine as the progress window
// does, on an endless generated picture written to OUTPUT, until it is killed. For the tests of what a
// killed program leaves behind; its data folder is the one its environment names.
#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "common/DataManager/MediaFileInfo.h"
#include "common/DataManager/VideoData.h"
#include "common/jobs/FFmpeg.h"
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    ProgramFolders::setProgramFolder(QStringLiteral(VELT_JOB_HOST_PROGRAM_DIR "/"));
    TVideoConverter::TVideoData item;
    item.VideoFile = std::make_unique<MediaFileInfo>();
    item.VideoFile->m_Thumbnail = QImage(16, 12, QImage::Format_RGB32);
    item.Target.OutputFile = QFile::decodeName(argv[1]);
    EndlessCmd cmd;
    QObject window;
    TFFmpeg job(&window);
    job.Cmd = &cmd;
    job.SetArgument(&item);
    QObject::connect(&job, &QThread::finished, &application, &QCoreApplication::quit);
    job.Start();
    return QCoreApplication::exec();
}
