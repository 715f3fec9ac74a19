/*
 * Composes a tile's summary line from the default values of a profile. A real video codec leads to
 * the codec and resolution form; a missing or keep-origin one falls through to the audio form,
 * which needs both an audio codec and a sample rate. Keep-origin values are replaced by translated
 * words, others are shown as stored.
 */
#include "ui/chooser/ProfileSummary.h"

#include "foundation/Language.h"
#include "items/TargetText.h"
#include "profiles/Profile.h"

namespace {

QString summaryText(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QString::fromLatin1(key), QString::fromLatin1(english));
}

bool isKeepOrigin(const QByteArray& value)
{
    return TargetText::IsKeepOrigin(QString::fromLatin1(value));
}

QString audioCodecText(const QByteArray& codec)
{
    return isKeepOrigin(codec) ? summaryText("PROFILE_ITEM_ORIGINAL_AUDIO", "original audio")
                               : QString::fromLocal8Bit(codec);
}

QString keepOriginOr(const QByteArray& value)
{
    return isKeepOrigin(value) ? summaryText("PROFILE_ITEM_KEEP_ORIGIN", "keep origin") : QString::fromLocal8Bit(value);
}
} // namespace

QString ProfileSummaryLine(const TProfile& profile)
{
    const QByteArray& videoCodec = profile.VideoCodec.DefaultValue;
    const QByteArray& audioCodec = profile.AudioCodec.DefaultValue;
    const QString codec = summaryText("CUSTOMBAR_CODEC", "Codec :");
    if (!videoCodec.isEmpty() && !isKeepOrigin(videoCodec)) {
        QString line = codec + QLatin1Char(' ') + QString::fromLocal8Bit(videoCodec);
        // A codec of blanks counts as none and drops the " + " part. With h264, aac and 640x480
        // the English line reads "Codec : h264 + aac, Resolution : 640x480".
        if (!audioCodec.trimmed().isEmpty())
            line += QStringLiteral(" + ") + audioCodecText(audioCodec);
        return line + QStringLiteral(", ") + summaryText("PROFILE_ITEM_ORIGINAL_RESOLUTION", "Resolution :")
            + QLatin1Char(' ') + keepOriginOr(profile.VideoResolution.DefaultValue);
    }
    const QByteArray& sampleRate = profile.AudioSampleRate.DefaultValue;
    // An empty result also tells the tile to show no quality slider, so a partial line must not be
    // returned here.
    if (audioCodec.isEmpty() || sampleRate.isEmpty())
        return QString();
    QString line = codec;
    if (!audioCodec.trimmed().isEmpty())
        line += audioCodecText(audioCodec);
    return line + QStringLiteral(" , ") + summaryText("PROFILE_ITEM_ORIGINAL_SAMPLE_RATE", "Sample Rate :")
        + keepOriginOr(sampleRate);
}
