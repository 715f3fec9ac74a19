/*
 * Fills the argument vector for the ffmpeg-style engine, with one build for each kind of work.
 * Where a build checks its item or paths, it does so before BeginVector, so a refused call leaves
 * the former vector as it was. After that it appends fixed entries itself or lets runSteps call
 * the virtual option steps, which per-format commands override. The order of the calls is the
 * order of the command line, and the engine ties an option to the next file named, so input
 * options go before their "-i" and the output path goes last.
 */
#include "commands/ffmpeg/FFMPEGConverterCmd.h"

#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/TargetText.h"
#include "items/VideoData.h"
#include "platform/DebugLog.h"

#include <cmath>

namespace ConverterCmd {

namespace {

const char* const HEAD[] = { "Mencoder", "-d", "-hide_banner", "-y" };

// Frames reach the engine as bitmaps through this pipe; the engine stand-in maps the name to its FIFO.
const char* const SLIDESHOW_INPUT[] = { "-f", "image2pipe", "-c", "bmp", "-r", "25", "-i", "\\\\.\\pipe\\morvanek" };

const char* const MUSIC_TO_MP3[] = { "-ar", "44100", "-b:a", "256K", "-ac", "2", "-f", "mp3" };

// Runs the steps in order; the first false ends the build with false.
template <typename Cmd, typename... Steps> bool runSteps(Cmd& cmd, TVideoConverter::TDataBase& item, Steps... steps)
{
    // The fold over && stops at the first false. A pointer to a virtual member still dispatches on
    // the object, so &C::AddTrim runs the override of the actual command.
    return ((cmd.*steps)(item) && ...);
}

} // namespace

bool IsNumeric(const QString& text)
{
    return TargetText::IsNumber(text);
}

TFFMPEGConverterCmd::~TFFMPEGConverterCmd() = default;

bool TFFMPEGConverterCmd::AddArg(const QString& text)
{
    AppendArg(text.toUtf8());
    return true;
}

bool TFFMPEGConverterCmd::AddArgs(const char* const* args, int count)
{
    // An empty table counts as a failure, so a caller whose table may be empty has to test that
    // itself, as AddEncoderGroup does.
    if (!args || count <= 0)
        return false;
    for (int i = 0; i < count; ++i)
        AddArg(QString::fromUtf8(args[i]));
    return true;
}

void TFFMPEGConverterCmd::BeginVector()
{
    ClearArgs();
    m_FilterLabel.clear();
    m_ExternalAudioAdded = false;
    AddArgs(HEAD, int(std::size(HEAD)));
}

// The default argument std::source_location::current() is evaluated where the call stands, so the
// logged file and line are the caller's without it passing anything.
TVideoConverter::TVideoData* TFFMPEGConverterCmd::AsVideoData(
    TVideoConverter::TDataBase& item, std::source_location where)
{
    auto* video = dynamic_cast<TVideoConverter::TVideoData*>(&item);
    if (!video) {
        DebugLog::sendError(
            QStringLiteral("%1:%2 dynamic cast error").arg(QString::fromUtf8(where.file_name())).arg(where.line()));
    }
    return video;
}

bool TFFMPEGConverterCmd::BuildCommand(TVideoConverter::TDataBase& item)
{
    const QString type = item.GetType();
    if (type != u"Video" && type != u"Youtube")
        return false;
    // The type text alone does not prove the class, and the edit settings read below need the real
    // TVideoData.
    auto* video = dynamic_cast<TVideoConverter::TVideoData*>(&item);
    if (!video)
        return false;
    BeginVector();

    using C = TFFMPEGConverterCmd;
    const auto& subtitle = video->VideoEditInfo.SubtitleTrack;
    // A burnt-in subtitle file needs the start and length after the inputs, so that the subtitles keep
    // their timing; otherwise they go first and the engine seeks in the input.
    const bool inputsFirst = subtitle.Enable && subtitle.External;
    const bool inputs = inputsFirst ? runSteps(*this, item, &C::AddInput, &C::AddExternalAudioInput, &C::AddTrim)
                                    : runSteps(*this, item, &C::AddTrim, &C::AddInput, &C::AddExternalAudioInput);
    // These are output options, so they follow the inputs in either order. AddOutput must stay
    // last: an option after the output path would no longer apply to that file.
    return inputs
        && runSteps(*this, item, &C::AddExtraOptions, &C::AddVideoCodec, &C::AddAspect, &C::AddFrameRate,
            &C::AddVideoBitrate, &C::AddAudioCodec, &C::AddSampleRate, &C::AddChannels, &C::AddAudioBitrate,
            &C::AddAudioFilter, &C::AddVideoFilter, &C::AddInfo, &C::AddVideoTrack, &C::AddAudioTrack, &C::AddSubtitles,
            &C::AddOutputFormat, &C::AddThreads, &C::AddOutput);
}

// The streams are copied, not encoded again, so no codec, rate or filter step runs; only AddInfo
// and AddOutput do.
bool TFFMPEGConverterCmd::BuildMergeCommand(TVideoConverter::TDataBase& item)
{
    if (item.GetType() != u"Merge")
        return false;
    auto* merge = dynamic_cast<TVideoConverter::TMergeData*>(&item);
    if (!merge)
        return false;
    BeginVector();
    for (const QString& arg : { QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-i"),
             merge->ConcatListFile, QStringLiteral("-c"), QStringLiteral("copy") })
        AddArg(arg);
    return runSteps(*this, item, &TFFMPEGConverterCmd::AddInfo, &TFFMPEGConverterCmd::AddOutput);
}

bool TFFMPEGConverterCmd::BuildFirstPass(TVideoConverter::TDataBase&)
{
    return false;
}

bool TFFMPEGConverterCmd::BuildSecondPass(TVideoConverter::TDataBase&)
{
    return false;
}

// The target goes in as given, not through AddOutput, so with the "-y" of the head the engine
// overwrites a file that is already there.
bool TFFMPEGConverterCmd::BuildAudioExtractCommand(const QString& sourcePath, const QString& targetPath)
{
    BeginVector();
    AddArg(QStringLiteral("-i"));
    AddArg(sourcePath);
    AddArgs(MUSIC_TO_MP3, int(std::size(MUSIC_TO_MP3)));
    AddArg(targetPath);
    return true;
}

// Shared by BuildConcatCopyCommand, which passes its paths on unchecked, and
// BuildJoinPartsCommand, which refuses empty ones before the vector is cleared.
bool TFFMPEGConverterCmd::AddConcatCopy(const QString& listPath, const QString& targetPath)
{
    BeginVector();
    for (const QString& arg : { QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-i"), listPath,
             QStringLiteral("-c"), QStringLiteral("copy"), targetPath })
        AddArg(arg);
    return true;
}

bool TFFMPEGConverterCmd::BuildConcatCopyCommand(const QString& listPath, const QString& targetPath)
{
    return AddConcatCopy(listPath, targetPath);
}

bool TFFMPEGConverterCmd::BuildJoinPartsCommand(const QString& listPath, const QString& targetPath)
{
    if (listPath.isEmpty() || targetPath.isEmpty())
        return false;
    return AddConcatCopy(listPath, targetPath);
}

bool TFFMPEGConverterCmd::BuildMuxCommand(const QString& videoPath, const QString& audioPath, const QString& targetPath)
{
    if (videoPath.isEmpty() || audioPath.isEmpty() || targetPath.isEmpty())
        return false;
    BeginVector();
    for (const QString& arg : { QStringLiteral("-i"), videoPath, QStringLiteral("-i"), audioPath, QStringLiteral("-c"),
             QStringLiteral("copy"), targetPath })
        AddArg(arg);
    return true;
}

bool TFFMPEGConverterCmd::BuildSlideshowCommand(TVideoConverter::TDataBase& item)
{
    if (item.GetType() != u"Image")
        return false;
    auto* slideshow = dynamic_cast<TVideoConverter::TImageData*>(&item);
    if (!slideshow)
        return false;
    // Without pictures, or with an interval that is no length, there is nothing to show.
    if (slideshow->ImageList.empty() || !(slideshow->Interval > 0) || !std::isfinite(slideshow->Interval)) {
        // A NaN interval ends here too: NaN > 0 is false and the test is negated. Infinity passes
        // that test and is caught by isfinite.
        DebugLog::sendError(QStringLiteral("slideshow has no pictures to show or no interval"));
        return false;
    }
    BeginVector();
    AddArgs(SLIDESHOW_INPUT, int(std::size(SLIDESHOW_INPUT)));

    using C = TFFMPEGConverterCmd;
    // The pipe is the first input and the music the second. The audio steps run only with music;
    // without it "-an" switches audio off.
    if (!slideshow->MusicFile.isEmpty()) {
        AddArg(QStringLiteral("-i"));
        AddArg(slideshow->MusicFile);
        if (!runSteps(*this, item, &C::AddAudioCodec, &C::AddSampleRate, &C::AddChannels, &C::AddAudioBitrate))
            return false;
    } else {
        AddArg(QStringLiteral("-an"));
    }
    if (!runSteps(*this, item, &C::AddVideoCodec, &C::AddAspect, &C::AddFrameRate, &C::AddVideoBitrate, &C::AddInfo,
            &C::AddOutputFormat, &C::AddThreads))
        return false;

    // Music longer than the pictures is cut, so that the video ends with its last picture.
    quint32 musicLength = 0;
    for (const TVideoConverter::TMusicFile& music : slideshow->MusicList)
        musicLength += music.Duration;
    // A picture counts as its interval plus one, and one is taken off at the end. With interval 3
    // and 5 pictures this is (3 + 1) * 5 - 1 = 19, so music of 25 adds "-t" "19", while music of
    // 19 or less adds nothing. Fractions are cut: interval 2.5 with 3 pictures gives 9.5, hence 9.
    const auto pictureLength
        = static_cast<qint64>(std::trunc((slideshow->Interval + 1) * double(slideshow->ImageList.size()) - 1));
    if (qint64(musicLength) > pictureLength) {
        AddArg(QStringLiteral("-t"));
        AddArg(QString::number(pictureLength));
    }
    return AddOutput(item);
}

} // namespace ConverterCmd
