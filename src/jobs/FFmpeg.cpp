#include "jobs/FFmpeg.h"

#include "AVEncoder/AVEncoderApi.h"
#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "items/Thumbnails.h"
#include "items/VideoData.h"
#include "jobs/CommandBuild.h"
#include "jobs/EngineVector.h"
#include "jobs/FailureLog.h"
#include "jobs/JobItems.h"
#include "jobs/ProgressRule.h"
#include "platform/DebugLog.h"
#include "platform/ProgramFolders.h"

#include <QFile>

#include <exception>
#include <optional>

TEngineLog& ffmpegEngineLog()
{
    static TEngineLog log("frame=");
    return log;
}

namespace {

// A merge's members fill the bar to 90 percent, its join the rest.
constexpr ProgressRule::MergeShares MergeShares { { 0, 90 }, { 90, 10 } };

const char16_t* utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// The module hands its table out through one entry and is started before any other use of it.
bool startEngine(ModuleLoader::Handle module, const AVEncoderTable*& table)
{
    const auto entry = ModuleLoader::symbolAs<GetAVEncoderFunction>(module, "GetAVEncoder");
    table = entry ? entry() : nullptr;
    if (!table || !table->init)
        return false;
    table->init();
    return true;
}

} // namespace

// The engine's subtitle renderer takes its fonts from the program's own font set-up, which keeps its
// cache under the cache home, here the data folder; relative subtitle names resolve in the job's work
// folder, where the job keeps its subtitle copies. All of it goes to the engine's child only; this
// process keeps its folder and environment.
void TFFmpeg::SetConversionEnvironment(const AVEncoderTable& table)
{
    const QString programFolder = ProgramFolders::programFolder();
    table.setEnvironment(utf16(QStringLiteral("FONTCONFIG_PATH=") + programFolder));
    table.setEnvironment(utf16(QStringLiteral("FONTCONFIG_FILE=") + programFolder + QStringLiteral("font/fonts.conf")));
    table.setEnvironment(utf16(QStringLiteral("XDG_CACHE_HOME=") + ProgramFolders::dataFolder()));
    if (table.setWorkingFolder)
        table.setWorkingFolder(QFile::encodeName(Work.Path()).constData());
}

TFFmpeg::TFFmpeg(QObject* window)
    : TConverterControl(window)
{
}

TFFmpeg::~TFFmpeg()
{
    StopAndWait();
    FreeEngine();
}

const AVEncoderTable* TFFmpeg::LoadedTable() const
{
    return Engine.Entries();
}

QString TFFmpeg::EnginePath() const
{
    return ProgramFolders::modulePath(QStringLiteral("AVEncoder"));
}

bool TFFmpeg::LoadEngine()
{
    SideRun = false;
    if (!Engine.Load(EnginePath(), &startEngine))
        return false;
    if (!KeptEngine)
        KeptEngine.emplace(EnginePath());
    return true;
}

void TFFmpeg::FreeEngine()
{
    SideRun = false;
    Engine.Free([](const AVEncoderTable* table) {
        if (table && table->uninit)
            table->uninit();
    });
}

void TFFmpeg::Stop()
{
    TConverterControl::Stop();
    Engine.With([](const AVEncoderTable* table) {
        if (table && table->stop)
            table->stop();
    });
}

bool TFFmpeg::HandleMessage(const WindowMessage&)
{
    return false;
}

void TFFmpeg::GetProgress(TConverterProcess& process)
{
    if (Downloading) {
        process = DownloadProcess();
        return;
    }
    const std::optional<AVEncoderProgress> read
        = Engine.With([this](const AVEncoderTable* table) -> std::optional<AVEncoderProgress> {
              const AVEncoderProgress* current = table && table->progress && !SideRun ? table->progress() : nullptr;
              return current ? std::optional(*current) : std::nullopt;
          });
    if (!read)
        return;
    const AVEncoderProgress& state = *read;
    const uint32_t position = uint32_t(std::max(0, state.seconds));
    process.CurrentSeconds = position;
    process.Fps = uint32_t(std::max(0.0f, state.fps));
    process.FrameNumber = uint32_t(std::max(0, state.frame));
    FillPhaseProgress(process, position, position, MergeShares);
}

