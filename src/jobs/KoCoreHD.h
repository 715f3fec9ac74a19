#pragma once

#include "jobs/ConverterControl.h"
#include "jobs/EngineSlot.h"
#include "jobs/FailureLog.h"
#include "koCoreHD/KoCoreHDApi.h"
#include "readers/MediaProbe.h"

#include <QString>

#include <atomic>

namespace ConverterCmd {
class TCmdBase;
class TKoCoreHDConverterCmd;
} // namespace ConverterCmd

// The message the mencoder-style engine posts to the job's window at the start of each of its runs.
constexpr unsigned KoCoreRunMessage = WM_USER + 1288;

// The codes of a mencoder-style two-pass run, which number its failures in their own order.
namespace KoCoreTwoPassResult {
constexpr int EngineNotLoaded = 1;
constexpr int NotKoCoreCommand = 2;
constexpr int FirstBuildFailed = 3;
constexpr int FirstPassArgumentCount = 4;
constexpr int StoppedInFirstPass = JobResult::Stopped;
// A fault during either pass, or an engine that does not load for the second pass.
constexpr int EngineFault = JobResult::EngineFault;
constexpr int SecondPassNotLoaded = JobResult::EngineFault;
// The second build failed, or its count lies outside 1..128.
constexpr int SecondPassArgumentCount = JobResult::SecondPassArgumentCount;
constexpr int StoppedInSecondPass = JobResult::StoppedInSecondPass;
} // namespace KoCoreTwoPassResult

// The failure log of the koCore engine runs ("dvdlog.log" without "Pos:" lines, "StartRecord").
TEngineLog& koCoreEngineLog();

// The job thread of DVD title jobs over the mencoder-style engine module koCoreHD.so. Each run loads the
// module, runs one argument vector on the job thread and frees the module; the window's Stop and
// GetProgress reach the running engine under the job's engine lock, which is never held during a run.
// Every run is recorded in the failure log ("dvdlog.log" without "Pos:" lines, "StartRecord").
//
// Results (JobResult): ConvertItem and MergeItems give 1 for a command of another family (ConvertItem also
// for a refused subtitle file), 2 for a failed build, 3 for a count outside 1..128, 4 when the engine does
// not load, 5 when stopped, 6 for a fault during the run, 128 for an empty entry, else the engine's own
// result. ConvertItemTwoPass gives 1 when the engine does not load, 2 for another family, 3 for a failed
// first build or a refused subtitle file, 4 for a first-pass count, 5 when stopped in pass 1, 6 for a fault
// or an engine that does not load for pass 2, 7 for a failed second build or its count, 8 when stopped in
// pass 2, 128 for an empty entry, else the engine's non-zero result.
// An output the engine finds short of its title (KOCOREHD_RUN_SHORT_OUTPUT) fails its step but stays, as a
// finished output does.
//
// The window offers it every message: KoCoreRunMessage counts the runs that split a merge's progress into
// 70 % for the titles and 30 % for the join.
class TkoCoreHD : public TConverterControl, public TEngineLogMembers<koCoreEngineLog> {
    Q_OBJECT
public:
    explicit TkoCoreHD(QObject* window);
    ~TkoCoreHD() override;

    void Stop() override;
    void GetProgress(TConverterProcess& process) override;
    bool HandleMessage(const WindowMessage& message) override;
    std::unique_ptr<TMediaProbe::EngineHold> TakeEngineHold() override;

protected:
    bool LoadEngine() override;
    void FreeEngine() override;
    int ConvertItem(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) override;
    int ConvertItemTwoPass(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) override;
    int MergeItems(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) override;

    // The engine module's full path.
    virtual QString EnginePath() const;

    // The module's entries; all set while a module is loaded, all null otherwise.
    struct EngineTable {
        GetConvertingPercentFunction percent = nullptr;
        GetConvertingProcessInformationFunction position = nullptr;
        GetConvertingProcessFPSFunction fps = nullptr;
        GetConvertingProcessFrameNumberFunction frame = nullptr;
        MyMainFunction run = nullptr;
        MyConvertStopItFunction stop = nullptr;
        ZLogSetCallBackFunction setLog = nullptr;
        ZLogSetLinesCallBackFunction setLines = nullptr; // optional: without it the log comes a line a call
        ZLogSetMessagePosterFunction setPoster = nullptr;
    };

private:
    // One engine run of a read vector with the failure log started, writing `output` (empty for a first
    // pass, which writes none). A fault raised by the run is logged to both logs and reported through
    // `faulted`; the log is then closed with its record kept.
    int RunEngine(const char** arguments, int count, const QString& output, bool& faulted);
    // The code of an ended run that did not fault: `stoppedCode` after a stop, else the engine's result,
    // with the failure log kept for a failure.
    int RunResult(int engineResult, int stoppedCode);
    // Both passes of a built first pass, with the engine loaded for the first.
    int RunPasses(ConverterCmd::TKoCoreHDConverterCmd& command, TVideoConverter::TDataBase& item);
    // What the user chose for an external subtitle, which the job's builds see replaced for the engine.
    struct ChosenSubtitle {
        QString codePage;
        QString fileName;
    };
    // Points an external subtitle without a chosen set at the set its file is in, so that the vector
    // names it, and a file read as UTF-8 that holds stray bytes at its repaired copy in the work folder
    // (Utf8SubtitleCopy). What the user chose comes back through `chosen` for RestoreSubtitle. False when
    // the copy cannot be made.
    bool ChooseSubtitleFile(TVideoConverter::TDataBase& item, ChosenSubtitle& chosen);
    static void RestoreSubtitle(TVideoConverter::TDataBase& item, const ChosenSubtitle& chosen);
    static void RemovePassLogs(const ConverterCmd::TKoCoreHDConverterCmd& command);

    static bool ResolveEntries(ModuleLoader::Handle module, EngineTable& table);

    EngineSlot<EngineTable> Engine;
    // One more load of the engine module from the job's first engine step until the job goes or its run
    // takes it over: a title's passes, the titles of a merge and the join each load and free the module, and
    // with its last free the hundred-odd libraries under it, and what the module learned of the titles, would
    // leave the process and be made again for the next step.
    std::unique_ptr<TMediaProbe::EngineHold> KeptEngine;
};
