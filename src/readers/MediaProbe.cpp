#include "readers/MediaProbe.h"

#include "AVEncoder/AVEncoderApi.h"
#include "foundation/LanguageNames.h"
#include "items/MediaFileInfo.h"
#include "items/Thumbnails.h"
#include "platform/DebugLog.h"
#include "platform/DllInterface.h"
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Longer than any real recording: a container or stream that claims more is taken as broken.
constexpr uint32_t ImplausibleDuration = 36000;
constexpr int MaxArgCount = 256;

// The engine module's table, loaded into `engine` for the length of one operation; null when the module
// does not load (the box is shown), lacks GetAVEncoder or gives no table.
const AVEncoderTable* loadEngine(TDllInterface& engine)
{
    if (!engine.LoadProgramModule(QStringLiteral("AVEncoder")))
        return nullptr;
    const auto get = ModuleLoader::symbolAs<GetAVEncoderFunction>(engine.Handle(), "GetAVEncoder");
    return get ? get() : nullptr;
}

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

QString languageName(const char* code)
{
    return text(code ? LanguageNameOfCode(code) : nullptr);
}

// Cut toward zero; values outside the target's range (and NaN) end at its nearest bound.
template <typename Integer> Integer whole(double value)
{
    if (!(value > 0) && !(value < 0))
        return 0;
    if (value <= double(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    if (value >= double(std::numeric_limits<Integer>::max()))
        return std::numeric_limits<Integer>::max();
    return Integer(std::trunc(value));
}

bool hasCodec(const AVEncoderStream& stream)
{
    return stream.codecLongName || stream.codecTag;
}

// The result's stream records of one type, in file order; null entries are skipped.
std::vector<const AVEncoderStream*> streamsOf(const AVEncoderProbeResult& result, int32_t type, bool withCodecOnly)
{
    std::vector<const AVEncoderStream*> streams;
    for (uint32_t i = 0; i < result.streamCount && result.streams; ++i) {
        const AVEncoderStream* stream = result.streams[i];
        if (stream && stream->type == type && (!withCodecOnly || hasCodec(*stream)))
            streams.push_back(stream);
    }
    return streams;
}

void readTrack(const AVEncoderStream& stream, Track& track)
{
    track.m_ID = stream.id;
    track.m_Index = stream.index;
    track.m_Codec = text(stream.codecName);
    track.m_CodecTag = text(stream.codecTag);
}

// Fills a new array of `count` records from the first `count` of `streams`; null when count is 0.
template <typename Record, typename Fill>
std::shared_ptr<Record[]> readArray(
    const std::vector<const AVEncoderStream*>& streams, uint32_t count, uint32_t& countField, Fill fill)
{
    countField = count;
    if (count == 0)
        return nullptr;
    std::shared_ptr<Record[]> records(new Record[count]);
    for (uint32_t i = 0; i < count && i < streams.size(); ++i) {
        readTrack(*streams[i], records[i]);
        fill(*streams[i], records[i]);
    }
    return records;
}

// Also gives the first video stream's length in seconds, uncut (0 when unknown or without video).
bool describe(const QString& path, MediaFileInfo& info, double& videoSeconds)
{
    TDllInterface engine;
    const AVEncoderTable* table = loadEngine(engine);
    if (!table || !table->probe || !table->freeProbe)
        return false;

    DebugLog::send(path);
    // Thumbnails come from a run of their own, so the module is given no folder.
    AVEncoderProbeResult* result = table->probe(path.toUtf8().constData(), "");
    if (!result)
        return false;
    info.m_Format = text(result->format);
    info.m_Duration = whole<uint32_t>(result->duration);
    info.m_FilePath = path;
    TMediaProbe::ReadAudio(*result, info);
    TMediaProbe::ReadVideo(*result, info);
    TMediaProbe::ReadSubtitles(*result, info);
    const auto videos = streamsOf(*result, AVENCODER_STREAM_VIDEO, true);
    videoSeconds = videos.empty() ? 0 : videos.front()->duration;
    table->freeProbe(&result);
    return true;
}

bool implausible(uint32_t duration)
{
    return duration == 0 || duration > ImplausibleDuration;
}

void repairDuration(MediaFileInfo& info)
{
    if (implausible(info.m_Duration) && info.m_VideoCount > 0)
        info.m_Duration = whole<uint32_t>(info.m_Video[0].m_Duration);
    if (implausible(info.m_Duration) && info.m_AudioCount > 0)
        info.m_Duration = whole<uint32_t>(info.m_Audio[0].m_Duration);
}

uint32_t thumbnailSeekTime(uint32_t duration)
{
    if (duration < 2)
        return 1;
    if (duration < 5)
        return duration / 2;
    if (duration > 10)
        return 10;
    return duration / 3;
}

// A new, empty file in the folder that this grab alone writes its picture to; empty when none can be made.
QString reserveThumbnailFile(const QString& folder)
{
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("screenshot-XXXXXX.jpg")));
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

TMediaProbe::Grab grabAt(ConverterCmd::TScreenshotParameter& parameter, const QString& folder, uint32_t seekTime)
{
    parameter.OutputImage = reserveThumbnailFile(folder);
    parameter.SeekTime = seekTime;
    TMediaProbe::Grab picture = TMediaProbe::GrabThumbnail(parameter);
    // The grab removes what it loaded; a grab that never got as far leaves the reserved file.
    if (!parameter.OutputImage.isEmpty())
        QFile::remove(parameter.OutputImage);
    return picture;
}

// A clip that ends before the time its length in whole seconds picks (a clip of one second is grabbed at
// one second) has no picture there: it is grabbed at its start at once instead of after a vain grab.
uint32_t thumbnailSeekTime(const MediaFileInfo& info, double videoSeconds)
{
    const uint32_t seekTime = thumbnailSeekTime(info.m_Duration);
    return videoSeconds > 0 && seekTime >= videoSeconds ? 0 : seekTime;
}

void attachThumbnail(MediaFileInfo& info, const QString& thumbnailFolder, double videoSeconds)
{
    if (info.m_VideoCount == 0)
        return;
    const Video& video = info.m_Video[0];
    if (video.m_FrameRate.isEmpty() || thumbnailFolder.isEmpty()) {
        info.m_Thumbnail = QImage();
        return;
    }
    ConverterCmd::TScreenshotParameter parameter;
    parameter.InputFile = info.m_FilePath;
    parameter.CodecFourcc = video.m_Codec.isEmpty() ? video.m_CodecTag : QString();
    parameter.StreamIndex = video.m_Index;
    parameter.StreamId = video.m_ID;
    const uint32_t seekTime = thumbnailSeekTime(info, videoSeconds);
    TMediaProbe::Grab grab = grabAt(parameter, thumbnailFolder, seekTime);
    if (grab.isNull() && seekTime != 0)
        grab = grabAt(parameter, thumbnailFolder, 0);
    info.m_Thumbnail = QImage();
    info.m_ThumbnailJpeg = grab.Jpeg;
}

QString joinedForLog(const ConverterCmd::TCmdBase& command)
{
    QString entry;
    for (const QByteArray& arg : command.GetArgs())
        entry += QString::fromUtf8(arg) + u' ';
    return entry;
}

} // namespace

