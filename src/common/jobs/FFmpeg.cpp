#include "common/jobs/FFmpeg.h"

#include "AVEncoder/AVEncoderApi.h"
#include "commands/ffmpeg/ExtractSubtitleCmd.h"
#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "common/DataManager/VideoData.h"
#include "common/jobs/CharsetModules.h"
#include "common/jobs/FailureLog.h"
#include "foundation/DataCenter.h"
#include "platform/DebugLog.h"
#include "platform/EngineDiagnostics.h"
#include "platform/ProgramFolders.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

// The one engine of the process: its table while a module is loaded. The lock is held while the module
// is loaded or freed and during every progress or stop call, never during a run.
struct LoadedEngine {
    QMutex mutex;
    const AVEncoderTable* table = nullptr;
};

LoadedEngine& engine()
{
    static LoadedEngine loaded;
    return loaded;
}

// The table of the loaded engine; only the job thread loads and frees it, so it stays valid there
// between its own LoadEngine and FreeEngine.
const AVEncoderTable* loadedTable()
{
    QMutexLocker lock(&engine().mutex);
    return engine().table;
}

TEngineLog& engineLog()
{
    static TEngineLog log("frame=");
    return log;
}

// Seconds since system start at the latest poll of a merge's member phase; 0 before the first.
std::atomic<uint32_t> joinStartSeconds = 0;

const char16_t* utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// The engine's subtitle renderer takes its fonts from the program's own font set-up, and relative
// subtitle names resolve in the data folder, where the job keeps its subtitle copies. Both go to the
// engine's child only; this process keeps its folder and environment.
void setConversionEnvironment(const AVEncoderTable& table)
{
    const QString programFolder = ProgramFolders::programFolder();
    table.setEnvironment(utf16(QStringLiteral("FONTCONFIG_PATH=") + programFolder));
    table.setEnvironment(utf16(QStringLiteral("FONTCONFIG_FILE=") + programFolder + QStringLiteral("font/fonts.conf")));
    if (table.setWorkingFolder)
        table.setWorkingFolder(TDataCenter::Instance()->DataDir.toUtf8().constData());
}

// Points `arguments` at the vector's entries (at most MaxArguments) and joins them, each followed by
// a blank, for the log. False when an entry is empty.
bool readArguments(const ConverterCmd::TCmdBase& vector, const char** arguments, QByteArray& joined)
{
    for (int i = 0; i < vector.GetArgCount(); ++i) {
        arguments[i] = vector.GetArg(unsigned(i));
        if (!*arguments[i])
            return false;
        joined += arguments[i];
        joined += ' ';
    }
    return true;
}

} // namespace

TFFmpeg::TFFmpeg(QObject* window)
    : TConverterControl(window)
{
}

TFFmpeg::~TFFmpeg()
{
    wait();
    FreeEngine();
}

QString TFFmpeg::EnginePath() const
{
    return ProgramFolders::modulePath(QStringLiteral("AVEncoder"));
}

bool TFFmpeg::LoadEngine()
{
    SideRun = false;
    QMutexLocker lock(&engine().mutex);
    if (Engine) {
        engine().table = nullptr;
        ModuleLoader::free(Engine);
    }
    Engine = ModuleLoader::load(EnginePath());
    if (!Engine) {
        // The box waits for the user-interface thread, which may be waiting for this lock.
        lock.unlock();
        ShowLastErrorBox();
        return false;
    }
    const auto entry = ModuleLoader::symbolAs<GetAVEncoderFunction>(Engine, "GetAVEncoder");
    const AVEncoderTable* table = entry ? entry() : nullptr;
    if (!table || !table->init) {
        ModuleLoader::free(Engine);
        Engine = nullptr;
        return false;
    }
    engine().table = table;
    table->init();
    return true;
}

void TFFmpeg::FreeEngine()
{
    SideRun = false;
    QMutexLocker lock(&engine().mutex);
    if (!Engine)
        return;
    if (engine().table && engine().table->uninit)
        engine().table->uninit();
    engine().table = nullptr;
    ModuleLoader::free(Engine);
    Engine = nullptr;
}

