#include "jobs/DVDFullTitleCopy.h"

#include "commands/kocore/KoCoreHDConverterCmd.h"
#include "items/DataBase.h"
#include "jobs/ProgressRule.h"
#include "koplayer/KoPlayerApi.h"
#include "platform/DebugLog.h"
#include "platform/EngineDiagnostics.h"
#include "platform/ProgramFolders.h"

#include <QThread>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

// The module's entries, resolved in this order; every one must be present.
struct KoPlayerCopyTable {
    KoPlayerIntFunction setPar = nullptr;
    KoPlayerIntFunction getInfo = nullptr;
    KoPlayerIntFunction playerCore = nullptr;
    XPDoDVDTitleCopyFunction doCopy = nullptr;
    KoPlayerIntFunction getFinished = nullptr;
    KoPlayerIntFunction copiedMegabytes = nullptr;
    KoPlayerVoidFunction stopCopy = nullptr;
    KoPlayerIntFunction currentTime = nullptr;
    KoPlayerIntFunction titleLength = nullptr;
    KoPlayerIntFunction beginTime = nullptr;
    KoPlayerTextFunction cmd = nullptr;
    ZZXMyXdllPlayerFunction player = nullptr;
    KoPlayerIntFunction copyResult = nullptr;
};

namespace {

// How long FreeEngine waits for a copy to report its end before it stops the copy, and how long it then
// gives the module's staged stop (interrupt, terminate, kill) to end it.
constexpr int FinishWaitMs = 10000;
constexpr int StopWaitMs = 6000;
constexpr int PollMs = 100;

bool resolveAll(ModuleLoader::Handle module, KoPlayerCopyTable& table)
{
    return ModuleLoader::resolve(module, "XP_Set_Par", table.setPar)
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
}

} // namespace

DVDFullTitleCopy::DVDFullTitleCopy(QObject* window)
    : TConverterControl(window)
{
}

DVDFullTitleCopy::~DVDFullTitleCopy()
{
    StopAndWait();
    FreeEngine();
}

QString DVDFullTitleCopy::EnginePath() const
{
    return ProgramFolders::modulePath(QStringLiteral("koplayer"));
}

bool DVDFullTitleCopy::LoadEngine()
{
    FreeEngine();
    ModuleLoader::Handle module = ModuleLoader::load(EnginePath());
    if (!module) {
        ShowLastErrorBox();
        return false;
    }
    auto table = std::make_unique<KoPlayerCopyTable>();
    if (!resolveAll(module, *table)) {
        DebugLog::sendError(QStringLiteral("koplayer: an entry is missing"));
        ModuleLoader::free(module);
        return false;
    }
    QMutexLocker lock(&EngineMutex);
    Engine = module;
    Table = table.release();
    return true;
}

bool DVDFullTitleCopy::WaitFinished(int timeoutMs)
{
    for (int waited = 0;; waited += PollMs) {
        {
            QMutexLocker lock(&EngineMutex);
            if (!Table || Table->getFinished() == 1)
                return true;
        }
        if (waited >= timeoutMs)
            return false;
        QThread::msleep(PollMs);
    }
}

void DVDFullTitleCopy::FreeEngine()
{
    if (!WaitFinished(FinishWaitMs)) {
        DebugLog::sendError(QStringLiteral("koplayer: the copy did not end in time; it is stopped"));
        {
            QMutexLocker lock(&EngineMutex);
            Table->stopCopy();
        }
        if (!WaitFinished(StopWaitMs)) {
            // Its threads still run: unloading the module would pull their code away.
            DebugLog::sendError(QStringLiteral("koplayer: the copy does not end; the module stays loaded"));
            QMutexLocker lock(&EngineMutex);
            delete Table;
            Table = nullptr;
            Engine = nullptr;
            return;
        }
    }
    QMutexLocker lock(&EngineMutex);
    delete Table;
    Table = nullptr;
    ModuleLoader::free(Engine);
    Engine = nullptr;
}

void DVDFullTitleCopy::Stop()
{
    TConverterControl::Stop();
    QMutexLocker lock(&EngineMutex);
    if (Table)
        Table->stopCopy();
}

bool DVDFullTitleCopy::HandleMessage(const WindowMessage&)
{
    return false;
}

void DVDFullTitleCopy::GetProgress(TConverterProcess& process)
{
    QMutexLocker lock(&EngineMutex);
    if (!Table)
        return;
    if (Table->getFinished() == 1) {
        process.Percent = 100;
        return;
    }
    if (TitleLength <= 0) {
        Table->currentTime();
        TitleLength = Table->titleLength();
        return;
    }
    process.CurrentSeconds = uint32_t(std::max(0, Table->currentTime()));
    process.Copied = uint32_t(std::max(0, Table->copiedMegabytes()));
    const uint32_t begin = uint32_t(std::max(0, Table->beginTime()));
    const int64_t copied = process.CurrentSeconds > begin ? process.CurrentSeconds - begin : 0;
    const uint32_t length = uint32_t(TitleLength.load());
    process.Percent = std::min(100, ProgressRule::percent(ProgressRule::WholeBar, copied, length).value_or(0));
    // The estimate follows the whole percent, not the seconds behind it.
    process.RemainingSeconds = ProgressRule::remainingSeconds(
        ProgressRule::WholeBar, ProgressRule::elapsedSeconds(StartSeconds, TickSeconds()), process.Percent, 100);
}

int DVDFullTitleCopy::RunCopy(int argc, char** arguments)
{
    TitleLength = 0;
    DebugLog::send(QStringLiteral("==========START============"));
    int started = JobResult::Failed;
    {
        // A stop that came before the copy began finds no copy to end, so none is begun after it; Stop
        // marks the job before it takes this lock, so one of the two sees the other.
        QMutexLocker lock(&EngineMutex);
        if (!Stopped)
            started = Table->doCopy(argc, arguments);
    }
    int outcome = KOPLAYER_COPY_FAILED;
    if (started == KOPLAYER_STARTED) {
        // The copy runs as long as the title takes; a stop ends it through the module.
        WaitFinished(std::numeric_limits<int>::max());
        QMutexLocker lock(&EngineMutex);
        outcome = Table->copyResult();
    }
    DebugLog::send(QStringLiteral("===========END============="));
    FreeEngine();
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
    if (!command || !item || !LoadEngine())
        return JobResult::Failed;
    if (!command->BuildCommand(*item)) {
        FreeEngine();
        return JobResult::Failed;
    }
    const int argc = command->GetArgCount();
    if (argc < 1 || argc > MaxArguments) {
        FreeEngine();
        return JobResult::Failed;
    }
    char* arguments[MaxArguments + 1] = {};
    QByteArray joined;
    for (int i = 0; i < argc; ++i) {
        arguments[i] = const_cast<char*>(command->GetArg(unsigned(i)));
        DebugLog::send(QString::fromUtf8(arguments[i]));
        joined += arguments[i];
        joined += ' ';
    }
    DebugLog::send(QString::fromUtf8(joined));
    Outputs.ClaimFile(item->Target.OutputFile);
    try {
        return RunCopy(argc, arguments);
    } catch (const std::exception& fault) {
        DebugLog::sendError(QStringLiteral("koplayer: %1").arg(QString::fromUtf8(fault.what())));
        FreeEngine();
        return JobResult::Failed;
    }
}
