/*
 * Copies one DVD title per item by handing a built argument vector to the koplayer module and
 * polling the module until it reports the end. On the job's thread ConvertItem loads the module
 * and builds and checks the vector; RunCopy then starts the copy, waits, reads the outcome and
 * frees the module. Stop and GetProgress come in from the window's thread meanwhile and reach the
 * module through Engine.With. Every module call after the load therefore runs under the slot's
 * lock, and the wait gives that lock up between polls.
 */
#include "jobs/DVDFullTitleCopy.h"

#include "commands/kocore/KoCoreHDConverterCmd.h"
#include "items/DataBase.h"
#include "jobs/CommandBuild.h"
#include "jobs/JobItems.h"
#include "jobs/ProgressRule.h"
#include "koplayer/KoPlayerApi.h"
#include "platform/DebugLog.h"
#include "platform/ProgramFolders.h"

#include <QThread>

#include <algorithm>
#include <exception>
#include <limits>

namespace {

// How long FreeEngine waits for a copy to report its end before it stops the copy, and how long it then
// gives the module's staged stop (interrupt, terminate, kill) to end it.
constexpr int FinishWaitMs = 10000;
constexpr int StopWaitMs = 6000;
constexpr int PollMs = 100;

} // namespace

bool DVDFullTitleCopy::ResolveEntries(ModuleLoader::Handle module, EngineTable& table)
{
    // The chain ends at the first missing entry and leaves the later ones null. That is harmless
    // to readers: EngineSlot::Load fills a local table and publishes it only after a true result,
    // so a published table has all its entries.
    const bool complete = ModuleLoader::resolve(module, "XP_Set_Par", table.setPar)
        && ModuleLoader::resolve(module, "XP_Get_info", table.getInfo)
        && ModuleLoader::resolve(module, "XP_Player_Core", table.playerCore)
        && ModuleLoader::resolve(module, "XP_Do_DVDTitle_Copy", table.doCopy)
        && ModuleLoader::resolve(module, "XP_Get_Finished", table.getFinished)
        && ModuleLoader::resolve(module, "XP_Get_CopiedMB_Progress", table.copiedMegabytes)
        && ModuleLoader::resolve(module, "XP_Do_Stop_copy", table.stopCopy)
        && ModuleLoader::resolve(module, "XP_Get_Current_Copy_Time_Progress", table.currentTime)
        && ModuleLoader::resolve(module, "XP_Get_TitleLength_Time", table.titleLength)
        && ModuleLoader::resolve(module, "XP_Get_Begin_Point_Time", table.beginTime)
        && ModuleLoader::resolve(module, "zz_XMyXdll_Cmd", table.cmd)
        && ModuleLoader::resolve(module, "ZZ_XMyXdll_Player", table.player)
        && ModuleLoader::resolve(module, "XP_Get_Copy_Result", table.copyResult);
    if (!complete)
        DebugLog::sendError(QStringLiteral("koplayer: an entry is missing"));
    return complete;
}

DVDFullTitleCopy::DVDFullTitleCopy(QObject* window)
    : TConverterControl(window)
{
}

DVDFullTitleCopy::~DVDFullTitleCopy()
{
    // The thread has to end first, because it uses the engine slot and the overrides of this
    // class, which are gone once this destructor is through.
    StopAndWait();
    FreeEngine();
}

QString DVDFullTitleCopy::EnginePath() const
{
    return ProgramFolders::modulePath(QStringLiteral("koplayer"));
}

bool DVDFullTitleCopy::LoadEngine()
{
    // Engine.Load would release a held module at once; going through FreeEngine first gives a copy
    // that still runs its time to end.
    FreeEngine();
    return Engine.Load(EnginePath(), &DVDFullTitleCopy::ResolveEntries);
}

bool DVDFullTitleCopy::WaitFinished(int timeoutMs)
{
    // The time is counted in sleeps, not read from a clock: with 6000 ms the module is asked up to
    // 61 times with 60 sleeps between. The first check comes before any sleep, so a finished copy
    // costs no delay.
    for (int waited = 0;; waited += PollMs) {
        // A cleared table counts as finished, which lets FreeEngine be called at any time, also
        // with no module loaded. The lock is held for this one question only, so Stop and
        // GetProgress get their turn during the sleep.
        if (Engine.With([](const EngineTable& table) { return !table.getFinished || table.getFinished() == 1; }))
            return true;
        if (waited >= timeoutMs)
            return false;
        QThread::msleep(PollMs);
    }
}

void DVDFullTitleCopy::FreeEngine()
{
    if (!WaitFinished(FinishWaitMs)) {
        DebugLog::sendError(QStringLiteral("koplayer: the copy did not end in time; it is stopped"));
        // No null check is needed: the wait fails only when getFinished is present, and then the
        // whole table is.
        Engine.With([](const EngineTable& table) { table.stopCopy(); });
        if (!WaitFinished(StopWaitMs)) {
            // Its threads still run: unloading the module would pull their code away.
            DebugLog::sendError(QStringLiteral("koplayer: the copy does not end; the module stays loaded"));
            Engine.Abandon();
            return;
        }
    }
    Engine.Free();
}

void DVDFullTitleCopy::Stop()
{
    // The base stop has to come first. In the other order the module could be told before a copy
    // exists, and RunCopy could then still see an unmarked job and begin one.
    TConverterControl::Stop();
    Engine.With([](const EngineTable& table) {
        // The entry is null before the load and after the free; the mark set by the base stop is
        // then all that remains of the stop.
        if (table.stopCopy)
            table.stopCopy();
    });
}

