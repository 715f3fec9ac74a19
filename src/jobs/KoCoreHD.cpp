#include "jobs/KoCoreHD.h"

#include "commands/kocore/KoCoreHDConverterCmd.h"
#include "items/CharsetName.h"
#include "items/DataBase.h"
#include "items/VideoEditInfo.h"
#include "jobs/CharsetModules.h"
#include "jobs/CommandBuild.h"
#include "jobs/EngineVector.h"
#include "jobs/FailureLog.h"
#include "jobs/JobItems.h"
#include "jobs/ProgressRule.h"
#include "jobs/Utf8SubtitleCopy.h"
#include "platform/DebugLog.h"
#include "platform/ProgramFolders.h"
#include "readers/SubtitleFileCheck.h"

#include <QFile>

#include <exception>

TEngineLog& koCoreEngineLog()
{
    static TEngineLog log("Pos:");
    return log;
}

namespace {

// The engine posts its run message through this; the window outlives its job.
void postRunMessage(void* window, uint32_t message)
{
    postWindowMessage(static_cast<QObject*>(window), message);
}

// Where a vector's entries point while it runs: room for every entry and the closing null.
using Arguments = const char * [EngineVector::MaxArguments + 1];

// Clears the two-pass flag on every way out of a two-pass run.
class TwoPassScope {
public:
    TwoPassScope(std::atomic<bool>& flag, std::atomic<int32_t>& pass)
        : m_flag(flag)
    {
        m_flag = true;
        pass = 1;
    }
    ~TwoPassScope() { m_flag = false; }
    TwoPassScope(const TwoPassScope&) = delete;
    TwoPassScope& operator=(const TwoPassScope&) = delete;

private:
    std::atomic<bool>& m_flag;
};

// A merge's titles fill the bar to 70 percent, its join the rest.
constexpr ProgressRule::MergeShares TitleMergeShares { { 0, 70 }, { 70, 30 } };

ConverterCmd::TKoCoreHDConverterCmd* koCoreCommand(ConverterCmd::TConverterCmd* cmd)
{
    auto* command = dynamic_cast<ConverterCmd::TKoCoreHDConverterCmd*>(cmd);
    if (!command)
        DebugLog::sendError(QStringLiteral("GetConverterCmd() == NULL"));
    return command;
}

// Builds with the engine's failure log, which names the title or join whose build fails.
bool buildFor(ConverterCmd::TKoCoreHDConverterCmd& command, const TVideoConverter::TDataBase& item,
    const std::function<bool()>& build)
{
    return CommandBuild::Run(command.GetName(), JobItems::subjectOf(item), &koCoreEngineLog(), build);
}

// The engine reads the user's own subtitle file; one the check refuses must never reach it. Its shape is
// judged before anything reads it whole, its letters in the set the vector names once that is chosen.
bool refusesSubtitle(const TVideoConverter::TDataBase& item, bool inItsSet)
{
    const auto* edits = JobItems::editsOf(item);
    if (!edits || !edits->SubtitleTrack.Enable || !edits->SubtitleTrack.External)
        return false;
    const SubtitleFileCheck::ReadingSet set
        = inItsSet ? SubtitleFileCheck::ReadingSet(edits->SubtitleTrack.CodePage.toUtf8()) : std::nullopt;
    if (!SubtitleFileCheck::Refused(SubtitleFileCheck::Check(edits->SubtitleTrack.FileName, set)))
        return false;
    DebugLog::sendError(QStringLiteral("The subtitle file %1 is refused").arg(edits->SubtitleTrack.FileName));
    return true;
}

} // namespace

TkoCoreHD::TkoCoreHD(QObject* window)
    : TConverterControl(window)
{
}

TkoCoreHD::~TkoCoreHD()
{
    StopAndWait();
    FreeEngine();
}

QString TkoCoreHD::EnginePath() const
{
    return ProgramFolders::modulePath(QStringLiteral("koCoreHD"));
}

