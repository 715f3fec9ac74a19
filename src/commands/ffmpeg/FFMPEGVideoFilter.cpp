// The video filter graph of the ffmpeg-style command base: deinterlace, crop, scale into the target frame,
// bars, burnt-in subtitles and new timestamps, as one graph whose output is "[video]".
#include "commands/ffmpeg/FFMPEGConverterCmd.h"

#include "commands/ffmpeg/FontFamily.h"
#include "commands/ffmpeg/SourceStreams.h"
#include "commands/ffmpeg/VideoGeometry.h"
#include "platform/DebugLog.h"

#include <QFileInfo>

namespace ConverterCmd {

namespace {

const QString VideoLabel = QStringLiteral("[video]");
const QString FirstChainLabel = QStringLiteral("[VA]");
const QString SubtitleLabel = QStringLiteral("[vs]");
const QString TimestampLabel = QStringLiteral("[VDAPD]");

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

// The subtitle file's name as the filter reads it: the engine takes "name:" before a colon as a protocol,
// so a name holding one is given as a path in the engine's current folder.
QString subtitleFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.contains(u':') ? QStringLiteral("./") + name : name;
}

// The chosen subtitle font: the renderer loads the fonts of the font file's folder and styles the text
// with the file's family. Nothing when no font file is chosen or it is no readable font, so the renderer
// keeps its default.
QString chosenFontOptions(const QString& fontFile)
{
    const QString family = fontFile.isEmpty() ? QString() : FontFamilyOfFile(fontFile);
    if (family.isEmpty())
        return QString();
    QString folder = QFileInfo(fontFile).path();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return QStringLiteral(":fontsdir=") + filterOptionValue(folder) + QStringLiteral(":force_style=")
        + filterOptionValue(QStringLiteral("FontName=") + family);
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
            label = FirstChainLabel;
        }
    };

    if (edit.VideoID >= 0)
        label = QStringLiteral("[0:%1]").arg(edit.VideoID);
    else if (edit.VideoIndex >= 0)
        label = QStringLiteral("[0:v:%1]").arg(edit.VideoIndex);

    if (global.UseDeinterlace) {
        graph = label + (global.UseSafeMode ? QStringLiteral("pp") : QStringLiteral("yadif=0"));
        label = FirstChainLabel;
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

    const std::optional<VideoGeometry> geometry = ComputeVideoGeometry(VideoGeometryInputOf(*video, first));
    if (!geometry)
        return false;

    if (geometry->scaled)
        chain(QStringLiteral("scale=%1:%2").arg(geometry->scaleWidth).arg(geometry->scaleHeight));
    if (edit.AutoExpand)
        chain(QStringLiteral("pad=%1:%2:(ow-iw)/2:(oh-ih)/2").arg(geometry->frameWidth).arg(geometry->frameHeight));
    if (!graph.isEmpty())
        graph += label;

    const auto& subtitle = edit.SubtitleTrack;
    if (subtitle.Enable) {
        const int width = edit.AutoExpand ? geometry->frameWidth : geometry->scaleWidth;
        const int height = edit.AutoExpand ? geometry->frameHeight : geometry->scaleHeight;
        QString subtitles;
        if (subtitle.External) {
            subtitles = label
                + QStringLiteral("scale=%1:%2,subtitles=filename=%3")
                      .arg(width)
                      .arg(height)
                      .arg(filterOptionValue(subtitleFileName(subtitle.FileName)));
            if (subtitle.CodePage.toLower() != u"utf-8")
                subtitles += QStringLiteral(":charenc=") + filterOptionValue(subtitle.CodePage);
            subtitles += chosenFontOptions(subtitle.FontFile);
        } else {
            // A picture-subtitle stream: scaled to the picture, its colour removed, laid over the bottom centre.
            subtitles = QStringLiteral(
                "[0:s:%1]scale=%2:%3,lut=u=128:v=128[sub];%4[sub]overlay=main_w/2-overlay_w/2:main_h-overlay_h")
                            .arg(subtitle.Index)
                            .arg(width)
                            .arg(height)
                            .arg(label);
        }
        subtitles += SubtitleLabel;
        graph = graph.isEmpty() ? subtitles : graph + u';' + subtitles;
        label = SubtitleLabel;
    }
    if (global.UseSafeMode) {
        const QString timestamps = label + QStringLiteral("setpts=N/(FRAME_RATE*TB)") + TimestampLabel;
        graph = graph.isEmpty() ? timestamps : graph + u';' + timestamps;
        label = TimestampLabel;
    }
    if (!graph.isEmpty()) {
        graph.replace(label, VideoLabel);
        label = VideoLabel;
        AddArg(QStringLiteral("-filter_complex"));
        AddArg(graph);
    }
    return true;
}

} // namespace ConverterCmd
