/*
 * Writes a chosen profile into an item's output settings. The plain copy comes first and the
 * quality rule then replaces the copied video bit rate, either by one of the profile's limits or
 * by an estimate from the frame size. The order matters, because the rule reads the codec, size
 * and rate model that the copy has just put into the target.
 */
#include "profiles/ChosenProfile.h"

#include "profiles/BitrateRules.h"
#include "profiles/Profile.h"

#include "foundation/DataCenter.h"
#include "items/MediaFileInfo.h"
#include "items/Target.h"
#include "items/VideoData.h"

#include <QFileInfo>

namespace {

QString wide(const QByteArray& text)
{
    return QString::fromUtf8(text);
}

void SetLevelContainerAndMaximum(const TProfile& profile, TVideoConverter::TTarget& target)
{
    target.VbrQuality = profile.VideoQuality.QualityLevel;
    target.FileFormat = wide(profile.FileFormat);
    target.MaxVideoBitrate = wide(profile.VideoQuality.MaxVideoBitrate);
}

} // namespace

QString TitleFromOutputName(const QString& outputName)
{
    const QString name = QFileInfo(outputName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // A name without a dot must leave here: searching for an empty extension finds position 0 and
    // would cut the whole name away. The extension includes its dot, so ".mp4" alone gives an
    // empty title.
    if (extension.trimmed().isEmpty())
        return name;
    return name.left(name.indexOf(extension));
}

void CopyProfileValues(const TProfile& profile, TVideoConverter::TTarget& target)
{
    target.VideoCodec = wide(profile.VideoCodec.DefaultValue);
    target.AspectRate = wide(profile.VideoAspect.DefaultValue);
    target.Framerate = wide(profile.VideoFrameRate.DefaultValue);
    target.Resolution = wide(profile.VideoResolution.DefaultValue);
    target.BitrateModel = wide(profile.VideoQuality.BitrateModel.DefaultValue);
    target.AudioCodec = wide(profile.AudioCodec.DefaultValue);
    target.Channel = wide(profile.AudioChannel.DefaultValue);
    target.AudioBitrates = wide(profile.AudioQuality.DefaultValue);
    target.SampleRate = wide(profile.AudioSampleRate.DefaultValue);
    target.ArgvAssembler = wide(profile.ArgvAssembler);
    target.VideoBitrate = wide(profile.VideoQuality.DefaultValue);
    target.MaxVideoBitrate = wide(profile.VideoQuality.MaxVideoBitrate);
    target.FileFormat = wide(profile.FileFormat);
}

void ApplyChosenProfile(const TProfile& profile, const QString& outputName, TVideoConverter::TTarget& target)
{
    // `outputName` may refer to the target's own OutputFile, as it does for a new item, so the
    // copy must not write that field before the title is taken from it.
    CopyProfileValues(profile, target);
    if (target.TagName.isEmpty())
        target.TagName = TitleFromOutputName(outputName);
    // Blanks count as no artist, while a title made of blanks is kept.
    if (target.TagArtist.trimmed().isEmpty())
        target.TagArtist = TDataCenter::Instance()->FileDescription;
}

void ApplyQualityBounds(const TProfile& profile, TVideoConverter::TTarget& target, int level)
{
    // The target's level comes from the profile, not from `level`, which only picks the rate
    // below.
    SetLevelContainerAndMaximum(profile, target);
    const TVideoQuality& quality = profile.VideoQuality;
    const QByteArray& rate = level == 0 ? quality.MinVideoBitrate
        : level == 2                    ? quality.MaxVideoBitrate
                                        : quality.DefaultValue;
    target.VideoBitrate = wide(rate);
}

bool ApplyQualityEstimate(
    const TProfile& profile, const TVideoConverter::TVideoData& item, TVideoConverter::TTarget& target)
{
    SetLevelContainerAndMaximum(profile, target);
    // Without a video stream the video bit rate stays as the caller left it, and this counts as
    // success.
    if (!item.VideoFile || item.VideoFile->m_VideoCount == 0)
        return true;
    // The target supplies both codec and size, so they must be set before this call.
    const std::optional<CalBitrateStruct> input = MakeBitrateStruct(item, profile, target, target);
    if (!input)
        return false;
    target.BaseVideoBitrate = QString::number(EstimateVideoBitrate(*input));
    // Reads the level and base written above. A base of 2500 gives 2000 at level 0 and 3100 at
    // level 2; a level outside 0 to 2 leaves the earlier rate.
    if (const auto rate = LevelBitrate(target.BaseVideoBitrate, target.VbrQuality))
        target.VideoBitrate = *rate;
    return true;
}

bool ApplyProfileToNewItem(const TProfile& profile, TVideoConverter::TDataBase& item)
{
    TVideoConverter::TTarget& target = item.Target;
    ApplyChosenProfile(profile, target.OutputFile, target);
    const TVideoQuality& quality = profile.VideoQuality;
    // One missing rate is enough to skip the quality rule; the copied values then stand.
    if (quality.DefaultValue.isEmpty() || quality.MaxVideoBitrate.isEmpty() || quality.MinVideoBitrate.isEmpty())
        return true;
    const auto* video = dynamic_cast<const TVideoConverter::TVideoData*>(&item);
    // The model tested here is the profile's default, fresh from the copy. An item that is no
    // video file takes the bounds.
    if (video && (target.BitrateModel == u"CBR" || quality.BitrateModel.Customizable))
        return ApplyQualityEstimate(profile, *video, target);
    ApplyQualityBounds(profile, target, quality.QualityLevel);
    return true;
}