bool TkoCoreHD::ResolveEntries(ModuleLoader::Handle module, EngineTable& table)
{
    using ModuleLoader::symbolAs;
    table.percent = symbolAs<GetConvertingPercentFunction>(module, "GetConvertingPercent");
    table.position = symbolAs<GetConvertingProcessInformationFunction>(module, "GetConvertingProcessInformation");
    table.fps = symbolAs<GetConvertingProcessFPSFunction>(module, "GetConvertingProcessFPS");
    table.frame = symbolAs<GetConvertingProcessFrameNumberFunction>(module, "GetConvertingProcessFrameNumber");
    table.run = symbolAs<MyMainFunction>(module, "My_main");
    table.stop = symbolAs<MyConvertStopItFunction>(module, "My_Convert_StopIt");
    table.setLog = symbolAs<ZLogSetCallBackFunction>(module, "ZLog_SetCallBackFun_X");
    table.setLines = symbolAs<ZLogSetLinesCallBackFunction>(module, "ZLog_SetLinesCallBack");
    table.setPoster = symbolAs<ZLogSetMessagePosterFunction>(module, "ZLog_SetMessagePoster");
    return table.percent && table.position && table.fps && table.frame && table.run && table.stop && table.setLog
        && table.setPoster;
}

bool TkoCoreHD::LoadEngine()
{
    if (!Engine.Load(EnginePath(), &TkoCoreHD::ResolveEntries))
        return false;
    if (!KeptEngine)
        KeptEngine = std::make_unique<TMediaProbe::EngineHold>(EnginePath());
    return true;
}

void TkoCoreHD::FreeEngine()
{
    Engine.Free();
}

void TkoCoreHD::Stop()
{
    TConverterControl::Stop();
    Engine.With([](const EngineTable& table) {
        if (table.stop)
            table.stop();
    });
}

bool TkoCoreHD::HandleMessage(const WindowMessage& message)
{
    if (message.message() != KoCoreRunMessage)
        return false;
    ++RunCount;
    return true;
}

std::unique_ptr<TMediaProbe::EngineHold> TkoCoreHD::TakeEngineHold()
{
    return std::move(KeptEngine);
}

void TkoCoreHD::GetProgress(TConverterProcess& process)
{
    int32_t position = 0;
    float fps = 0;
    int32_t frame = 0;
    bool loaded = false;
    Engine.With([&](const EngineTable& table) {
        loaded = table.percent && table.position && table.fps && table.frame;
        if (!loaded)
            return;
        table.position(&position);
        table.fps(&fps);
        table.frame(&frame);
    });
    if (!loaded)
        return;
    process.CurrentSeconds = uint32_t(position);
    process.Fps = fps > 0 ? uint32_t(fps) : 0;
    process.FrameNumber = uint32_t(frame);

    // A two-pass conversion counts each pass as half of the work; the join is one run, whose raw
    // position counts.
    const int64_t counted = TwoPass ? ProgressRule::twoPassPosition(PassNumber, position, PassSeconds) : position;
    FillPhaseProgress(process, counted, position, TitleMergeShares);
}

int TkoCoreHD::RunEngine(const char** arguments, int count, const QString& output, bool& faulted)
{
    faulted = false;
    const EngineTable table = Engine.Entries();
    try {
        StartRecordLog();
        table.setLog(&TkoCoreHD::EngineLogCallback);
        if (table.setLines)
            table.setLines(&TkoCoreHD::EngineLinesCallback);
        table.setPoster(&postRunMessage);
        // A stop that came before the engine was loaded found no engine to tell.
        if (Stopped)
            return KOCOREHD_RUN_STOPPED;
        // An output short of its title fails the run and still stays: the user judges what it holds.
        int result = KOCOREHD_RUN_OK;
        RunWriting({ TOutputClaim::Way::File, output }, [&] {
            result = table.run(Window, count, const_cast<char**>(arguments), 0);
            return result == KOCOREHD_RUN_OK || result == KOCOREHD_RUN_SHORT_OUTPUT;
        });
        return result;
    } catch (const std::exception& error) {
        const QByteArray text = QByteArray("Engine run ended by a fault: ") + error.what() + '\n';
        DebugLog::sendError(QString::fromLocal8Bit(text.trimmed()));
        EngineLogCallback(text.constData());
    } catch (...) {
        const QByteArray text = "Engine run ended by a fault\n";
        DebugLog::sendError(QString::fromLatin1(text.trimmed()));
        EngineLogCallback(text.constData());
    }
    StopRecordLog();
    faulted = true;
    return KOCOREHD_RUN_OK;
}

