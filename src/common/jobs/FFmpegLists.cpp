// The engine operations that join files through concat lists, and the side runs of slideshow music and
// online-video parts.
#include "common/jobs/FFmpeg.h"

#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "common/DataManager/ImageData.h"
#include "common/DataManager/MergeData.h"
#include "common/jobs/CharsetModules.h"
#include "foundation/DataCenter.h"
#include "platform/DebugLog.h"

#include <QFile>

namespace {

// Returned by MergeItems alone, so a failed character-set step can be told from 1 (unusable input
// or an unwritten list) and 2 (the command could not be built).
constexpr int ListCharsetFailed = 2048;

// The cast gives null both for a null `cmd` and for a command of another class, so a caller that
// returns on null covers both cases before it writes a list or touches the item.
ConverterCmd::TFFMPEGConverterCmd* ffmpegCommand(ConverterCmd::TConverterCmd* cmd)
{
    auto* command = dynamic_cast<ConverterCmd::TFFMPEGConverterCmd*>(cmd);
    if (!command)
        DebugLog::sendError(QStringLiteral("GetConverterCmd() == NULL"));
    return command;
}

QString dataFile(const char* name)
{
    return TDataCenter::Instance()->DataDir + QString::fromLatin1(name);
}

// Writes a concat list of the files, one "file '<name>'" line each, in UTF-8. Names are quoted by the
// list format's rules, so that an apostrophe stays part of the name; a name with a line break could
// start a line of its own and is refused. False when the list cannot be written.
bool writeConcatList(const QString& listPath, const QStringList& files)
{
    QByteArray list;
    for (const QString& file : files) {
        if (file.contains(u'\n') || file.contains(u'\r')) {
            DebugLog::sendError(QStringLiteral("A file name with a line break cannot be joined: ") + file);
            return false;
        }
        QString quoted = file;
        // The quote is closed, an escaped apostrophe added and the quote opened again: it's.mp4
        // becomes the line file 'it'\''s.mp4'.
        quoted.replace(u'\'', QStringLiteral("'\\''"));
        list += "file '" + quoted.toUtf8() + "'\n";
    }
    // Truncation matters because list names are reused: a shorter list would otherwise keep the
    // tail of a longer one. An empty `files` gives an empty list and still returns true.
    QFile out(listPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(list) != list.size()) {
        DebugLog::sendError(QStringLiteral("Cannot write %1").arg(listPath));
        return false;
    }
    return true;
}

// Brings a merge list that is not in UTF-8 into UTF-8; false when a character-set module fails.
bool listToUtf8(const QString& listPath)
{
    QByteArray charset;
    if (CharsetModules::DetectFileCharset(listPath, charset) != CharsetModules::Outcome::Done)
        return false;
    // An empty result means that no character set was named; the list is then left as it is and
    // counts as usable.
    if (charset.isEmpty() || charset.toLower().contains("utf-8"))
        return true;
    const QString converted = dataFile("mylist.tmp");
    bool written = false;
    if (CharsetModules::ConvertFile(charset, "UTF-8", listPath, converted, written) != CharsetModules::Outcome::Done)
        return false;
    // When nothing was written the original list stays. Otherwise it has to be removed first,
    // since QFile::copy does not overwrite an existing file.
    if (written) {
        QFile::remove(listPath);
        QFile::copy(converted, listPath);
        QFile::remove(converted);
    }
    return true;
}

} // namespace

int TFFmpeg::MergeItems(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    auto* command = ffmpegCommand(cmd);
    if (!command)
        return 1;
    if (!item)
        return 1;
    DebugLog::send(QStringLiteral("======>") + item->Target.ArgvAssembler);
    auto* merge = dynamic_cast<TVideoConverter::TMergeData*>(item);
    if (!merge)
        return 1;

    // ConcatMusic writes to this same path, so the two steps must not overlap.
    const QString listPath = dataFile("mylist.txt");
    QStringList members;
    // The list names the members' output files, not their sources, in MergeList order; they have
    // to exist before the engine runs.
    for (const TVideoConverter::TDataBase* member : merge->MergeList)
        members.append(member->Target.OutputFile);
    if (!writeConcatList(listPath, members)) {
        QFile::remove(listPath);
        return 1;
    }
    if (!listToUtf8(listPath)) {
        QFile::remove(listPath);
        return ListCharsetFailed;
    }
    // The builder is handed only the merge item, so the list path has to be stored there before
    // the build.
    merge->ConcatListFile = listPath;

    // Stays 2 when the command cannot be built. Both outcomes reach the removal below, which must
    // come after RunVector because the engine reads the list during the run.
    int code = 2;
    if (command->BuildMergeCommand(*merge)) {
        EngineStep step;
        step.counted = true;
        step.echo = true;
        code = RunVector(*command, step);
    }
    QFile::remove(listPath);
    return code;
}

