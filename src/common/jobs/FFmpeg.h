#pragma once

#include "common/jobs/ConverterControl.h"
#include "platform/ModuleLoader.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>

struct AVEncoderTable;

namespace ConverterCmd {
class TCmdBase;
}

namespace TVideoConverter {
class TVideoData;
}

// Result codes of the slideshow run besides those every engine operation shares.
namespace SlideshowResult {
constexpr int TransitionLibraryNotLoaded = 766;
constexpr int TransitionJobNotCreated = 767;
constexpr int PipeNotReady = 768;
} // namespace SlideshowResult

// The job thread of video, merge, slideshow and online-video jobs over the ffmpeg-style engine module.
// Each engine step loads the module, runs one argument vector on the job thread and frees the module;
// the window's Stop and GetProgress reach the running engine under one process-wide lock. Every run is
// recorded in the failure log. Steps return 0 also when the user stopped them.
class TFFmpeg : public TConverterControl {
    Q_OBJECT
public:
    explicit TFFmpeg(QObject* window);
    ~TFFmpeg() override;

    void Stop() override;
    void GetProgress(TConverterProcess& process) override;
    bool HandleMessage(const WindowMessage& message) override;

    // The failure log of the engine runs ("dvdlog.log" without "frame=" lines, "StartRecord").
    static void StartRecordLog();
    static void StopRecordLog();
    static void DeleteLog();
    static void EngineLogCallback(const char* line);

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

    // The loaded engine module; null between runs.
    ModuleLoader::Handle Engine = nullptr;
    // The running run is a side run (subtitle extraction, music, mux, parts join) whose progress is
    // not shown.
    std::atomic<bool> SideRun = false;

private:
    // The most entries a vector may have.
    static constexpr int MaxArguments = 128;

    // What differs between the engine operations around their run.
    struct EngineStep {
        bool counted = false; // raises RunCount: the conversions and joins that the progress counts
        bool sideRun = false;
        bool conversion = false; // runs in the data folder with the subtitle font set-up
        bool echo = false; // the vector also goes to standard output
    };

    // Checks, logs and runs a built vector: the steps every engine operation shares.
    int RunVector(const ConverterCmd::TCmdBase& vector, const EngineStep& step);
    // The checks before the engine loads: fills `arguments` (room for 129) and logs (and echoes) the
    // vector. 0, or the code that ends the step.
    int ReadVector(const ConverterCmd::TCmdBase& vector, bool echo, const char** arguments);
    // The loaded engine's table; valid on the job thread between its LoadEngine and FreeEngine.
    static const AVEncoderTable* engineTable();
    // The code of an ended run: 0 after a stop or success, -1 after a failure (the failure log is kept).
    int RunResult(int engineResult);
    // Subtitle preparation of a conversion; 0, or 128 when the extraction vector has an empty entry.
    int PrepareSubtitles(TVideoConverter::TVideoData& video);
    void SetUpFonts();
    int ExtractSubtitle(TVideoConverter::TVideoData& video);
    void ConvertSubtitleCharset(TVideoConverter::TVideoData& video);
};