int TkoCoreHD::RunResult(int engineResult, int stoppedCode)
{
    if (Stopped) {
        DeleteLog();
        return stoppedCode;
    }
    if (engineResult != KOCOREHD_RUN_OK) {
        DebugLog::sendError(QStringLiteral("The engine run failed: %1").arg(engineResult));
        StopRecordLog();
        return engineResult;
    }
    DeleteLog();
    return JobResult::Success;
}

bool TkoCoreHD::ChooseSubtitleFile(TVideoConverter::TDataBase& item, ChosenSubtitle& chosen)
{
    auto* edits = const_cast<TVideoConverter::TVideoEditInfo*>(JobItems::editsOf(item));
    if (!edits)
        return true;
    auto& subtitle = edits->SubtitleTrack;
    chosen = { subtitle.CodePage, subtitle.FileName };
    if (!subtitle.Enable || !subtitle.External)
        return true;
    if (subtitle.CodePage.isEmpty()) {
        QByteArray charset;
        if (CharsetModules::DetectFileCharset(subtitle.FileName, charset) != CharsetModules::Outcome::Done)
            charset.clear();
        // Without a detected set the vector keeps "ansi", which the engine reads as the system's set.
        subtitle.CodePage = QString::fromLatin1(charset);
    }
    if (!NamesUtf8(subtitle.CodePage))
        return true;
    // The engine reads the file the vector names, which is the user's own unless it needs repair.
    subtitle.FileName = Utf8SubtitleCopy::ForEngine(Work, subtitle.FileName);
    return !subtitle.FileName.isEmpty();
}

void TkoCoreHD::RestoreSubtitle(TVideoConverter::TDataBase& item, const ChosenSubtitle& chosen)
{
    if (auto* edits = const_cast<TVideoConverter::TVideoEditInfo*>(JobItems::editsOf(item))) {
        edits->SubtitleTrack.CodePage = chosen.codePage;
        edits->SubtitleTrack.FileName = chosen.fileName;
    }
}

void TkoCoreHD::RemovePassLogs(const ConverterCmd::TKoCoreHDConverterCmd& command)
{
    const QString log = command.PassLogFile();
    if (log.isEmpty())
        return;
    // The encoders write the log under the given name and their macroblock-tree data beside it. The command
    // leaves them for the second pass; once both passes have run nothing reads them, and a job leaves
    // nothing behind but its outputs.
    for (const char* suffix : { "", ".temp", ".mbtree", ".mbtree.temp" })
        QFile::remove(log + QLatin1String(suffix));
}

int TkoCoreHD::ConvertItem(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    auto* command = koCoreCommand(cmd);
    if (!command || !item)
        return JobResult::Failed;
    DebugLog::send(QStringLiteral("======>") + item->Target.ArgvAssembler);
    if (refusesSubtitle(*item, false))
        return JobResult::Failed;
    ChosenSubtitle chosen;
    const bool refused = !ChooseSubtitleFile(*item, chosen) || refusesSubtitle(*item, true);
    const bool built = !refused && buildFor(*command, *item, [&] { return command->BuildCommand(*item); });
    RestoreSubtitle(*item, chosen);
    if (refused)
        return JobResult::Failed;
    if (!built)
        return JobResult::BuildFailed;
    Arguments arguments = {};
    if (const int code = EngineVector::Read(*command, true, arguments); code != JobResult::Success)
        return code;
    if (!LoadEngine())
        return JobResult::EngineNotLoaded;
    DebugLog::send(QStringLiteral("==========START============"));
    bool faulted = false;
    const int result = RunEngine(arguments, command->GetArgCount(), item->Target.OutputFile, faulted);
    DebugLog::send(QStringLiteral("===========END============="));
    FreeEngine();
    return faulted ? int(JobResult::EngineFault) : RunResult(result, JobResult::Stopped);
}

