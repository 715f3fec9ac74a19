#pragma once

#include "jobs/ConverterControl.h"
#include "jobs/EngineSlot.h"
#include "koplayer/KoPlayerApi.h"

#include <atomic>
#include <cstdint>

// The job thread of whole-title copies: each checked title of a disc is dumped as it is through the title
// copy of the playback module, one load of the module per title. The copy runs inside the module; the job
// thread polls it until it has finished and then asks the module for the copy's outcome, since the player
// reports success also for a title the disc lacks.
//
// The entry table belongs to the job and is changed only by the job's thread under the engine slot's lock,
// which Stop and GetProgress take to reach it; it is cleared before the module is freed. A module that
// still reports a running copy after the bounded wait in FreeEngine is kept loaded (its threads still run).
class DVDFullTitleCopy : public TConverterControl {
    Q_OBJECT
public:
    explicit DVDFullTitleCopy(QObject* window);
    ~DVDFullTitleCopy() override;

    // The base stop, then the module's copy stop.
    void Stop() override;
    // The first poll of a copy fetches the title length only; from the second on, the percent of the
    // title copied and the megabytes written; 100 once the module reports the copy finished.
    void GetProgress(TConverterProcess& process) override;
    bool HandleMessage(const WindowMessage& message) override;

protected:
    bool LoadEngine() override;
    // Waits (bounded) for the module to report the copy finished, then frees it.
    void FreeEngine() override;
    // 0 success; JobResult::Stopped after a stop; 1 for a wrong command or item, a module that does not
    // load, a vector that cannot be built, a failed copy or a fault; the module's own code when it
    // refused to start the copy.
    int ConvertItem(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) override;

    // The module's full path.
    virtual QString EnginePath() const;

    // The module's entries, resolved in this order; every one must be present.
    struct EngineTable {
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

private:
    // The most entries a vector may have.
    static constexpr int MaxArguments = 128;

    // Waits until the module reports the copy finished or the time runs out; true when finished. Only the
    // job's thread waits here: by the time the destructor frees the engine, the thread has freed it already.
    bool WaitFinished(int timeoutMs);
    // GetProgress under the slot's lock.
    void ReadProgress(const EngineTable& table, TConverterProcess& process);
    // The copy of a built vector into `output`.
    int RunCopy(int argc, char** arguments, const QString& output);

    static bool ResolveEntries(ModuleLoader::Handle module, EngineTable& table);

    EngineSlot<EngineTable> Engine;
    // The title length the module reported; 0 until the first poll of a copy fetched it.
    std::atomic<int32_t> TitleLength = 0;
};
