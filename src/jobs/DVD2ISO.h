#pragma once

#include "dvd2iso/Dvd2IsoApi.h"
#include "jobs/ConverterControl.h"
#include "jobs/EngineSlot.h"

#include <QString>

#include <atomic>

namespace ConverterCmd {
class TCmdBase;
}

// The job thread of disc backups through dvd2iso.so: the whole disc item is one step that copies its
// source (a drive, a DVD folder or an ISO image) into an ISO image (mode "1") or into a "VIDEO_TS" folder
// inside the output folder (mode "2"). Every failure ends the step with JobResult::Failed, a stop with
// JobResult::Stopped. An existing image, or a "VIDEO_TS" folder that is not empty, is never written into;
// a copy that fails or is stopped leaves nothing of its own behind. The window's Stop and
// GetProgress reach the copy under the engine slot's lock, which is never held during the copy.
class TDVD2ISO : public TConverterControl {
    Q_OBJECT
public:
    explicit TDVD2ISO(QObject* window);
    ~TDVD2ISO() override;

    void Stop() override;
    // Sector progress: the copy's percent, the sectors copied and the unreadable ones, the time left.
    void GetProgress(TConverterProcess& process) override;

    // The vector's modes.
    static constexpr int ImageMode = 1;
    static constexpr int FolderMode = 2;
    // Sectors the module reads at a time.
    static constexpr int ReadSectors = 32;

protected:
    void ConvertDvd() override;
    bool LoadEngine() override;
    void FreeEngine() override;
    int ConvertItem(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) override;

    // The module's full path.
    virtual QString EnginePath() const;

    // The module's entries; all set while a module is loaded, all null otherwise.
    struct EngineTable {
        OpenDVDFunction open = nullptr;
        DvdCopyFunction copy = nullptr;
        CloseDVDFunction close = nullptr;
        StopProcessFunction stop = nullptr;
        CopyProcessFunction percent = nullptr;
        SectorCountFunction copied = nullptr;
        SectorCountFunction total = nullptr;
        SectorCountFunction bad = nullptr;
    };

private:
    // The mode the command's vector names; 0 when the vector is not one "1" or "2".
    static int ModeOf(const ConverterCmd::TCmdBase& vector);
    // The copy's destination for the mode, checked and prepared: the image path, or the "VIDEO_TS" folder
    // made with its parents. Empty, with a log line, when it cannot be used. `madeFolder` tells whether
    // the folder was made here.
    static QString PrepareOutput(int mode, const QString& outputFile, bool& madeFolder);
    int Copy(const QString& source, const QString& output, int mode);

    static bool ResolveEntries(ModuleLoader::Handle module, EngineTable& table);

    EngineSlot<EngineTable> Engine;
    // The handle of the running copy; 0 when none.
    std::atomic<int32_t> CopyHandle = 0;
};
