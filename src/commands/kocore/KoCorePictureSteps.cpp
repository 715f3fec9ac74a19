// Picture and sound steps of the koCore command base: the "-vf" chain, frame rate, aspect, audio filter,
// sample rate, channels and tags.
#include "commands/kocore/KoCoreHDConverterCmd.h"

#include "commands/base/CmdFunctions.h"
#include "items/TargetText.h"
#include "items/TitleData.h"
#include "platform/DebugLog.h"

namespace ConverterCmd {

namespace {

// Two integers whose meaning depends on the use: width and height of a frame, or the two sides of
// an aspect. A default Pair is 0:0, and negative values are allowed because the scale filter gives
// them a meaning of its own.
struct Pair {
    int first = 0;
    int second = 0;
};

// A size or aspect pair whose numbers do not read ends the build, with a log line naming the text.
bool notAPair(const QString& text)
{
    DebugLog::sendError(QStringLiteral("'%1' is not a valid integer pair").arg(text));
    return false;
}

// Integer division drops the remainder, so the result never exceeds a positive input: 1082 becomes
// 1080, 480 stays 480 and 3 becomes 0.
int downToMultipleOf4(int value)
{
    return value / 4 * 4;
}

// Turns the two shortened NTSC rates into exact fractions. 24000/1001 is about 23.976, and using
// 23.97 instead would be off by some 43 frames, nearly two seconds, over a two-hour film. The
// match is on the exact text, so "25" and also "23.976" pass through unchanged.
QString frameRateValue(const QString& framerate)
{
    if (framerate == u"23.97")
        return QStringLiteral("24000/1001");
    if (framerate == u"29.97")
        return QStringLiteral("30000/1001");
    return framerate;
}

// Shared by GetFixPtsOption and AddFrameRate, which both log it for an empty rate but go on
// differently: the first still returns a filter, the second ends the build.
const QString FramerateEmpty = QStringLiteral("sourceData->Target.Framerate is empty");

} // namespace

// Builds the whole "-vf" value in the order the filters run: deinterlace or noise, crop, scale,
// expand, harddup and the timestamp filter. The aspect is settled before the scale because a fixed
// target frame needs it to decide which side limits the picture. Nothing is appended to the vector
// until all checks have passed.
bool TKoCoreHDConverterCmd::AddVideoFilter(TVideoConverter::TDataBase& item)
{
    const auto* source = dynamic_cast<const TVideoConverter::TSourceData*>(&item);
    if (!source)
        return false;
    // May be null for an item that is not a title. That ends the build only where the aspect or
    // the frame size has to come from the source.
    const auto* title = dynamic_cast<const TVideoConverter::TTitleData*>(&item);
    // The first video stream, or null when the title has no details or no video. The count is
    // tested before the element is touched.
    const Video* sourceVideo
        = title && title->Title && title->Title->m_VideoCount ? &title->Title->m_Video[0] : nullptr;
    const auto& edit = source->VideoEditInfo;
    const auto& crop = edit.Crop;
    const auto& target = item.Target;

    // One of the two filters always opens the chain, so each later piece can bring its own leading
    // comma.
    QString chain = item.Global.UseDeinterlace ? QStringLiteral("yadif=0") : QStringLiteral("noise");
    // Crop runs before scale, so its size and offsets are in pixels of the source picture.
    if (crop.Enable)
        chain += QStringLiteral(",crop=%1:%2:%3:%4").arg(crop.Width).arg(crop.Height).arg(crop.Left).arg(crop.Top);

    // Stays 16:9 when the target's aspect text neither keeps the source nor is a pair.
    Pair aspect { 16, 9 };
    const TargetText::SizeText aspectText = TargetText::ReadSize(target.AspectRate);
    if (aspectText.keepsSource()) {
        if (!title)
            return false;
        // A title without a video stream leaves this text empty, and the reader below decides
        // whether it gives an aspect.
        const QString display = sourceVideo ? sourceVideo->m_AspectRatio : QString();
        const auto proportions = TargetText::ReadWholeProportions(display);
        if (!proportions)
            return notAPair(display);
        aspect = { proportions->num, proportions->den };
    } else if (aspectText.kind == TargetText::SizeText::Kind::Pair) {
        // Both numbers must have been read before the optionals are dereferenced below.
        if (!aspectText.complete())
            return notAPair(target.AspectRate);
        aspect = { *aspectText.width, *aspectText.height };
    }

    // In the scale filter, -2 means that this side is computed from the other one and the display
    // aspect. 720:-2 is what remains when the source size is kept and no crop is set.
    Pair scale { 720, -2 };
    Pair box;
    const TargetText::SizeText frame = TargetText::ReadSize(target.Resolution);
    if (frame.keepsSource()) {
        // Scaling to the crop's own size keeps the cropped picture at its pixel size.
        if (crop.Enable)
            scale = { crop.Width, crop.Height };
        if (!title)
            return false;
        // The box is the frame that AutoExpand pads to, here the full source frame. It stays 0:0
        // for a title without video.
        if (sourceVideo)
            box = { sourceVideo->m_Width, sourceVideo->m_Height };
    } else {
        if (frame.kind != TargetText::SizeText::Kind::Pair)
            return false;
        if (!frame.complete())
            return notAPair(target.Resolution);
        box = { downToMultipleOf4(*frame.width), downToMultipleOf4(*frame.height) };
        // The cropped picture has its own shape, so its width and height replace the aspect chosen
        // above.
        if (crop.Enable)
            aspect = { crop.Width, crop.Height };
        // The division below needs a nonzero first side, and a zero second side would give a
        // picture of no height. A crop with an empty side is stopped here too.
        if (aspect.first == 0 || aspect.second == 0) {
            DebugLog::sendError(QStringLiteral("aspect %1:%2 has a zero side").arg(aspect.first).arg(aspect.second));
            return false;
        }
        // Wide enough products for any frame and aspect the texts can hold.
        const qint64 height = qint64(box.first) * aspect.second / aspect.first / 4 * 4;
        // Fits the picture into the box by its tighter side. For a 640x480 box, 16:9 gives a
        // height of 640 * 9 / 16 = 360, which fits, so the width is fixed: 640:-2. For 720x480 and
        // 4:3 the height would be 540, more than 480, so the height is fixed instead: -2:480.
        scale = height <= box.second ? Pair { box.first, -2 } : Pair { -2, box.second };
    }
    chain += QStringLiteral(",scale=%1:%2").arg(scale.first).arg(scale.second);
    // Pads the scaled picture to the box with black bars. In the 640x480 example, a 360-line
    // picture gets 60 lines above and 60 below.
    if (edit.AutoExpand)
        chain += QStringLiteral(",expand=%1:%2").arg(box.first).arg(box.second);
    chain += u',';

    // A full value can read "noise,scale=640:-2,expand=640:480,harddup,fixpts=30000/1001". harddup
    // makes MEncoder encode duplicate frames instead of skipping them, and it belongs near the end
    // so that later filters do not undo that.
    AddArg("-vf");
    return AddArg(chain + QStringLiteral("harddup,") + GetFixPtsOption(item));
}

// Cannot fail: without a numeric rate it returns the bare filter, so the chain always ends in a
// complete filter name. A numeric rate goes through frameRateValue, as in AddFrameRate, which
// keeps the filter and "-ofps" at the same rate.
QString TKoCoreHDConverterCmd::GetFixPtsOption(TVideoConverter::TDataBase& item)
{
    const QString& framerate = item.Target.Framerate;
    if (framerate.isEmpty()) {
        DebugLog::sendError(FramerateEmpty);
        return QStringLiteral("fixpts");
    }
    if (!TargetText::IsNumber(framerate))
        return QStringLiteral("fixpts");
    return QStringLiteral("fixpts=") + frameRateValue(framerate);
}

// An empty rate ends the build, while a text that is not a number adds no option and lets the
// build go on, which leaves the output rate to the engine. "29.97" gives "-ofps" and "30000/1001".
bool TKoCoreHDConverterCmd::AddFrameRate(TVideoConverter::TDataBase& item)
{
    const QString& framerate = item.Target.Framerate;
    if (framerate.isEmpty()) {
        DebugLog::sendError(FramerateEmpty);
        return false;
    }
    if (!TargetText::IsNumber(framerate))
        return true;
    AddArg("-ofps");
    return AddArg(frameRateValue(framerate));
}

// Tells two kinds of absence apart: no value at all means there is nothing to set and the build
// goes on, whereas an empty value is logged and ends it.
bool TKoCoreHDConverterCmd::AddAspect(TVideoConverter::TDataBase& item)
{
    const std::optional<QString> aspect = TargetText::AspectValue(item.Target.AspectRate);
    if (!aspect)
        return true;
    if (aspect->isEmpty()) {
        DebugLog::sendError(QStringLiteral("sourceData->Target.AspectRate is Empty"));
        return false;
    }
    // Digits alone name no aspect.
    if (!aspect->contains(u':'))
        return true;
    AddArg("-aspect");
    return AddArg(*aspect);
}

// Adds one of two filters. An enabled volume above zero is a fixed gain, read by the engine in
// decibels, so 10 gives "volume=10". A disabled, zero or negative volume falls back to
// "volnorm=1", which evens out the loudness. The cast comes first, so a failing step leaves no
// "-af" without a value.
bool TKoCoreHDConverterCmd::AddAudioFilter(TVideoConverter::TDataBase& item)
{
    const auto* source = dynamic_cast<const TVideoConverter::TSourceData*>(&item);
    if (!source)
        return false;
    const auto& volume = source->VideoEditInfo.Volume;
    AddArg("-af");
    if (volume.Enable && volume.Value > 0)
        return AddArg(QStringLiteral("volume=%1").arg(volume.Value));
    return AddArg("volnorm=1");
}

// Only emptiness is checked; other text goes to the engine as it stands. The check comes before
// the option name, so a failure does not leave "-srate" without its value.
bool TKoCoreHDConverterCmd::AddSampleRate(TVideoConverter::TDataBase& item)
{
    if (item.Target.SampleRate.isEmpty()) {
        DebugLog::sendError(QStringLiteral("sourceData->Target.SampleRate is Empty"));
        return false;
    }
    AddArg("-srate");
    return AddArg(item.Target.SampleRate);
}

// Works like AddSampleRate: an empty text is logged and ends the build before anything is
// appended.
bool TKoCoreHDConverterCmd::AddChannels(TVideoConverter::TDataBase& item)
{
    if (item.Target.Channel.isEmpty()) {
        DebugLog::sendError(QStringLiteral("sourceData->Target.Channel is empty"));
        return false;
    }
    AddArg("-channels");
    return AddArg(item.Target.Channel);
}

// Joins the tags that have text into one "-info" value, in the order name, artist, genre. A name A
// and a genre B with no artist give name="A":genre="B". With no tags at all nothing is appended,
// and the step still succeeds, because tags are optional.
bool TKoCoreHDConverterCmd::AddInfo(TVideoConverter::TDataBase& item)
{
    const auto& target = item.Target;
    const std::pair<const char*, const QString*> tags[] = {
        { "name", &target.TagName },
        { "artist", &target.TagArtist },
        { "genre", &target.TagGenre },
    };
    QByteArray info;
    for (const auto& [key, value] : tags) {
        if (value->isEmpty())
            continue;
        // The colon goes in only once a tag has been written, so skipped tags leave no stray
        // separator at the start or in the middle.
        if (!info.isEmpty())
            info += ':';
        // Quotes and colons are part of the option's own syntax, so each value passes through
        // SanitizeName before it is put between them.
        info += QByteArray(key) + "=\"" + SanitizeName(*value) + '"';
    }
    if (!info.isEmpty()) {
        AddArg("-info");
        // The value is already a byte array, so it goes through AppendArg and not through AddArg,
        // which takes text.
        AppendArg(info);
    }
    return true;
}

} // namespace ConverterCmd
