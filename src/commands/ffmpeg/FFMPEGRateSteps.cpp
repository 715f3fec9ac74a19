// Frame rate, bit rates, aspect, sample rate, channels and volume steps of the ffmpeg-style command base.
#include "commands/ffmpeg/FFMPEGConverterCmd.h"

#include "commands/ffmpeg/SourceStreams.h"
#include "commands/ffmpeg/VideoGeometry.h"
#include "items/ParseDecimalText.h"
#include "items/TargetText.h"
#include "items/VideoData.h"
#include "platform/DebugLog.h"

namespace ConverterCmd {

namespace {

const QString FilmRateNtsc = QStringLiteral("24000/1001");

// The empty-value check that the profile-number steps begin with.
bool hasValue(const QString& value, const char* field)
{
    if (!value.isEmpty())
        return true;
    DebugLog::sendError(QStringLiteral("dataBase->Target.%1 is empty").arg(QLatin1String(field)));
    return false;
}

// Whether the source's own frame rate is one the encoders cannot keep.
bool sourceRateUnusable(const Video& stream)
{
    if (stream.m_Codec.toLower().contains(u"vp8") || stream.m_FrameRate.isEmpty())
        return true;
    double rate = 0;
    ParseDecimalText(stream.m_FrameRate, rate);
    return rate > 150 || rate <= 0;
}

} // namespace

QString TFFMPEGConverterCmd::OutputAspect(const TVideoConverter::TDataBase& item, const QString& profileAspect)
{
    // The profile's aspect is the shape of its frame; a picture that does not fill the frame is shown at
    // the picture's own shape, so that it keeps the source's proportions.
    const auto* video = dynamic_cast<const TVideoConverter::TVideoData*>(&item);
    const Video* first = video ? SourceStreams::FirstVideo(SourceStreams::Of(item)) : nullptr;
    if (!first)
        return profileAspect;
    // The filter step builds the same geometry and reports what keeps it from being built.
    const std::optional<VideoGeometry> geometry
        = ComputeVideoGeometry(VideoGeometryInputOf(*video, *first), GeometryErrors::Quiet);
    return geometry && !geometry->displayAspect.isEmpty() ? geometry->displayAspect : profileAspect;
}

bool TFFMPEGConverterCmd::AddProfileNumber(
    const QString& value, const char* field, QStringView option, QStringView unit)
{
    if (!hasValue(value, field))
        return false;
    // A word such as "Auto" leaves the choice to the engine.
    if (IsNumeric(value)) {
        AddArg(option.toString());
        AddArg(value + unit.toString());
    }
    return true;
}

bool TFFMPEGConverterCmd::AddFrameRate(TVideoConverter::TDataBase& item)
{
    const QString& rate = item.Target.Framerate;
    if (!hasValue(rate, "Framerate"))
        return false;
    if (IsNumeric(rate)) {
        AddArg(QStringLiteral("-r"));
        if (rate == u"23.97")
            AddArg(FilmRateNtsc);
        else if (rate == u"29.97")
            AddArg(QStringLiteral("30000/1001"));
        else
            AddArg(rate);
        return true;
    }
    // A profile rate that is no number keeps the source rate where the engine can.
    if (dynamic_cast<TVideoConverter::TVideoData*>(&item)) {
        const Video* first = SourceStreams::FirstVideo(SourceStreams::Of(item));
        if (!first)
            return true;
        DebugLog::send(QStringLiteral("sourc FPS:") + first->m_FrameRate);
        if (sourceRateUnusable(*first)) {
            AddArg(QStringLiteral("-r"));
            AddArg(FilmRateNtsc);
        }
    } else if (item.GetType() == u"Image") {
        AddArg(QStringLiteral("-r"));
        AddArg(FilmRateNtsc);
    }
    return true;
}

bool TFFMPEGConverterCmd::AddVideoBitrate(TVideoConverter::TDataBase& item)
{
    return AddProfileNumber(item.Target.VideoBitrate, "VideoBitrate", u"-b:v", u"K");
}

bool TFFMPEGConverterCmd::AddAspect(TVideoConverter::TDataBase& item)
{
    const QString& aspect = item.Target.AspectRate;
    if (!hasValue(aspect, "AspectRate"))
        return false;
    DebugLog::send(aspect);
    if (const std::optional<QString> value = TargetText::AspectValue(aspect)) {
        AddArg(QStringLiteral("-aspect"));
        AddArg(OutputAspect(item, *value));
        return true;
    }
    // Xvid output of a DivX 5 AVI keeps the source's display aspect, which the encoder would lose.
    if (!dynamic_cast<TVideoConverter::TVideoData*>(&item))
        return true;
    const MediaFileInfo* source = SourceStreams::Of(item);
    if (!source || !source->m_Format.toLower().contains(u"avi"))
        return true;
    if (!item.Target.VideoCodec.toLower().contains(u"xvid"))
        return true;
    if (!SourceStreams::HasVideo(source))
        return false;
    const Video& first = *SourceStreams::FirstVideo(source);
    if (!first.m_Codec.toLower().contains(u"dx50"))
        return true;
    QString sourceAspect = first.m_AspectRatio;
    if (sourceAspect.isEmpty())
        sourceAspect = QStringLiteral("16:9");
    else if (sourceAspect.contains(u'.') && sourceAspect.contains(u':'))
        sourceAspect = sourceAspect.left(sourceAspect.indexOf(u':'));
    AddArg(QStringLiteral("-aspect"));
    AddArg(sourceAspect);
    return true;
}

bool TFFMPEGConverterCmd::AddSampleRate(TVideoConverter::TDataBase& item)
{
    return AddProfileNumber(item.Target.SampleRate, "SampleRate", u"-ar", u"");
}

bool TFFMPEGConverterCmd::AddAudioBitrate(TVideoConverter::TDataBase& item)
{
    return AddProfileNumber(item.Target.AudioBitrates, "AudioBitrates", u"-b:a", u"K");
}

bool TFFMPEGConverterCmd::AddChannels(TVideoConverter::TDataBase& item)
{
    return AddProfileNumber(item.Target.Channel, "Channel", u"-ac", u"");
}

bool TFFMPEGConverterCmd::AddAudioFilter(TVideoConverter::TDataBase& item)
{
    const auto* source = dynamic_cast<const TVideoConverter::TSourceData*>(&item);
    if (!source)
        return true;
    const auto& volume = source->VideoEditInfo.Volume;
    if (volume.Enable && volume.Value > 0) {
        AddArg(QStringLiteral("-af"));
        AddArg(QStringLiteral("volume=%1").arg(volume.Value));
    }
    return true;
}

} // namespace ConverterCmd
