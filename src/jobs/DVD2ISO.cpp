/*
 * Backs up a disc as one job step: a copy module is loaded at run time, the command's single
 * argument picks image or folder, the destination is checked, and one blocking module call does
 * the copying. ConvertDvd announces the step and ConvertItem does the work, ending in a job code.
 * The job thread publishes the module's handle in CopyHandle, through which Stop and GetProgress
 * act on the running copy. The module has to be loaded before Copy takes its entries and is freed
 * after Copy has returned.
 */
#include "jobs/DVD2ISO.h"

#include "commands/base/ConverterCmd.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "jobs/CommandBuild.h"
#include "jobs/JobItems.h"
#include "jobs/ProgressRule.h"
#include "platform/DebugLog.h"
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

const QString VideoTsFolder = QStringLiteral("VIDEO_TS");

} // namespace

TDVD2ISO::TDVD2ISO(QObject* window)
    : TConverterControl(window)
{
}

TDVD2ISO::~TDVD2ISO()
{
    // The wait comes before the unloading, because the job thread may still be executing module
    // code. Both belong in this destructor: once it ends, virtual calls no longer reach this
    // class's Stop and FreeEngine.
    StopAndWait();
    FreeEngine();
}

QString TDVD2ISO::EnginePath() const
{
    return ProgramFolders::modulePath(QStringLiteral("dvd2iso"));
}

// One missing symbol fails the whole table, so Copy can call the entries without testing each of
// them.
bool TDVD2ISO::ResolveEntries(ModuleLoader::Handle module, EngineTable& table)
{
    using ModuleLoader::symbolAs;
    table.open = symbolAs<OpenDVDFunction>(module, "OpenDVD");
    table.copy = symbolAs<DvdCopyFunction>(module, "dvdCopy");
    table.close = symbolAs<CloseDVDFunction>(module, "CloseDVD");
    table.stop = symbolAs<StopProcessFunction>(module, "StopProcess");
    table.percent = symbolAs<CopyProcessFunction>(module, "CopyProcess");
    table.copied = symbolAs<SectorCountFunction>(module, "CopiedSector");
    table.total = symbolAs<SectorCountFunction>(module, "TotalSector");
    table.bad = symbolAs<SectorCountFunction>(module, "BadSector");
    return table.open && table.copy && table.close && table.stop && table.percent && table.copied && table.total
        && table.bad;
}

bool TDVD2ISO::LoadEngine()
{
    // A handle means something only to the module that gave it out, so none is carried over into a
    // new load.
    CopyHandle = 0;
    return Engine.Load(EnginePath(), &TDVD2ISO::ResolveEntries);
}

void TDVD2ISO::FreeEngine()
{
    Engine.Free();
    CopyHandle = 0;
}

void TDVD2ISO::Stop()
{
    TConverterControl::Stop();
    Engine.With([this](const EngineTable& table) {
        if (table.stop && CopyHandle != 0)
            table.stop(CopyHandle);
    });
}

void TDVD2ISO::GetProgress(TConverterProcess& process)
{
    uint32_t copied = 0;
    uint32_t total = 0;
    bool copying = false;
    Engine.With([&](const EngineTable& table) {
        // The handle is read once, so that the test and the calls below use the same value even if
        // the job thread changes it meanwhile.
        const int32_t handle = CopyHandle;
        copying = table.percent && table.copied && table.total && handle != 0;
        if (!copying)
            return;
        process.Percent = table.percent(handle);
        copied = table.copied(handle);
        total = table.total(handle);
        process.BadSectors = table.bad(handle);
        process.Copied = copied;
    });
    // The estimate needs no module call and is made after the slot is released. Without a running
    // copy the record keeps its earlier values.
    if (copying)
        process.RemainingSeconds = ProgressRule::remainingSeconds(
            ProgressRule::WholeBar, ProgressRule::elapsedSeconds(StartSeconds, TickSeconds()), copied, total);
}

void TDVD2ISO::ConvertDvd()
{
    Steps = 1;
    TotalSeconds = 0;
    PostStartJob();
    const auto* disc = dynamic_cast<const TVideoConverter::TDvdData*>(Data.get());
    // Cleared first, so that a job without disc data shows empty names; ConvertItem then fails the
    // step.
    StepInfo = {};
    if (disc && disc->DiscInfo)
        StepInfo.SourceName = disc->DiscInfo->m_VolumeName;
    if (Data)
        StepInfo.OutputName = Data->Target.OutputFile;
    PostStartStep();
    const int code = ConvertItem(Cmd, Data.get());
    Post(JobMessage::EndStep, code);
    Post(JobMessage::EndJob, 0);
}

// The argument is read as a whole decimal number: "2" gives 2, while "3", "1x" or a second
// argument gives 0.
int TDVD2ISO::ModeOf(const ConverterCmd::TCmdBase& vector)
{
    if (vector.GetArgCount() != 1)
        return 0;
    bool ok = false;
    const int mode = QByteArray(vector.GetArg(0)).toInt(&ok, 10);
    return ok && (mode == ImageMode || mode == FolderMode) ? mode : 0;
}

