// The video filter graph of the ffmpeg-style command base: deinterlace, crop, scale into the target frame,
// bars, burnt-in subtitles and new timestamps, as one graph whose output is "[video]".
#include "commands/ffmpeg/FFMPEGConverterCmd.h"

#include "commands/ffmpeg/ProfileText.h"
#include "commands/ffmpeg/SourceStreams.h"
#include "common/DataManager/ParseDecimalText.h"
#include "platform/DebugLog.h"

#include <algorithm>

namespace ConverterCmd {

namespace {

const QString VIDEO_LABEL = QStringLiteral("[video]");
const QString FIRST_CHAIN_LABEL = QStringLiteral("[VA]");
const QString SUBTITLE_LABEL = QStringLiteral("[vs]");
const QString TIMESTAMP_LABEL = QStringLiteral("[VDAPD]");

int roundedDownTo4(qint64 value)
{
    return int(value / 4 * 4);
}

int raisedTo4(int value)
{
    return value % 4 == 0 ? value : (value / 4 + 1) * 4;
}

// Backslash-escapes the characters that the parser of one level treats specially, as the engine's own
// escaping does: quote and backslash always, the given characters, and white space at either end.
QString escaped(const QString& text, QStringView specials)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool edgeSpace = c.isSpace() && (i == 0 || i == text.size() - 1);
        if (c == u'\\' || c == u'\'' || specials.contains(c) || edgeSpace)
            result += u'\\';
        result += c;
    }
    return result;
}

// A text placed as one option value of a filter inside the graph: escaped for the option parser (":"
// separates options) and then for the graph parser ("[", "]", "," and ";"), so that no name can end
// the option, the filter or the chain. Plain names pass unchanged.
QString filterOptionValue(const QString& text)
{
    return escaped(escaped(text, u":"), u"[],;");
}

// Source proportions from the stream's aspect text; false when the text cannot be read at all.
bool readProportions(const QString& aspect, double& num, double& den)
{
    num = 16;
    den = 9;
    if (aspect.contains(u':')) {
        const qsizetype colon = aspect.indexOf(u':');
        double n = 0;
        double d = 0;
        ParseDecimalText(aspect.left(colon), n);
        ParseDecimalText(aspect.mid(colon + 1), d);
        if (n != 0 && d != 0) {
            num = n;
            den = d;
        }
        return true;
    }
    if (!IsNumeric(aspect)) {
        DebugLog::sendError(QStringLiteral("can't get video Aspect Ratio"));
        DebugLog::sendError(aspect);
        return false;
    }
    double value = 0;
    if (ParseDecimalText(aspect, value)) {
        num = value;
        den = 1;
    }
    return true;
}

} // namespace