bool DVDFullTitleCopy::HandleMessage(const WindowMessage&)
{
    return false;
}

void DVDFullTitleCopy::GetProgress(TConverterProcess& process)
{
    // The lock spans the whole reading, so the job's thread cannot free the module between two of
    // its calls.
    Engine.With([&](const EngineTable& table) { ReadProgress(table, process); });
}

void DVDFullTitleCopy::ReadProgress(const EngineTable& table, TConverterProcess& process)
{
    if (!table.getFinished)
        return;
    // Finished does not mean successful: the bar reaches 100 before RunCopy has asked for the
    // copy's result.
    if (table.getFinished() == 1) {
        process.Percent = 100;
        return;
    }
    // A poll that gets no positive length leaves the bar as it was, and the next poll asks again.
    if (TitleLength <= 0) {
        table.currentTime();
        TitleLength = table.titleLength();
        return;
    }
    // Negative readings become 0 before the cast; -1 would otherwise turn into 4294967295.
    process.CurrentSeconds = uint32_t(std::max(0, table.currentTime()));
    process.Copied = uint32_t(std::max(0, table.copiedMegabytes()));
    const uint32_t begin = uint32_t(std::max(0, table.beginTime()));
    // The module's position counts from the disc's time line, so the begin point is taken off:
    // position 1500 with begin 600 gives 900 seconds, a quarter of a title of 3600. A position at
    // or before the begin point gives 0 instead of an unsigned wrap.
    const int64_t copied = process.CurrentSeconds > begin ? process.CurrentSeconds - begin : 0;
    const uint32_t length = uint32_t(TitleLength.load());
    process.Percent = std::min(100, ProgressRule::percent(ProgressRule::WholeBar, copied, length).value_or(0));
    // The estimate follows the whole percent, not the seconds behind it.
    process.RemainingSeconds = ProgressRule::remainingSeconds(
        ProgressRule::WholeBar, ProgressRule::elapsedSeconds(StartSeconds, TickSeconds()), process.Percent, 100);
}

int DVDFullTitleCopy::RunCopy(int argc, char** arguments, const QString& output)
{
    // Clears the previous title's length, which would otherwise scale this title's percent.
    TitleLength = 0;
    DebugLog::send(QStringLiteral("==========START============"));
    // Both values start as failures, so a path that never begins a copy cannot end as a success.
    int started = JobResult::Failed;
    int outcome = KOPLAYER_COPY_FAILED;
    RunWriting({ TOutputClaim::Way::File, output }, [&] {
        // A stop that came before the copy began finds no copy to end, so none is begun after it; Stop
        // marks the job before it takes the slot's lock, so one of the two sees the other.
        started = Engine.With(
            [&](const EngineTable& table) { return Stopped ? JobResult::Failed : table.doCopy(argc, arguments); });
        if (started == KOPLAYER_STARTED) {
            // The copy runs as long as the title takes; a stop ends it through the module.
            WaitFinished(std::numeric_limits<int>::max());
            // The result must be read here, after the end of the copy and before FreeEngine clears
            // the table.
            outcome = Engine.With([](const EngineTable& table) { return table.copyResult(); });
        }
        return outcome == KOPLAYER_COPY_OK;
    });
    DebugLog::send(QStringLiteral("===========END============="));
    FreeEngine();
    // The stop is tested before the codes, since a stopped copy also leaves failure values behind;
    // a copy that had just succeeded when the stop came is reported as stopped too.
    if (Stopped)
        return JobResult::Stopped;
    if (started != KOPLAYER_STARTED)
        return started;
    if (outcome != KOPLAYER_COPY_OK) {
        DebugLog::sendError(QStringLiteral("koplayer: the title copy failed (%1)").arg(outcome));
        return JobResult::Failed;
    }
    return JobResult::Success;
}

int DVDFullTitleCopy::ConvertItem(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    auto* command = dynamic_cast<ConverterCmd::TKoCoreHDConverterCmd*>(cmd);
    // LoadEngine stands last so that a wrong command or a missing item loads nothing. From here on
    // each early return has to free the module itself.
    if (!command || !item || !LoadEngine())
        return JobResult::Failed;
    // The copy keeps no failure log: the diagnostic log names a build that fails.
    if (!CommandBuild::Run(
            command->GetName(), JobItems::subjectOf(*item), nullptr, [&] { return command->BuildCommand(*item); })) {
        FreeEngine();
        return JobResult::Failed;
    }
    const int argc = command->GetArgCount();
    if (argc < 1 || argc > MaxArguments) {
        FreeEngine();
        return JobResult::Failed;
    }
    // The extra slot keeps a null behind the last entry even when all 128 are used.
    char* arguments[MaxArguments + 1] = {};
    QByteArray joined;
    for (int i = 0; i < argc; ++i) {
        // The array borrows the command's own strings, so the command must not be rebuilt before
        // RunCopy returns.
        arguments[i] = const_cast<char*>(command->GetArg(unsigned(i)));
        DebugLog::send(QString::fromUtf8(arguments[i]));
        joined += arguments[i];
        joined += ' ';
    }
    DebugLog::send(QString::fromUtf8(joined));
    try {
        return RunCopy(argc, arguments, item->Target.OutputFile);
    } catch (const std::exception& fault) {
        DebugLog::sendError(QStringLiteral("koplayer: %1").arg(QString::fromUtf8(fault.what())));
        // An exception leaves RunCopy before its own FreeEngine, so the module is freed here; a
        // copy still running is waited for and then stopped.
        FreeEngine();
        return JobResult::Failed;
    }
}
