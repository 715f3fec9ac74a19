// Input, trim, stream selection, tags, threads and output steps of the ffmpeg-style command base.
#include "commands/ffmpeg/FFMPEGConverterCmd.h"

#include "commands/ffmpeg/SourceStreams.h"
#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace ConverterCmd {

namespace {

// The engine would read a leading "-" as an option, and a NUL would end the name early.
bool outputPathReadable(const QString& path)
{
    if (path.startsWith(u'-') || path.contains(QChar(u'\0'))) {
        DebugLog::sendError(QStringLiteral("Output File path is invalid!! ") + path);
        return false;
    }
    return true;
}

// Whether the file system of the existing `folder` can hold a file named `fileName`.
bool fileNameFits(const QString& folder, const QString& fileName)
{
    long limit = pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    if (QFile::encodeName(fileName).size() <= limit)
        return true;
    DebugLog::sendError(QStringLiteral("Output file name is longer than the file system allows: ") + fileName);
    return false;
}

bool outputPathTaken(const QString& path)
{
    const QFileInfo info(path);
    // A dangling link counts as taken: writing through it would land somewhere else.
    return info.exists() || info.isSymLink();
}

} // namespace

bool TFFMPEGConverterCmd::AddInput(TVideoConverter::TDataBase& item)
{
    auto* video = AsVideoData(item);
    if (!video)
        return false;
    const MediaFileInfo* source = video->VideoFile.get();
    if (!source) {
        DebugLog::sendError(QStringLiteral("video->VideoFile is null"));
        return false;
    }
    const auto& edit = video->VideoEditInfo;

    // Some MPEG-2 files carry only the tag, and the engine would not pick a decoder by itself.
    const Video* chosen = SourceStreams::VideoAt(source, edit.VideoIndex);
    if (chosen && chosen->m_Codec.isEmpty() && chosen->m_CodecTag.toLower() == u"mp2v") {
        AddArg(QStringLiteral("-c:v"));
        AddArg(QStringLiteral("mpeg2video"));
    }
    AddArg(QStringLiteral("-i"));
    AddArg(source->m_FilePath);

    const Video* first = SourceStreams::FirstVideo(source);
    if (first && first->m_Codec.toLower().contains(u"2vuy")) {
        AddArg(QStringLiteral("-pix_fmt"));
        AddArg(QStringLiteral("yuv420p"));
    }
    // Chapters of the whole file would point past the end of a trimmed output.
    if (edit.Trim.Enable) {
        AddArg(QStringLiteral("-map_chapters"));
        AddArg(QStringLiteral("-1"));
    }
    return true;
}

bool TFFMPEGConverterCmd::AddExternalAudioInput(TVideoConverter::TDataBase& item)
{
    const auto* source = dynamic_cast<const TVideoConverter::TSourceData*>(&item);
    if (!source)
        return true;
    const auto& audio = source->VideoEditInfo.AudioTrack;
    if (audio.Enable && audio.External && QFileInfo::exists(audio.FileName)) {
        AddArg(QStringLiteral("-i"));
        AddArg(audio.FileName);
        m_ExternalAudioAdded = true;
    }
    return true;
}

bool TFFMPEGConverterCmd::AddTrim(TVideoConverter::TDataBase& item)
{
    auto* video = AsVideoData(item);
    if (!video)
        return false;
    const auto& trim = video->VideoEditInfo.Trim;
    if (!trim.Enable)
        return true;
    const auto start = static_cast<quint32>(trim.Start);
    const auto end = static_cast<quint32>(trim.End);
    if (end <= start) {
        DebugLog::sendError(QStringLiteral("video->VideoEditInfo.Trim.End <= video->VideoEditInfo.Trim.Start"));
        return false;
    }
    AddArg(QStringLiteral("-ss"));
    AddArg(QString::number(start));
    AddArg(QStringLiteral("-t"));
    AddArg(QString::number(end - start));
    return true;
}

bool TFFMPEGConverterCmd::AddInfo(TVideoConverter::TDataBase& item)
{
    const auto& target = item.Target;
    const std::pair<const char16_t*, const QString*> tags[] = {
        { u"title=", &target.TagName },
        { u"artist=", &target.TagArtist },
        { u"genre=", &target.TagGenre },
    };
    for (const auto& [prefix, value] : tags) {
        if (value->isEmpty())
            continue;
        AddArg(QStringLiteral("-metadata"));
        AddArg(QString::fromUtf16(prefix) + *value);
    }
    return true;
}