int TkoCoreHD::ConvertItemTwoPass(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    const TwoPassScope scope(TwoPass, PassNumber);
    if (!LoadEngine())
        return KoCoreTwoPassResult::EngineNotLoaded;
    auto* command = koCoreCommand(cmd);
    if (!command || !item) {
        FreeEngine();
        return KoCoreTwoPassResult::NotKoCoreCommand;
    }
    DebugLog::send(QStringLiteral("======>") + item->Target.ArgvAssembler);
    PassSeconds = int32_t(JobItems::lengthOf(*item));

    DebugLog::send(QStringLiteral("*********Start PassOne*********"));
    // A refused subtitle file leaves no first pass to build.
    if (refusesSubtitle(*item, false)) {
        FreeEngine();
        return KoCoreTwoPassResult::FirstBuildFailed;
    }
    ChosenSubtitle chosen;
    int code = KoCoreTwoPassResult::FirstBuildFailed;
    if (ChooseSubtitleFile(*item, chosen) && !refusesSubtitle(*item, true)
        && buildFor(*command, *item, [&] { return command->BuildFirstPass(*item); })) {
        code = RunPasses(*command, *item);
        RemovePassLogs(*command);
    }
    FreeEngine();
    RestoreSubtitle(*item, chosen);
    return code;
}

int TkoCoreHD::RunPasses(ConverterCmd::TKoCoreHDConverterCmd& command, TVideoConverter::TDataBase& item)
{
    Arguments arguments = {};
    int code = EngineVector::Read(command, false, arguments);
    if (code != JobResult::Success)
        return code == JobResult::BadArgumentCount ? KoCoreTwoPassResult::FirstPassArgumentCount : code;
    bool faulted = false;
    // The first pass writes no output: the name is the second build's.
    int result = RunEngine(arguments, command.GetArgCount(), QString(), faulted);
    FreeEngine();
    if (faulted)
        return KoCoreTwoPassResult::EngineFault;
    code = RunResult(result, KoCoreTwoPassResult::StoppedInFirstPass);
    if (code != JobResult::Success)
        return code;

    if (!LoadEngine())
        return KoCoreTwoPassResult::SecondPassNotLoaded;
    PassNumber = 2;
    // A failed second build leaves a partial vector, which must not run.
    if (!buildFor(command, item, [&] { return command.BuildSecondPass(item); }))
        return KoCoreTwoPassResult::SecondPassArgumentCount;
    code = EngineVector::Read(command, false, arguments);
    if (code != JobResult::Success)
        return code == JobResult::BadArgumentCount ? KoCoreTwoPassResult::SecondPassArgumentCount : code;
    result = RunEngine(arguments, command.GetArgCount(), item.Target.OutputFile, faulted);
    FreeEngine();
    return faulted ? KoCoreTwoPassResult::EngineFault : RunResult(result, KoCoreTwoPassResult::StoppedInSecondPass);
}

int TkoCoreHD::MergeItems(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    auto* command = koCoreCommand(cmd);
    if (!command || !item)
        return JobResult::Failed;
    DebugLog::send(QStringLiteral("======>") + item->Target.ArgvAssembler);
    if (!buildFor(*command, *item, [&] { return command->BuildMergeCommand(*item); })) {
        DebugLog::sendError(QStringLiteral("Check Merge data!!"));
        return JobResult::BuildFailed;
    }
    Arguments arguments = {};
    const int code = EngineVector::Read(*command, false, arguments);
    if (code == JobResult::BadArgumentCount)
        DebugLog::sendError(QStringLiteral("Check Command Line Parameter!!"));
    if (code != JobResult::Success)
        return code;
    if (!LoadEngine())
        return JobResult::EngineNotLoaded;
    bool faulted = false;
    const int result = RunEngine(arguments, command->GetArgCount(), item->Target.OutputFile, faulted);
    FreeEngine();
    return faulted ? int(JobResult::EngineFault) : RunResult(result, JobResult::Stopped);
}