bool TFFMPEGConverterCmd::AddVideoFilter(TVideoConverter::TDataBase& item)
{
    auto* video = AsVideoData(item);
    if (!video)
        return false;
    const auto& edit = video->VideoEditInfo;
    const auto& global = item.Global;
    const MediaFileInfo* source = video->VideoFile.get();

    QString graph;
    QString& label = m_FilterLabel;
    const auto chain = [&](const QString& filter) {
        if (!graph.isEmpty()) {
            graph += u',' + filter;
        } else {
            graph = label + filter;
            label = FIRST_CHAIN_LABEL;
        }
    };

    if (edit.VideoID >= 0)
        label = QStringLiteral("[0:%1]").arg(edit.VideoID);
    else if (edit.VideoIndex >= 0)
        label = QStringLiteral("[0:v:%1]").arg(edit.VideoIndex);

    if (global.UseDeinterlace) {
        graph = label + (global.UseSafeMode ? QStringLiteral("pp") : QStringLiteral("yadif=0"));
        label = FIRST_CHAIN_LABEL;
    }
    if (edit.Crop.Enable) {
        if (edit.Crop.Width <= 0 || edit.Crop.Height <= 0) {
            DebugLog::sendError(QStringLiteral("video->VideoEditInfo.Crop.Width or Height is not above 0"));
            return false;
        }
        chain(QStringLiteral("crop=%1:%2:%3:%4")
                  .arg(edit.Crop.Width)
                  .arg(edit.Crop.Height)
                  .arg(edit.Crop.Left)
                  .arg(edit.Crop.Top));
    }
    if (!SourceStreams::HasVideo(source)) {
        DebugLog::sendError(QStringLiteral("video->VideoFile->m_VideoCount == 0"));
        return false;
    }
    const Video& first = *SourceStreams::FirstVideo(source);

    double num = 16;
    double den = 9;
    if (!readProportions(first.m_AspectRatio, num, den))
        return false;

    const QString resolution = item.Target.Resolution;
    // Any other text is a profile value that keeps the source size; "" counts as fixed.
    const bool fixedSize = IsDigitsAndX(resolution);
    int scaleWidth = 0;
    int scaleHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    if (!fixedSize) {
        scaleWidth = edit.Crop.Enable ? edit.Crop.Width : first.m_Width;
        scaleHeight = edit.Crop.Enable ? edit.Crop.Height : first.m_Height;
        frameWidth = first.m_Width;
        frameHeight = first.m_Height;
    } else {
        const qsizetype x = resolution.indexOf(u'x');
        bool widthRead = false;
        bool heightRead = false;
        if (x >= 0) {
            frameWidth = roundedDownTo4(resolution.left(x).toInt(&widthRead));
            frameHeight = roundedDownTo4(resolution.mid(x + 1).toInt(&heightRead));
        }
        if (!widthRead || !heightRead || frameWidth <= 0 || frameHeight <= 0) {
            DebugLog::sendError(QStringLiteral("can't get target Resolution"));
            return false;
        }
        if (edit.Crop.Enable) {
            num = edit.Crop.Width;
            den = edit.Crop.Height;
        }
        if (num <= 0 || den <= 0) {
            DebugLog::sendError(QStringLiteral("can't get video Aspect Ratio"));
            DebugLog::sendError(first.m_AspectRatio);
            return false;
        }
        scaleWidth = frameWidth;
        scaleHeight = roundedDownTo4(qint64(frameWidth * den / num));
        if (scaleHeight > frameHeight) {
            scaleHeight = frameHeight;
            scaleWidth = std::min(roundedDownTo4(qint64(frameHeight * num / den)), frameWidth);
        }
    }

    if (fixedSize || scaleWidth % 4 != 0 || scaleHeight % 4 != 0) {
        scaleWidth = raisedTo4(scaleWidth);
        scaleHeight = raisedTo4(scaleHeight);
        chain(QStringLiteral("scale=%1:%2").arg(scaleWidth).arg(scaleHeight));
    }
    // The engine refuses a frame smaller than the picture it has to hold, which a source kept at its own
    // size gets once its sides are raised to multiples of 4.
    frameWidth = std::max(frameWidth, scaleWidth);
    frameHeight = std::max(frameHeight, scaleHeight);
    if (edit.AutoExpand)
        chain(QStringLiteral("pad=%1:%2:(ow-iw)/2:(oh-ih)/2").arg(frameWidth).arg(frameHeight));
    if (!graph.isEmpty())
        graph += label;

    const auto& subtitle = edit.SubtitleTrack;
    if (subtitle.Enable) {
        const int width = edit.AutoExpand ? frameWidth : scaleWidth;
        const int height = edit.AutoExpand ? frameHeight : scaleHeight;
        QString subtitles;
        if (subtitle.External) {
            const QString fileName = subtitle.FileName.mid(subtitle.FileName.lastIndexOf(u'/') + 1);
            subtitles = label
                + QStringLiteral("scale=%1:%2,subtitles=filename=%3")
                      .arg(width)
                      .arg(height)
                      .arg(filterOptionValue(fileName));
            if (subtitle.CodePage.toLower() != u"utf-8")
                subtitles += QStringLiteral(":charenc=") + filterOptionValue(subtitle.CodePage);
        } else {
            // A picture-subtitle stream: scaled to the picture, its colour removed, laid over the bottom centre.
            subtitles = QStringLiteral(
                "[0:s:%1]scale=%2:%3,lut=u=128:v=128[sub];%4[sub]overlay=main_w/2-overlay_w/2:main_h-overlay_h")
                            .arg(subtitle.Index)
                            .arg(width)
                            .arg(height)
                            .arg(label);
        }
        subtitles += SUBTITLE_LABEL;
        graph = graph.isEmpty() ? subtitles : graph + u';' + subtitles;
        label = SUBTITLE_LABEL;
    }
    if (global.UseSafeMode) {
        const QString timestamps = label + QStringLiteral("setpts=N/(FRAME_RATE*TB)") + TIMESTAMP_LABEL;
        graph = graph.isEmpty() ? timestamps : graph + u';' + timestamps;
        label = TIMESTAMP_LABEL;
    }
    if (!graph.isEmpty()) {
        graph.replace(label, VIDEO_LABEL);
        label = VIDEO_LABEL;
        AddArg(QStringLiteral("-filter_complex"));
        AddArg(graph);
    }
    return true;
}

} // namespace ConverterCmd
