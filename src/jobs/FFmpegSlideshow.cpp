// The slideshow run: the pictures reach the engine as BMP frames through a FIFO while it encodes them
// with the joined music.
#include "jobs/FFmpeg.h"

#include "AVEncoder/AVEncoderApi.h"
#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "items/ImageData.h"
#include "items/TargetText.h"
#include "jobs/CommandBuild.h"
#include "jobs/EngineVector.h"
#include "platform/DebugLog.h"
#include "platform/EngineDiagnostics.h"
#include "slideshow/FFmpegNamedPipeServ.h"
#include "slideshow/ReadPictureThread.h"
#include "slideshow/Transform.h"
#include "slideshow/WritePictureThread.h"

#include <QDateTime>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>

namespace {

constexpr int DefaultWidth = 720;
constexpr int DefaultHeight = 480;
constexpr int TransitionKinds = TRANSFORM_EFFECT_KINDS;

// The two worker threads of one run. Whatever way the run ends, they are stopped, waited for and
// deleted before the transform they share goes.
class PictureThreads {
public:
    PictureThreads(CTransform& transform, double seconds, const QString& pipePath)
        : reader(&transform)
        , writer(&transform, seconds, pipePath)
    {
        reader.start();
        writer.start();
    }
    ~PictureThreads()
    {
        writer.stop();
        reader.Stop();
        reader.wait();
        TraceLog("TFFmpeg::MergeImage", __LINE__, "Read Thread End");
        writer.wait();
        TraceLog("TFFmpeg::MergeImage", __LINE__, "Write Thread End");
    }
    PictureThreads(const PictureThreads&) = delete;
    PictureThreads& operator=(const PictureThreads&) = delete;

    TReadPictureThread reader;
    TWritePictureThread writer;
};

} // namespace

void TFFmpeg::GetTargetResolution(const TVideoConverter::TDataBase* item, QRect& frame, bool& flag1, bool& flag2)
{
    flag1 = true;
    flag2 = true;
    using Kind = TargetText::SizeText::Kind;
    const TargetText::SizeText size = TargetText::ReadSize(item ? item->Target.Resolution : QString());
    int width = DefaultWidth;
    int height = DefaultHeight;
    if (size.complete()) {
        width = *size.width;
        height = *size.height;
    } else if (size.kind != Kind::KeepSource && size.kind != Kind::Empty) {
        // A frame of 0 by 0 would fail the whole slideshow; the default size keeps it going.
        DebugLog::sendError(QStringLiteral("can't get target Resolution"));
    }
    frame = QRect(0, 0, width / 4 * 4, height / 4 * 4);
}

int TFFmpeg::MergeImage(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    auto* command = dynamic_cast<ConverterCmd::TFFMPEGConverterCmd*>(cmd);
    if (!command) {
        DebugLog::sendError(QStringLiteral("GetConverterCmd() == NULL"));
        return 1;
    }
    auto* slideshow = dynamic_cast<TVideoConverter::TImageData*>(item);
    if (!slideshow)
        return 1;
    if (!CommandBuild::Run(command->GetName(), slideshow->Target.OutputFile, &ffmpegEngineLog(),
            [&] { return command->BuildSlideshowCommand(*slideshow); }))
        return JobResult::BuildFailed;
    const char* arguments[EngineVector::MaxArguments + 1] = {};
    if (const int code = EngineVector::Read(*command, true, arguments); code != JobResult::Success)
        return code;

    QRect frame;
    bool keepAspect = false;
    bool smooth = false;
    GetTargetResolution(slideshow, frame, keepAspect, smooth);
    // The FIFO lives in the job's work folder, which only the user can enter: it goes with the folder when
    // the job ends, and the next start sweeps it after a kill.
    const QString pipePath = Work.NewName(QStringLiteral("pictures"));

    CTransform transform;
    if (!transform.InitLib())
        return JobResult::TransitionLibraryNotLoaded;
    if (!transform.Init(frame.width(), frame.height(), keepAspect, smooth, TWritePictureThread::FramesPerSecond))
        return JobResult::TransitionJobNotCreated;
    // A DVD's frame is shown wider or narrower than its pixels count: the pictures keep the shape they are
    // shown at, not the frame's pixel grid.
    transform.SetDisplayShape(EngineVector::DisplayShape(arguments));
    std::optional<PictureThreads> threads;
    if (!pipePath.isEmpty())
        threads.emplace(transform, slideshow->Interval, pipePath);
    if (!threads || !threads->writer.PipeReady()) {
        TraceLog("TFFmpeg::MergeImage", __LINE__, "WaitNamedPipe Error : %d", errno);
        return JobResult::FramePipeNotReady;
    }

    if (!LoadEngine())
        return JobResult::EngineNotLoaded;
    DebugLog::send(QStringLiteral("==========START============"));
    const AVEncoderTable* table = LoadedTable();
    if (!table->run || !table->setPipe
        || table->setPipe(AVENCODER_SLIDESHOW_PIPE, pipePath.toUtf8().constData()) != AVENCODER_RUN_OK) {
        DebugLog::sendError(QStringLiteral("The engine module cannot run a slideshow"));
        FreeEngine();
        return JobResult::EngineNotLoaded;
    }
    // The engine reads the frames' pixels alone, at the rate its output keeps, when it can: no frame is
    // written that it would drop, and it parses no picture file per frame.
    int32_t rateNumerator = 0;
    int32_t rateDenominator = 0;
    if (table->setPipeFrames && table->pipeFrameRate
        && table->pipeFrameRate(command->GetArgCount(), arguments, &rateNumerator, &rateDenominator) == AVENCODER_RUN_OK
        && table->setPipeFrames(AVENCODER_SLIDESHOW_PIPE, frame.width(), frame.height()) == AVENCODER_RUN_OK)
        threads->writer.SetRawFrames(rateNumerator, rateDenominator);
    StartRecordLog();
    SideRun = false;
    FFmpegNamedPipeServ server(table, command->GetArgCount(), arguments);
    int result = AVENCODER_RUN_STOPPED;
    RunWriting({ TOutputClaim::Way::File, slideshow->Target.OutputFile }, [&] {
        // A stop that came before the engine was loaded found no engine to tell.
        if (!Stopped)
            server.start();

        std::mt19937 random(uint32_t(QDateTime::currentSecsSinceEpoch()));
        for (const TVideoConverter::TImageFile* picture : slideshow->ImageList)
            transform.AddPictureFile(picture->Path, int(random() % TransitionKinds));
        transform.AddFinished();

        server.wait();
        if (!Stopped)
            result = server.Result();
        return result == AVENCODER_RUN_OK;
    });
    TraceLog("TFFmpeg::MergeImage", __LINE__, "ffmpeg Thread End");
    threads.reset();
    // The show was made without them: the user learns which, at the end of the run.
    for (const QString& picture : transform.UnreadablePictures())
        Post(JobMessage::PictureUnreadable, picture);
    DebugLog::send(QStringLiteral("===========END============="));
    FreeEngine();
    if (result == FFmpegNamedPipeServ::RunException)
        return JobResult::EngineFault;
    return RunResult(result);
}