void TFFmpeg::Stop()
{
    TConverterControl::Stop();
    QMutexLocker lock(&engine().mutex);
    if (engine().table && engine().table->stop)
        engine().table->stop();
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
    AVEncoderProgress state {};
    {
        QMutexLocker lock(&engine().mutex);
        const AVEncoderTable* table = engine().table;
        if (!table || !table->progress || SideRun)
            return;
        const AVEncoderProgress* current = table->progress();
        if (!current)
            return;
        state = *current;
    }
    const uint32_t position = uint32_t(std::max(0, state.seconds));
    process.CurrentSeconds = position;
    process.Fps = uint32_t(std::max(0.0f, state.fps));
    process.FrameNumber = uint32_t(std::max(0, state.frame));

    const uint64_t pos = position;
    const uint64_t total = TotalSeconds;
    const uint64_t now = TickSeconds();
    if (TwoPhase && RunCount < Steps) {
        const uint64_t done = DoneSeconds + pos;
        if (total > 0)
            process.Percent = int32_t(90 * done / total);
        joinStartSeconds = uint32_t(now);
        if (done > 0) {
            const uint64_t elapsed = now - StartSeconds;
            process.RemainingSeconds = done > total ? 0 : uint32_t(elapsed * total * 100 / (done * 90) - elapsed);
        }
    } else if (TwoPhase) {
        if (total == 0)
            return;
        if (joinStartSeconds == 0)
            joinStartSeconds = uint32_t(now);
        process.Percent = int32_t(90 + 10 * pos / total);
        if (pos > 0) {
            const uint64_t elapsed = now - joinStartSeconds;
            process.RemainingSeconds = pos > total ? 0 : uint32_t(elapsed * total / pos - elapsed);
        }
    } else {
        if (total > 0)
            process.Percent = int32_t(100 * pos / total);
        if (pos > 0) {
            const uint64_t elapsed = now - StartSeconds;
            process.RemainingSeconds = pos > total ? 0 : uint32_t(elapsed * total / pos - elapsed);
        }
    }
}

void TFFmpeg::StartRecordLog()
{
    engineLog().StartRecordLog();
    QMutexLocker lock(&engine().mutex);
    if (engine().table && engine().table->setLogCallback)
        engine().table->setLogCallback(&TFFmpeg::EngineLogCallback);
}

void TFFmpeg::StopRecordLog()
{
    engineLog().StopRecordLog();
}

void TFFmpeg::DeleteLog()
{
    engineLog().DeleteLog();
}

void TFFmpeg::EngineLogCallback(const char* line)
{
    engineLog().WriteLine(line);
}

int TFFmpeg::ReadVector(const ConverterCmd::TCmdBase& vector, bool echo, const char** arguments)
{
    const int count = vector.GetArgCount();
    if (count < 1 || count > MaxArguments)
        return 3;
    QByteArray joined;
    if (!readArguments(vector, arguments, joined))
        return 128;
    DebugLog::send(QString::fromUtf8(joined));
    if (echo) {
        std::fwrite("\r\n", 1, 2, stdout);
        std::fwrite(joined.constData(), 1, size_t(joined.size()), stdout);
        std::fwrite("\r\n", 1, 2, stdout);
        std::fflush(stdout);
    }
    return 0;
}

const AVEncoderTable* TFFmpeg::engineTable()
{
    return loadedTable();
}

int TFFmpeg::RunResult(int engineResult)
{
    if (Stopped) {
        DeleteLog();
        return 0;
    }
    if (engineResult != 0) {
        DebugLog::sendError(QStringLiteral("The engine run failed: %1").arg(engineResult));
        StopRecordLog();
        return -1;
    }
    DeleteLog();
    return 0;
}

