// The subtitle work of a conversion: the copy of an external file, the extraction of a text stream, the
// character set and the font set-up, all in the job's work folder.
#include "jobs/FFmpeg.h"

#include "AVEncoder/AVEncoderApi.h"
#include "commands/ffmpeg/ExtractSubtitleCmd.h"
#include "items/CharsetName.h"
#include "items/VideoData.h"
#include "jobs/CharsetModules.h"
#include "jobs/EngineVector.h"
#include "jobs/Utf8SubtitleCopy.h"
#include "platform/DebugLog.h"
#include "readers/SubtitleFileCheck.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray readAll(const QString& path, bool& read)
{
    QFile file(path);
    read = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = read ? file.readAll() : QByteArray();
    read = read && file.error() == QFileDevice::NoError;
    return bytes;
}

bool refused(const QString& file, const SubtitleFileCheck::ReadingSet& set)
{
    return SubtitleFileCheck::Refused(SubtitleFileCheck::Check(file, set));
}

int refusal(const QString& chosen)
{
    DebugLog::sendError(QStringLiteral("The subtitle file %1 is refused").arg(chosen));
    return JobResult::Failed;
}

} // namespace

int TFFmpeg::PrepareSubtitles(TVideoConverter::TVideoData& video)
{
    auto& subtitle = video.VideoEditInfo.SubtitleTrack;
    const MediaFileInfo& source = *video.VideoFile;
    bool convert = false;
    bool extract = false;
    const bool chosenFile = subtitle.Enable && subtitle.External;
    const QString chosen = subtitle.FileName;
    if (chosenFile) {
        // Its shape now, before anything reads it whole; its letters once its set is known.
        if (refused(chosen, std::nullopt))
            return refusal(chosen);
        // The engine reads a copy, so that the user's file is never changed by the conversion below.
        const QString suffix = QFileInfo(subtitle.FileName).suffix();
        bool read = false;
        const QByteArray text = readAll(subtitle.FileName, read);
        const QString copy = read
            ? Work.WriteNew(QStringLiteral("subtitle") + (suffix.isEmpty() ? QString() : u'.' + suffix), text)
            : QString();
        // Without its subtitle the output would not be what the user asked for.
        if (copy.isEmpty()) {
            DebugLog::sendError(QStringLiteral("Cannot copy the subtitle file %1").arg(subtitle.FileName));
            return JobResult::Failed;
        }
        subtitle.FileName = copy;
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
    if (extract && ExtractSubtitle(video) == JobResult::EmptyArgument)
        return JobResult::EmptyArgument;
    if (convert && subtitle.Enable)
        ConvertSubtitleCharset(video);
    // The copy as the engine is told to read it.
    if (chosenFile && subtitle.Enable && refused(subtitle.FileName, subtitle.CodePage.toUtf8()))
        return refusal(chosen);
    return JobResult::Success;
}

void TFFmpeg::SetUpFonts()
{
    if (!LoadEngine())
        return;
    const AVEncoderTable* table = LoadedTable();
    if (table->setEnvironment && table->fontInit) {
        Post(JobMessage::FontAnalysisBegins);
        SetConversionEnvironment(*table);
        table->fontInit();
        Post(JobMessage::FontAnalysisEnds);
    }
    FreeEngine();
}

// Copies the chosen text subtitle stream to "subtitle.srt" in the work folder and points the item at
// it; a failed or refused extraction drops the subtitle. Returns EmptyArgument for an empty vector
// entry, else Success.
int TFFmpeg::ExtractSubtitle(TVideoConverter::TVideoData& video)
{
    auto& subtitle = video.VideoEditInfo.SubtitleTrack;
    const QString output = Work.NewName(QStringLiteral("subtitle.srt"));
    int result = AVENCODER_RUN_NOT_STARTED;
    ConverterCmd::TExtractSubtitleCmd command;
    if (!output.isEmpty() && command.BuildCommand({ video.VideoFile->m_FilePath, output, subtitle.Index })
        && command.GetArgCount() > 0 && command.GetArgCount() < EngineVector::MaxArguments) {
        const int count = command.GetArgCount();
        const char* arguments[EngineVector::MaxArguments + 1] = {};
        QByteArray joined;
        if (!EngineVector::Join(command, arguments, joined))
            return JobResult::EmptyArgument;
        DebugLog::send(QString::fromUtf8(joined));
        if (LoadEngine()) {
            const AVEncoderTable* table = LoadedTable();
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
    if (result != AVENCODER_RUN_OK)
        subtitle.Enable = false;
    return JobResult::Success;
}

// Brings the subtitle file, the job's own copy, into UTF-8: valid UTF-8 stays as it is, UTF-8 with stray
// bytes gets a copy that shows them as replacement marks; other text is converted from the set the
// detection names into a new file in the work folder.
void TFFmpeg::ConvertSubtitleCharset(TVideoConverter::TVideoData& video)
{
    auto& subtitle = video.VideoEditInfo.SubtitleTrack;
    QByteArray charset;
    if (CharsetModules::DetectFileCharset(subtitle.FileName, charset) != CharsetModules::Outcome::Done)
        charset = "utf-8";
    subtitle.CodePage = QString::fromUtf8(charset);
    if (NamesUtf8(subtitle.CodePage)) {
        const QString readable = Utf8SubtitleCopy::ForEngine(Work, subtitle.FileName);
        // As a conversion that fails: the subtitle is dropped.
        if (readable.isEmpty())
            subtitle.Enable = false;
        else
            subtitle.FileName = readable;
        return;
    }

    const QFileInfo info(subtitle.FileName);
    const QString converted = Work.NewName(info.completeBaseName() + QStringLiteral("-utf8")
        + (info.suffix().isEmpty() ? QString() : u'.' + info.suffix()));
    bool written = false;
    if (converted.isEmpty()
        || CharsetModules::ConvertFile(
               charset.isEmpty() ? QByteArray("ASCII") : charset, "UTF-8", subtitle.FileName, converted, written)
            != CharsetModules::Outcome::Done) {
        subtitle.Enable = false;
        return;
    }
    if (written) {
        subtitle.CodePage = QStringLiteral("UTF-8");
        subtitle.FileName = converted;
    }
}
