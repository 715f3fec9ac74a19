// The engine operations that join files through concat lists, and the side runs of slideshow music and
// online-video parts.
#include "jobs/FFmpeg.h"

#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "jobs/CommandBuild.h"
#include "platform/DebugLog.h"

namespace {

// Narrows the job's command to the ffmpeg kind. A null command and one of another kind both give
// null, and the operations below answer that with JobResult::Failed before they touch any file.
ConverterCmd::TFFMPEGConverterCmd* ffmpegCommand(ConverterCmd::TConverterCmd* cmd)
{
    auto* command = dynamic_cast<ConverterCmd::TFFMPEGConverterCmd*>(cmd);
    if (!command)
        DebugLog::sendError(QStringLiteral("GetConverterCmd() == NULL"));
    return command;
}

// Builds with the engine's failure log, which names a build that fails.
bool buildFor(ConverterCmd::TFFMPEGConverterCmd& command, const QString& subject, const std::function<bool()>& build)
{
    // False is the only sign of a failed build; the callers turn it into JobResult::BuildFailed
    // and never start the engine with that vector.
    return CommandBuild::Run(command.GetName(), subject, &ffmpegEngineLog(), build);
}

// A concat list of the files, one "file '<name>'" line each, in UTF-8: the lists are the program's own
// and never go through character-set detection. Names are quoted by the list format's rules, so that an
// apostrophe stays part of the name; a name with a line break could start a line of its own and is
// refused (false).
bool concatList(const QStringList& files, QByteArray& list)
{
    // Lines are appended in the order of the files, which is the order of the join. After a
    // refusal the list keeps the lines written so far, so it must not be used.
    for (const QString& file : files) {
        if (file.contains(u'\n') || file.contains(u'\r')) {
            DebugLog::sendError(QStringLiteral("A file name with a line break cannot be joined: ") + file);
            return false;
        }
        QString quoted = file;
        // Nothing can be escaped inside the quotes, so each apostrophe closes them, adds an
        // escaped one and opens them again: it's.mp4 is written as 'it'\''s.mp4'.
        quoted.replace(u'\'', QStringLiteral("'\\''"));
        list += "file '" + quoted.toUtf8() + "'\n";
    }
    return true;
}

} // namespace

// Joins the output files of the merge's members, so the members must have been converted before.
// Everything that can fail without the engine comes first; RunVector loads the module only for a
// finished list and vector.
int TFFmpeg::MergeItems(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    auto* command = ffmpegCommand(cmd);
    if (!command)
        return JobResult::Failed;
    if (!item)
        return JobResult::Failed;
    DebugLog::send(QStringLiteral("======>") + item->Target.ArgvAssembler);
    auto* merge = dynamic_cast<TVideoConverter::TMergeData*>(item);
    if (!merge)
        return JobResult::Failed;

    QStringList members;
    for (const TVideoConverter::TDataBase* member : merge->MergeList)
        members.append(member->Target.OutputFile);
    QByteArray list;
    if (!concatList(members, list))
        return JobResult::Failed;
    // An empty path is how a failed write shows itself.
    const QString listPath = Work.WriteNew(QStringLiteral("mylist.txt"), list);
    if (listPath.isEmpty())
        return JobResult::Failed;
    // BuildMergeCommand receives only the merge item, so the list's path has to be on it before
    // the build.
    merge->ConcatListFile = listPath;

    if (!buildFor(*command, merge->Target.OutputFile, [&] { return command->BuildMergeCommand(*merge); }))
        return JobResult::BuildFailed;
    EngineStep step;
    // The join counts as a run of its own beside the members' conversions, and it is no side run,
    // so its progress is shown.
    step.counted = true;
    step.echo = true;
    step.output = merge->Target.OutputFile;
    return RunVector(*command, step);
}