int TFFmpeg::RunResult(int engineResult)
{
    if (Stopped) {
        DeleteLog();
        return JobResult::Success;
    }
    if (engineResult != AVENCODER_RUN_OK) {
        DebugLog::sendError(QStringLiteral("The engine run failed: %1").arg(engineResult));
        StopRecordLog();
        return JobResult::EngineRunFailed;
    }
    DeleteLog();
    return JobResult::Success;
}

int TFFmpeg::RunVector(const ConverterCmd::TCmdBase& vector, const EngineStep& step)
{
    const int count = vector.GetArgCount();
    const char* arguments[EngineVector::MaxArguments + 1] = {};
    if (const int code = EngineVector::Read(vector, step.echo, arguments); code != JobResult::Success)
        return code;

    if (!LoadEngine())
        return JobResult::EngineNotLoaded;
    DebugLog::send(QStringLiteral("==========START============"));
    const AVEncoderTable* table = LoadedTable();
    if (!table->run || (step.conversion && !table->setEnvironment)) {
        // An engine that cannot run the vector has failed; a success here would report a missing output.
        DebugLog::sendError(QStringLiteral("The engine module has no run entry"));
        FreeEngine();
        return JobResult::EngineNotLoaded;
    }
    try {
        if (step.counted)
            ++RunCount;
        StartRecordLog();
        if (table->setLogCallback)
            table->setLogCallback(&TFFmpeg::EngineLogCallback);
        if (step.sideRun)
            SideRun = true;
        if (step.conversion)
            SetConversionEnvironment(*table);
        int result = AVENCODER_RUN_STOPPED;
        RunWriting({ TOutputClaim::Way::File, step.output }, [&] {
            // A stop that came before the engine was loaded found no engine to tell.
            if (!Stopped)
                result = table->run(count, arguments);
            return result == AVENCODER_RUN_OK;
        });
        DebugLog::send(QStringLiteral("===========END============="));
        FreeEngine();
        return RunResult(result);
    } catch (const std::exception& error) {
        DebugLog::sendError(
            QStringLiteral("Engine run ended by an exception: %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        DebugLog::sendError(QStringLiteral("Engine run ended by an exception"));
    }
    return JobResult::EngineFault;
}

int TFFmpeg::ConvertItem(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    auto* command = dynamic_cast<ConverterCmd::TFFMPEGConverterCmd*>(cmd);
    if (!command) {
        DebugLog::sendError(QStringLiteral("GetConverterCmd() == NULL"));
        return JobResult::Failed;
    }
    if (!item)
        return JobResult::Failed;
    DebugLog::send(QStringLiteral("======>") + item->Target.ArgvAssembler);
    auto* video = dynamic_cast<TVideoConverter::TVideoData*>(item);
    if (!video)
        return JobResult::NotMediaFile;
    if (!video->VideoFile)
        return JobResult::Failed;
    const MediaFileInfo& source = *video->VideoFile;
    if (source.m_VideoCount > 0 && source.m_Format.toLower().contains(u"dvd video"))
        return JobResult::DvdVideoSource;
    if (!HasThumbnail(source))
        return JobResult::NoThumbnail;

    // The subtitle work points the item at copies in the work folder; the user's choice comes back
    // afterwards, also on the members of a merge, which the list shares with the job.
    auto& subtitle = video->VideoEditInfo.SubtitleTrack;
    const auto chosenSubtitle = subtitle;
    int code = PrepareSubtitles(*video);
    if (code == JobResult::Success) {
        if (!CommandBuild::Run(command->GetName(), JobItems::subjectOf(*video), &ffmpegEngineLog(),
                [&] { return command->BuildCommand(*video); })) {
            code = JobResult::BuildFailed;
        } else {
            EngineStep step;
            step.counted = true;
            step.conversion = true;
            step.output = video->Target.OutputFile;
            code = RunVector(*command, step);
        }
    }
    if (subtitle.Enable && subtitle.External && subtitle.FileName != chosenSubtitle.FileName)
        QFile::remove(subtitle.FileName);
    subtitle = chosenSubtitle;
    return code;
}

int TFFmpeg::ConvertItemTwoPass(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    return ConvertItem(cmd, item);
}