bool TFFMPEGConverterCmd::AddThreads(TVideoConverter::TDataBase& item)
{
    const auto& global = item.Global;
    // One thread, eight or more, or "all" leave the count to the engine.
    if (global.ThreadNum >= 2 && global.ThreadNum <= 7 && global.ThreadNum != global.ThreadChoices) {
        AddArg(QStringLiteral("-threads"));
        AddArg(QString::number(global.ThreadNum));
    }
    return true;
}

bool TFFMPEGConverterCmd::AddOutputFormat(TVideoConverter::TDataBase&)
{
    return true;
}

bool TFFMPEGConverterCmd::AddExtraOptions(TVideoConverter::TDataBase&)
{
    return true;
}

bool TFFMPEGConverterCmd::AddVideoTrack(TVideoConverter::TDataBase& item)
{
    auto* video = AsVideoData(item);
    if (!video)
        return false;
    if (!SourceStreams::HasVideo(video->VideoFile.get())) {
        AddArg(QStringLiteral("-vn"));
        return true;
    }
    const auto& edit = video->VideoEditInfo;
    if (m_FilterLabel == u"[video]") {
        AddArg(QStringLiteral("-map"));
        AddArg(m_FilterLabel);
    } else if (edit.VideoID >= 0) {
        AddArg(QStringLiteral("-map"));
        AddArg(QStringLiteral("0:%1").arg(edit.VideoID));
    } else if (edit.VideoIndex >= 0) {
        AddArg(QStringLiteral("-map"));
        AddArg(QStringLiteral("0:v:%1").arg(edit.VideoIndex));
    }
    return true;
}

bool TFFMPEGConverterCmd::AddAudioTrack(TVideoConverter::TDataBase& item)
{
    auto* video = AsVideoData(item);
    if (!video)
        return false;
    const MediaFileInfo* source = video->VideoFile.get();
    const auto& audio = video->VideoEditInfo.AudioTrack;
    if (!audio.Enable || !source || source->m_AudioCount == 0) {
        AddArg(QStringLiteral("-an"));
        return true;
    }
    AddArg(QStringLiteral("-map"));
    // The second input exists only when this build added it; otherwise the source's own stream is taken.
    if (audio.External && m_ExternalAudioAdded) {
        AddArg(QStringLiteral("1:a:0"));
        return true;
    }
    const Audio* stream = SourceStreams::AudioAt(source, audio.Index);
    const QString format = source->m_Format.toLower();
    // These containers renumber their stream ids, so the stream is chosen by its position there.
    const bool byPosition = format.contains(u"matroska") || format.contains(u"mpeg-ps") || format.contains(u"webm");
    if (!stream || stream->m_ID < 0 || byPosition)
        AddArg(QStringLiteral("0:a:%1").arg(audio.Index));
    else
        AddArg(QStringLiteral("0:#%1").arg(stream->m_ID));
    return true;
}

bool TFFMPEGConverterCmd::AddSubtitles(TVideoConverter::TDataBase&)
{
    // Subtitle streams never reach the output; subtitles are burnt into the picture by the filter graph.
    AddArg(QStringLiteral("-sn"));
    return true;
}

bool TFFMPEGConverterCmd::AddOutput(TVideoConverter::TDataBase& item)
{
    QString& outputFile = item.Target.OutputFile;
    if (outputFile.isEmpty()) {
        DebugLog::sendError(QStringLiteral("dataBase->Target.OutputFile is empty"));
        return false;
    }
    if (!outputPathReadable(outputFile))
        return false;
    const qsizetype nameStart = outputFile.lastIndexOf(u'/') + 1;
    const QString folder = outputFile.left(nameStart);
    const QString fileName = outputFile.mid(nameStart);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? fileName.mid(dot) : QString();
    if (folder.isEmpty() || fileName.isEmpty() || extension.isEmpty()) {
        DebugLog::sendError(QStringLiteral("Output File path is invalid!! ") + outputFile);
        return false;
    }
    // Cut at the first occurrence of the extension text, as stored names have always been derived.
    const QString baseName = fileName.left(fileName.indexOf(extension));

    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        DebugLog::sendError(folder + QStringLiteral(" is not exists!"));
        return false;
    }
    for (int n = 1; outputPathTaken(outputFile); ++n)
        outputFile = folder + baseName + QStringLiteral("_%1").arg(n) + extension;
    if (!fileNameFits(folder, outputFile.mid(nameStart)))
        return false;
    AddArg(outputFile);
    return true;
}

} // namespace ConverterCmd