// Extracts the audio of one source into an mp3 as a side run. The output of the step stays empty,
// so RunVector claims no user file for it.
int TFFmpeg::ConvertMusic(ConverterCmd::TConverterCmd* cmd, const QString& sourcePath, const QString& mp3Path)
{
    auto* command = ffmpegCommand(cmd);
    if (!command)
        return JobResult::Failed;
    if (sourcePath.isEmpty() || mp3Path.isEmpty())
        return JobResult::Failed;
    if (!buildFor(*command, sourcePath, [&] { return command->BuildAudioExtractCommand(sourcePath, mp3Path); }))
        return JobResult::BuildFailed;
    EngineStep step;
    step.sideRun = true;
    step.echo = true;
    return RunVector(*command, step);
}

int TFFmpeg::ConcatMusic(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item)
{
    auto* command = ffmpegCommand(cmd);
    if (!command)
        return JobResult::Failed;
    auto* slideshow = dynamic_cast<TVideoConverter::TImageData*>(item);
    if (!slideshow)
        return JobResult::Failed;
    QStringList music;
    // The list names the mp3 files, not the music the user chose, so each track's Mp3Path has to
    // be set by now.
    for (const TVideoConverter::TMusicFile& file : slideshow->MusicList)
        music.append(file.Mp3Path);
    QByteArray list;
    if (!concatList(music, list))
        return JobResult::Failed;
    const QString listPath = Work.WriteNew(QStringLiteral("mylist.txt"), list);
    // Only a code is returned, so the joined file's name is passed on through the item. It is set
    // before the checks and stays there when a later step fails; only a success means that the
    // file was written.
    slideshow->MusicFile = Work.NewName(QStringLiteral("music-joined.mp3"));
    if (listPath.isEmpty() || slideshow->MusicFile.isEmpty())
        return JobResult::Failed;
    if (!buildFor(*command, slideshow->MusicFile,
            [&] { return command->BuildConcatCopyCommand(listPath, slideshow->MusicFile); }))
        return JobResult::BuildFailed;
    EngineStep step;
    step.sideRun = true;
    step.echo = true;
    return RunVector(*command, step);
}

// Combines one video and one audio file. With just two inputs the paths go straight into the
// command and no concat list is needed.
int TFFmpeg::MuxStreams(
    ConverterCmd::TConverterCmd* cmd, const QString& videoPath, const QString& audioPath, const QString& outputPath)
{
    auto* command = ffmpegCommand(cmd);
    if (!command)
        return JobResult::Failed;
    if (videoPath.isEmpty() || audioPath.isEmpty() || outputPath.isEmpty())
        return JobResult::Failed;
    if (!buildFor(*command, outputPath, [&] { return command->BuildMuxCommand(videoPath, audioPath, outputPath); }))
        return JobResult::BuildFailed;
    EngineStep step;
    step.sideRun = true;
    return RunVector(*command, step);
}

int TFFmpeg::ConcatParts(ConverterCmd::TConverterCmd* cmd, const QStringList& parts, const QString& outputPath)
{
    auto* command = ffmpegCommand(cmd);
    if (!command)
        return JobResult::Failed;
    // An empty part list is refused here, because concatList would accept it and produce an empty
    // list.
    if (parts.isEmpty() || outputPath.isEmpty())
        return JobResult::Failed;
    QByteArray list;
    if (!concatList(parts, list))
        return JobResult::Failed;
    // The parts are named in a list file, so their number does not lengthen the argument vector,
    // which may hold at most 128 entries.
    const QString listPath = Work.WriteNew(QStringLiteral("filelist.txt"), list);
    if (listPath.isEmpty())
        return JobResult::Failed;
    if (!buildFor(*command, outputPath, [&] { return command->BuildJoinPartsCommand(listPath, outputPath); }))
        return JobResult::BuildFailed;
    // Marked as a side run, the join leaves the progress display alone and does not raise
    // RunCount.
    EngineStep step;
    step.sideRun = true;
    step.echo = true;
    return RunVector(*command, step);
}