QString TDVD2ISO::PrepareOutput(int mode, const QString& outputFile, bool& madeFolder)
{
    madeFolder = false;
    if (outputFile.isEmpty()) {
        DebugLog::sendError(QStringLiteral("The backup has no output"));
        return QString();
    }
    if (mode == ImageMode) {
        // exists() follows links and is false for a link whose target is missing, so the link
        // itself is tested too.
        if (QFileInfo(outputFile).exists() || QFileInfo(outputFile).isSymLink()) {
            DebugLog::sendError(QStringLiteral("The image exists already: ") + outputFile);
            return QString();
        }
        return outputFile;
    }
    // An output of "/out/Film" becomes "/out/Film/VIDEO_TS/".
    const QString folder = QDir(outputFile).filePath(VideoTsFolder) + u'/';
    const QDir videoTs(folder);
    if (videoTs.exists()) {
        // Hidden and system entries count as content too. An empty folder is accepted with
        // madeFolder still false, so a failed copy does not remove it.
        if (!videoTs.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            DebugLog::sendError(QStringLiteral("The folder holds files already: ") + folder);
            return QString();
        }
        return folder;
    }
    if (!QDir().mkpath(folder)) {
        DebugLog::sendError(QStringLiteral("Cannot make the folder ") + folder);
        return QString();
    }
    madeFolder = true;
    return folder;
}

int TDVD2ISO::Copy(const QString& source, const QString& output, int mode)
{
    // A copy of the table lets the long call run without the slot's lock. The entries stay valid
    // because ConvertItem frees the module only after this method returns.
    const EngineTable table = Engine.Entries();
    // The paths go whole, in the file system's encoding.
    const int32_t handle = table.open(QFile::encodeName(source).constData());
    if (handle == 0) {
        DebugLog::sendError(QStringLiteral("The disc cannot be opened: ") + source);
        return 0;
    }
    // Stored before Stopped is read, so a stop either finds the handle here or is noticed by the
    // test below.
    CopyHandle = handle;
    // A stop that came before the handle was known could not reach the copy.
    if (Stopped)
        return 0;
    const int32_t flag = mode == FolderMode ? DVD2ISO_TO_FOLDER : DVD2ISO_TO_IMAGE;
    return table.copy(handle, QFile::encodeName(output).constData(), ReadSectors, flag);
}

int TDVD2ISO::ConvertItem(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    if (!item)
        return JobResult::Failed;
    DebugLog::send(item->Target.ArgvAssembler);
    const auto* disc = dynamic_cast<const TVideoConverter::TDvdData*>(item);
    if (!disc || !disc->DiscInfo)
        return JobResult::Failed;
    // From here on, each way out has to pass through FreeEngine.
    if (!LoadEngine())
        return JobResult::Failed;
    // The copy keeps no failure log: the diagnostic log names a build that fails.
    const int mode = cmd
            && CommandBuild::Run(
                cmd->GetName(), JobItems::subjectOf(*item), nullptr, [&] { return cmd->BuildCommand(*item); })
        ? ModeOf(*cmd)
        : 0;
    // Mode 0 leaves the output empty, so an unusable command and an unusable destination share the
    // exit below.
    bool madeFolder = false;
    const QString output = mode ? PrepareOutput(mode, item->Target.OutputFile, madeFolder) : QString();
    if (output.isEmpty()) {
        FreeEngine();
        return JobResult::Failed;
    }
    // The module creates the image exclusively and removes what it wrote when it does not finish; the
    // claims are for a kill of the program, after which the next start removes them. A folder that was
    // there already is not the job's to claim.
    TOutputClaim claim { TOutputClaim::Way::Expected, output };
    if (mode == FolderMode)
        claim = { TOutputClaim::Way::Folder, madeFolder ? output : QString() };

    // Stays 0 when the copy throws, which turns a caught exception into a failed step while the
    // cleanup below still runs.
    int copied = 0;
    DebugLog::send(QStringLiteral("==========START============"));
    try {
        RunWriting(claim, [&] {
            copied = Copy(disc->DiscInfo->m_DiscPath, output, mode);
            return copied != 0;
        });
    } catch (const std::exception& error) {
        DebugLog::sendError(QStringLiteral("The copy ended by a fault: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        DebugLog::sendError(QStringLiteral("The copy ended by a fault"));
    }
    DebugLog::send(QStringLiteral("===========END============="));
    FreeEngine();
    // A stop that arrives just as the copy completes still counts as not done. The rmdir below
    // removes only an empty folder, and parents made along with it stay.
    const bool done = copied != 0 && !Stopped;
    // The module removes what it wrote; a folder made for the copy goes too.
    if (!done && madeFolder)
        QDir().rmdir(output);
    // Tested before the result, since a stopped copy may also return 0 and would otherwise be
    // reported as a failure.
    if (Stopped)
        return JobResult::Stopped;
    return done ? JobResult::Success : JobResult::Failed;
}
