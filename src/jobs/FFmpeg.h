#pragma once

#include "jobs/ConverterControl.h"
#include "jobs/EngineSlot.h"
#include "jobs/FailureLog.h"
#include "readers/MediaProbe.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

struct AVEncoderTable;

namespace ConverterCmd {
class TCmdBase;
}

namespace TVideoConverter {
class TVideoData;
}

// The failure log of the ffmpeg engine runs ("dvdlog.log" without "frame=" lines, "StartRecord").
TEngineLog& ffmpegEngineLog();

// The job thread of video, merge, slideshow and online-video jobs over the ffmpeg-style engine module.
// Each engine step loads the module, runs one argument vector on the job thread and frees the module (the
// job keeps one more load of it from its first step to its end, see KeptEngine); the window's Stop and
// GetProgress reach the running engine under the engine slot's lock, which is never held during a run.
// Every run is recorded in the failure log. Steps return JobResult::Success also when the user stopped
// them. Deleting a running job stops the engine run and waits for the thread.
class TFFmpeg : public TConverterControl, public TEngineLogMembers<ffmpegEngineLog> {
    Q_OBJECT
public:
    explicit TFFmpeg(QObject* window);
    ~TFFmpeg() override;

    void Stop() override;
    void GetProgress(TConverterProcess& process) override;
    bool HandleMessage(const WindowMessage& message) override;

    // The slideshow's frame size from the item target's Resolution ("<width>x<height>", each cut down to
    // a multiple of 4); 720 by 480 when the text is empty or not of that form. Both flags become true.
    static void GetTargetResolution(const TVideoConverter::TDataBase* item, QRect& frame, bool& flag1, bool& flag2);

protected:
    bool LoadEngine() override;
    void FreeEngine() override;
    int ConvertItem(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) override;
    // The engine has no two-pass form; the item is converted in one pass.
    int ConvertItemTwoPass(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) override;
    int MergeItems(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) override;
    int ConvertMusic(ConverterCmd::TConverterCmd* cmd, const QString& sourcePath, const QString& mp3Path) override;
    int ConcatMusic(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) override;
    // Renders the pictures through the frame pipeline into the engine, with the joined music.
    int MergeImage(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) override;
    int MuxStreams(ConverterCmd::TConverterCmd* cmd, const QString& videoPath, const QString& audioPath,
        const QString& outputPath) override;
    int ConcatParts(ConverterCmd::TConverterCmd* cmd, const QStringList& parts, const QString& outputPath) override;

    // The engine module's full path.
    virtual QString EnginePath() const;

    // The loaded engine module and its table (started with init, ended with uninit); null between runs.
    EngineSlot<const AVEncoderTable*> Engine;
    // The running run is a side run (subtitle extraction, music, mux, parts join) whose progress is
    // not shown.
    std::atomic<bool> SideRun = false;

private:
    // One more load of the engine module, from the job's first engine step until the job goes. The steps
    // still load and free the module each, but a free then leaves it and the hundred-odd libraries under it
    // in the process: mapping and relocating them all again for every step cost a merge more processor
    // time for each member than converting a short clip. The memory goes back with the job.
    std::optional<TMediaProbe::EngineHold> KeptEngine;

    // What differs between the engine operations around their run.
    struct EngineStep {
        bool counted = false; // raises RunCount: the conversions and joins that the progress counts
        bool sideRun = false;
        bool conversion = false; // runs in the data folder with the subtitle font set-up
        bool echo = false; // the vector also goes to standard output
        QString output; // the user's file the run writes; empty for a run into the work folder
    };

    // The font set-up and the work folder of the engine's child for a conversion.
    void SetConversionEnvironment(const AVEncoderTable& table);
    // The loaded table; stays valid on the job's thread until its own FreeEngine.
    const AVEncoderTable* LoadedTable() const;
    // Checks, logs and runs a built vector: the steps every engine operation shares.
    int RunVector(const ConverterCmd::TCmdBase& vector, const EngineStep& step);
    // The code of an ended run: Success after a stop or success, EngineRunFailed after a failure (the
    // failure log is kept).
    int RunResult(int engineResult);
    // Subtitle preparation of a conversion: Success, EmptyArgument when the extraction vector has an
    // empty entry, Failed when the chosen subtitle file is refused or cannot be read.
    int PrepareSubtitles(TVideoConverter::TVideoData& video);
    void SetUpFonts();
    int ExtractSubtitle(TVideoConverter::TVideoData& video);
    void ConvertSubtitleCharset(TVideoConverter::TVideoData& video);
};