// Returns 1 for a wrong command or an empty path, 2 when the vector cannot be built, and otherwise
// the result of the run, which is 0 after a stop too. A caller that needs the MP3 cannot rely on 0
// alone.
int TFFmpeg::ConvertMusic(ConverterCmd::TConverterCmd* cmd, const QString& sourcePath, const QString& mp3Path)
{
    auto* command = ffmpegCommand(cmd);
    if (!command)
        return 1;
    if (sourcePath.isEmpty() || mp3Path.isEmpty())
        return 1;
    if (!command->BuildAudioExtractCommand(sourcePath, mp3Path))
        return 2;
    EngineStep step;
    step.sideRun = true;
    step.echo = true;
    return RunVector(*command, step);
}

int TFFmpeg::ConcatMusic(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    auto* command = ffmpegCommand(cmd);
    if (!command)
        return 1;
    auto* slideshow = dynamic_cast<TVideoConverter::TImageData*>(item);
    if (!slideshow)
        return 1;
    const QString listPath = dataFile("mylist.txt");
    QStringList music;
    // Takes the MP3 paths, not the original music files, so the conversions to MP3 have to come
    // first.
    for (const TVideoConverter::TMusicFile& file : slideshow->MusicList)
        music.append(file.Mp3Path);
    if (!writeConcatList(listPath, music))
        return 1;
    // The suffix is added to the whole output name, so show.mp4 gives show.mp4.mp3 beside the
    // video. The path is kept in the slideshow even when the build or run below fails.
    slideshow->MusicFile = slideshow->Target.OutputFile + QStringLiteral(".mp3");
    if (!command->BuildConcatCopyCommand(listPath, slideshow->MusicFile))
        return 2;
    EngineStep step;
    step.sideRun = true;
    step.echo = true;
    return RunVector(*command, step);
}

// Needs no list, as both inputs go straight into the vector. Unlike the other side runs here, it
// does not echo the vector to standard output.
int TFFmpeg::MuxStreams(
    ConverterCmd::TConverterCmd* cmd, const QString& videoPath, const QString& audioPath, const QString& outputPath)
{
    auto* command = ffmpegCommand(cmd);
    if (!command)
        return 1;
    if (videoPath.isEmpty() || audioPath.isEmpty() || outputPath.isEmpty())
        return 1;
    if (!command->BuildMuxCommand(videoPath, audioPath, outputPath))
        return 2;
    EngineStep step;
    step.sideRun = true;
    return RunVector(*command, step);
}

int TFFmpeg::ConcatParts(ConverterCmd::TConverterCmd* cmd, const QStringList& parts, const QString& outputPath)
{
    auto* command = ffmpegCommand(cmd);
    if (!command)
        return 1;
    if (parts.isEmpty() || outputPath.isEmpty())
        return 1;
    // The list goes beside the output: /videos/a.mp4 gives /videos/.filelist.txt. Without a slash
    // lastIndexOf returns -1, the folder part is empty and the list lands in the current folder.
    const QString listPath = outputPath.left(outputPath.lastIndexOf(u'/') + 1) + QStringLiteral(".filelist.txt");
    // The vector takes only the list's path, so it can be built before the list exists, and a
    // failed build leaves no file to remove.
    if (!command->BuildJoinPartsCommand(listPath, outputPath))
        return 2;
    // Stays 1 when the list cannot be written. The removal below runs in that case too and clears
    // a partly written list.
    int code = 1;
    if (writeConcatList(listPath, parts)) {
        EngineStep step;
        step.sideRun = true;
        step.echo = true;
        code = RunVector(*command, step);
    }
    QFile::remove(listPath);
    return code;
}