int TFFmpeg::RunVector(const ConverterCmd::TCmdBase& vector, const EngineStep& step)
{
    const int count = vector.GetArgCount();
    const char* arguments[MaxArguments + 1] = {};
    if (const int code = ReadVector(vector, step.echo, arguments))
        return code;

    if (!LoadEngine())
        return 4;
    DebugLog::send(QStringLiteral("==========START============"));
    const AVEncoderTable* table = loadedTable();
    if (!table->run || (step.conversion && !table->setEnvironment)) {
        // An engine that cannot run the vector has failed; a success here would report a missing output.
        DebugLog::sendError(QStringLiteral("The engine module has no run entry"));
        FreeEngine();
        return 4;
    }
    try {
        if (step.counted)
            ++RunCount;
        StartRecordLog();
        if (step.sideRun)
            SideRun = true;
        if (step.conversion)
            setConversionEnvironment(*table);
        // A stop that came before the engine was loaded found no engine to tell.
        const int result = Stopped ? AVENCODER_RUN_STOPPED : table->run(count, arguments);
        DebugLog::send(QStringLiteral("===========END============="));
        FreeEngine();
        return RunResult(result);
    } catch (const std::exception& error) {
        DebugLog::sendError(
            QStringLiteral("Engine run ended by an exception: %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        DebugLog::sendError(QStringLiteral("Engine run ended by an exception"));
    }
    return 6;
}

int TFFmpeg::ConvertItem(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    auto* command = dynamic_cast<ConverterCmd::TFFMPEGConverterCmd*>(cmd);
    if (!command) {
        DebugLog::sendError(QStringLiteral("GetConverterCmd() == NULL"));
        return 1;
    }
    if (!item)
        return 1;
    DebugLog::send(QStringLiteral("======>") + item->Target.ArgvAssembler);
    auto* video = dynamic_cast<TVideoConverter::TVideoData*>(item);
    if (!video)
        return 99;
    if (!video->VideoFile)
        return 1;
    const MediaFileInfo& source = *video->VideoFile;
    if (source.m_VideoCount > 0 && source.m_Format.toLower().contains(u"dvd video"))
        return 1021;
    if (source.m_Thumbnail.isNull())
        return 1024;

    // The subtitle work points the item at copies in the data folder; the user's choice comes back
    // afterwards, also on the members of a merge, which the list shares with the job.
    auto& subtitle = video->VideoEditInfo.SubtitleTrack;
    const auto chosenSubtitle = subtitle;
    int code = PrepareSubtitles(*video);
    if (code == 0) {
        if (!command->BuildCommand(*video)) {
            code = 2;
        } else {
            EngineStep step;
            step.counted = true;
            step.conversion = true;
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

int TFFmpeg::PrepareSubtitles(TVideoConverter::TVideoData& video)
{
    auto& subtitle = video.VideoEditInfo.SubtitleTrack;
    const MediaFileInfo& source = *video.VideoFile;
    const QString dataFolder = TDataCenter::Instance()->DataDir;
    bool convert = false;
    bool extract = false;
    if (subtitle.Enable && subtitle.External) {
        // The engine reads a copy, so that the user's file is never changed by the conversion below.
        const QString suffix = QFileInfo(subtitle.FileName).suffix();
        const QString copy = dataFolder + QStringLiteral("subtitle") + (suffix.isEmpty() ? QString() : u'.' + suffix);
        if (copy != subtitle.FileName) {
            QFile::remove(copy);
            if (!QFile::copy(subtitle.FileName, copy))
                DebugLog::sendError(QStringLiteral("Cannot copy the subtitle file %1").arg(subtitle.FileName));
            subtitle.FileName = copy;
        }
        convert = true;
    } else if (subtitle.Enable) {
        if (subtitle.Index >= 0 && uint32_t(subtitle.Index) < source.m_SubtitleCount) {
            const QString codec = source.m_Subtitle[size_t(subtitle.Index)].m_Codec.toLower();
            // Picture subtitles are laid over the picture by the engine itself.
            if (!codec.contains(u"dvd") && codec != u"pgssub")
                extract = convert = true;
        } else {
            subtitle.Enable = false;
        }
    }
    if (convert)
        SetUpFonts();
    if (extract && ExtractSubtitle(video) == 128)
        return 128;
    if (convert && subtitle.Enable)
        ConvertSubtitleCharset(video);
    return 0;
}

void TFFmpeg::SetUpFonts()
{
    if (!LoadEngine())
        return;
    const AVEncoderTable* table = loadedTable();
    if (table->setEnvironment && table->fontInit) {
        Post(JobMessage::FontAnalysisBegins);
        setConversionEnvironment(*table);
        table->fontInit();
        Post(JobMessage::FontAnalysisEnds);
    }
    FreeEngine();
}

// Copies the chosen text subtitle stream to "subtitle.srt" in the data folder and points the item at
// it; a failed or refused extraction drops the subtitle. Returns 128 for an empty vector entry.
int TFFmpeg::ExtractSubtitle(TVideoConverter::TVideoData& video)
{
    auto& subtitle = video.VideoEditInfo.SubtitleTrack;
    const QString output = TDataCenter::Instance()->DataDir + QStringLiteral("subtitle.srt");
    int result = -1;
    ConverterCmd::TExtractSubtitleCmd command;
    if (command.BuildCommand({ video.VideoFile->m_FilePath, output, subtitle.Index }) && command.GetArgCount() > 0
        && command.GetArgCount() < MaxArguments) {
        const int count = command.GetArgCount();
        const char* arguments[MaxArguments + 1] = {};
        QByteArray joined;
        if (!readArguments(command, arguments, joined))
            return 128;
        DebugLog::send(QString::fromUtf8(joined));
        if (LoadEngine()) {
            const AVEncoderTable* table = loadedTable();
            if (table->run) {
                SideRun = true;
                Post(JobMessage::SubtitleExtractionBegins);
                result = Stopped ? AVENCODER_RUN_STOPPED : table->run(count, arguments);
                FreeEngine();
                Post(JobMessage::SubtitleExtractionEnds);
                subtitle.FileName = output;
                subtitle.External = true;
            } else {
                FreeEngine();
            }
        }
    }
    if (result != 0)
        subtitle.Enable = false;
    return 0;
}

// Detects the subtitle file's character set and converts the file to UTF-8 in place when it is in
// another set. The file is the job's own copy.
void TFFmpeg::ConvertSubtitleCharset(TVideoConverter::TVideoData& video)
{
    auto& subtitle = video.VideoEditInfo.SubtitleTrack;
    QByteArray charset;
    if (CharsetModules::DetectFileCharset(subtitle.FileName, charset) != CharsetModules::Outcome::Done)
        charset = "utf-8";
    subtitle.CodePage = QString::fromUtf8(charset);
    if (subtitle.CodePage.toLower().contains(u"utf-8"))
        return;

    const QString converted = TDataCenter::Instance()->DataDir + QStringLiteral("subtitle.tmp");
    bool written = false;
    if (CharsetModules::ConvertFile(
            charset.isEmpty() ? QByteArray("ASCII") : charset, "UTF-8", subtitle.FileName, converted, written)
        != CharsetModules::Outcome::Done) {
        subtitle.Enable = false;
        return;
    }
    if (written) {
        subtitle.CodePage = QStringLiteral("UTF-8");
        QFile::remove(subtitle.FileName);
        QFile::copy(converted, subtitle.FileName);
        QFile::remove(converted);
    }
}