TMediaProbe::EngineHold::EngineHold()
    : EngineHold(ProgramFolders::modulePath(QStringLiteral("AVEncoder")))
{
}

TMediaProbe::EngineHold::EngineHold(const QString& modulePath)
{
    m_Engine.Load(modulePath);
}

bool TMediaProbe::Probe(const QString& path, MediaFileInfo& info, const QString& thumbnailFolder)
{
    // The description and the thumbnail are two uses of the module.
    const EngineHold engine;
    double videoSeconds = 0;
    if (!describe(path, info, videoSeconds))
        return false;
    repairDuration(info);
    attachThumbnail(info, thumbnailFolder, videoSeconds);
    return true;
}

TMediaProbe::Grab TMediaProbe::GrabThumbnail(const ConverterCmd::TScreenshotParameter& parameter)
{
    ConverterCmd::TScreenshotCmd command;
    if (!command.BuildCommand(parameter))
        return {};
    const int count = command.GetArgCount();
    if (count > MaxArgCount)
        return {};
    std::vector<const char*> argv;
    for (int i = 0; i < count; ++i)
        argv.push_back(command.GetArg(unsigned(i)));
    DebugLog::send(joinedForLog(command));

    {
        TDllInterface engine;
        const AVEncoderTable* table = loadEngine(engine);
        if (!table)
            return {};
        if (table->init && table->run) {
            table->init();
            const int32_t result = table->run(count, argv.data());
            if (table->uninit)
                table->uninit();
            if (result != 0)
                return {};
        }
    }

    QFile output(parameter.OutputImage);
    if (!output.exists())
        return {};
    Grab grab;
    if (output.open(QIODevice::ReadOnly)) {
        grab.Jpeg = output.readAll();
        // Reading leaves room for more (a third more for a thumbnail); every row keeps its bytes.
        grab.Jpeg.squeeze();
        output.close();
    }
    output.remove();
    // Kept only when a row can show it, at whatever shape.
    if (RowThumbnail(grab.Jpeg, QString()).isNull())
        return {};
    return grab;
}

uint32_t TMediaProbe::CountStreams(const AVEncoderProbeResult& result, int32_t type)
{
    return uint32_t(streamsOf(result, type, true).size());
}

void TMediaProbe::ReadAudio(const AVEncoderProbeResult& result, MediaFileInfo& info)
{
    const auto streams = streamsOf(result, AVENCODER_STREAM_AUDIO, true);
    info.m_Audio = readArray<Audio>(streams, CountStreams(result, AVENCODER_STREAM_AUDIO), info.m_AudioCount,
        [](const AVEncoderStream& stream, Audio& audio) {
            audio.m_Duration = whole<int32_t>(stream.duration);
            audio.m_SampleRate = stream.sampleRate;
            audio.m_Language = languageName(stream.language);
            audio.m_Channels = QString::number(stream.channels);
        });
}

void TMediaProbe::ReadVideo(const AVEncoderProbeResult& result, MediaFileInfo& info)
{
    const auto streams = streamsOf(result, AVENCODER_STREAM_VIDEO, true);
    info.m_Video = readArray<Video>(streams, CountStreams(result, AVENCODER_STREAM_VIDEO), info.m_VideoCount,
        [](const AVEncoderStream& stream, Video& video) {
            video.m_Duration = whole<int32_t>(stream.duration);
            video.m_FrameRateValue = stream.frameRate;
            video.m_Width = stream.width;
            video.m_Height = stream.height;
            video.m_FrameRate = text(stream.frameRateText);
            video.m_AspectRatio = text(stream.aspectRatio);
            video.m_Rotation = stream.rotation;
            video.m_PixelFormat = text(stream.pixelFormat);
        });
}

void TMediaProbe::ReadSubtitles(const AVEncoderProbeResult& result, MediaFileInfo& info)
{
    // Every subtitle stream counts, with or without a known codec.
    const auto streams = streamsOf(result, AVENCODER_STREAM_SUBTITLE, false);
    info.m_Subtitle = readArray<Subtitle>(streams, uint32_t(streams.size()), info.m_SubtitleCount,
        [](const AVEncoderStream& stream, Subtitle& subtitle) { subtitle.m_Language = languageName(stream.language); });
}
