#pragma once

#include "commands/base/ConverterCmd.h"

#include <QString>

#include <source_location>

namespace TVideoConverter {
class TDataBase;
class TVideoData;
} // namespace TVideoConverter

namespace ConverterCmd {

// The options of one encoder by rate mode and quality level (a table entry of the encoder groups).
struct EncoderGroup;

// True when every character is a digit 0-9 or "."; the empty text counts as numeric.
bool IsNumeric(const QString& text);

// Base of every command that builds an argument vector for the ffmpeg-style engine. It fixes the order in
// which the option steps fill the vector for each kind of work; the per-format commands override single
// steps (GetName, the encoders, the container and a few more) and inherit every build order.
// Every entry is UTF-8. Every build and step returns false to stop the build; the reason goes to the
// diagnostic log, and a vector left by a failed build must not be run.
class TFFMPEGConverterCmd : public TConverterCmd {
public:
    ~TFFMPEGConverterCmd() override;

    // Conversion of a "Video" or "Youtube" item. Any other item returns false without touching the vector.
    bool BuildCommand(TVideoConverter::TDataBase& item) override;

    // Joins a "Merge" item through its ConcatListFile.
    virtual bool BuildMergeCommand(TVideoConverter::TDataBase& item);
    // The base has no two-pass form: both answer false and append nothing.
    virtual bool BuildFirstPass(TVideoConverter::TDataBase& item);
    virtual bool BuildSecondPass(TVideoConverter::TDataBase& item);
    // One music file to MP3 at 44100 Hz, 256K, two channels.
    virtual bool BuildAudioExtractCommand(const QString& sourcePath, const QString& targetPath);
    // Joins the files of a concat list by copying; neither path is checked.
    virtual bool BuildConcatCopyCommand(const QString& listPath, const QString& targetPath);
    // Renders an "Image" item from bitmap frames on the slideshow pipe, with its joined music if any.
    virtual bool BuildSlideshowCommand(TVideoConverter::TDataBase& item);

    // Option steps, in the order the builds call them.
    virtual bool AddInput(TVideoConverter::TDataBase& item);
    virtual bool AddExternalAudioInput(TVideoConverter::TDataBase& item);
    virtual bool AddVideoCodec(TVideoConverter::TDataBase& item) = 0;
    virtual bool AddFrameRate(TVideoConverter::TDataBase& item);
    virtual bool AddVideoBitrate(TVideoConverter::TDataBase& item);
    virtual bool AddAspect(TVideoConverter::TDataBase& item);
    virtual bool AddAudioCodec(TVideoConverter::TDataBase& item) = 0;
    virtual bool AddSampleRate(TVideoConverter::TDataBase& item);
    virtual bool AddAudioBitrate(TVideoConverter::TDataBase& item);
    virtual bool AddChannels(TVideoConverter::TDataBase& item);
    virtual bool AddAudioFilter(TVideoConverter::TDataBase& item);
    virtual bool AddTrim(TVideoConverter::TDataBase& item);
    virtual bool AddVideoFilter(TVideoConverter::TDataBase& item);
    virtual bool AddInfo(TVideoConverter::TDataBase& item);
    virtual bool AddOutputFormat(TVideoConverter::TDataBase& item);
    virtual bool AddThreads(TVideoConverter::TDataBase& item);
    virtual bool AddExtraOptions(TVideoConverter::TDataBase& item);
    virtual bool AddVideoTrack(TVideoConverter::TDataBase& item);
    virtual bool AddAudioTrack(TVideoConverter::TDataBase& item);
    virtual bool AddSubtitles(TVideoConverter::TDataBase& item);
    // Makes the target's OutputFile unique (creating its folder), writes it back and appends it.
    virtual bool AddOutput(TVideoConverter::TDataBase& item);

    // Joins downloaded parts through a concat list; false without touching the vector when a path is empty.
    bool BuildJoinPartsCommand(const QString& listPath, const QString& targetPath);
    // Puts a separately downloaded video and audio stream into one file; false when a path is empty.
    bool BuildMuxCommand(const QString& videoPath, const QString& audioPath, const QString& targetPath);

    // Fixed encoder option groups that the per-format commands choose from in their codec steps.
    // The video groups follow the target's rate mode and quality level.
    bool AddAacAudioCodec(TVideoConverter::TDataBase& item);
    bool AddAc3AudioCodec(TVideoConverter::TDataBase& item);
    bool AddDtsAudioCodec(TVideoConverter::TDataBase& item);
    bool AddFlacAudioCodec(TVideoConverter::TDataBase& item);
    bool AddAlacAudioCodec(TVideoConverter::TDataBase& item);
    bool AddVorbisAudioCodec(TVideoConverter::TDataBase& item);
    bool AddWmaAudioCodec(TVideoConverter::TDataBase& item);
    bool AddMp2AudioCodec(TVideoConverter::TDataBase& item);
    bool AddMp3AudioCodec(TVideoConverter::TDataBase& item);
    // False under constant rate when the target has no VideoBitrate.
    bool AddH264MainVideoCodec(TVideoConverter::TDataBase& item);
    bool AddH264BaselineVideoCodec(TVideoConverter::TDataBase& item);
    bool AddH265VideoCodec(TVideoConverter::TDataBase& item);
    bool AddH264HDVideoCodec(TVideoConverter::TDataBase& item);
    bool AddMpeg1VideoCodec(TVideoConverter::TDataBase& item);
    bool AddMpeg2VideoCodec(TVideoConverter::TDataBase& item);
    bool AddMpeg4VideoCodec(TVideoConverter::TDataBase& item);
    bool AddXvidVideoCodec(TVideoConverter::TDataBase& item);
    bool AddRv20VideoCodec(TVideoConverter::TDataBase& item);
    bool AddFlvVideoCodec(TVideoConverter::TDataBase& item);
    bool AddFlv1VideoCodec(TVideoConverter::TDataBase& item);
    bool AddVp8VideoCodec(TVideoConverter::TDataBase& item);
    bool AddWmv2VideoCodec(TVideoConverter::TDataBase& item);
    bool AddProResVideoCodec(TVideoConverter::TDataBase& item);

    // The label of the stream the last filter graph ends in ("[video]" when one was appended).
    QString GetFilterLabel() const { return m_FilterLabel; }

protected:
    // Appends the text as one UTF-8 entry; true.
    bool AddArg(const QString& text);
    // Appends every text of the table in order; false when the table is missing or empty.
    bool AddArgs(const char* const* args, int count);

    // Starts a new vector: clears it, forgets what the last build left behind (filter label, second
    // input) and appends the head "Mencoder" "-d" "-hide_banner" "-y". Every build calls it first.
    void BeginVector();

    // The item as a video-file or online-video item; null, with a "<file>:<line> dynamic cast error" line
    // naming the caller, for any other item.
    static TVideoConverter::TVideoData* AsVideoData(
        TVideoConverter::TDataBase& item, std::source_location where = std::source_location::current());

private:
    // The empty-value check of a profile number, then the option and the value with its unit when the
    // value is numeric.
    bool AddProfileNumber(const QString& value, const char* field, QStringView option, QStringView unit);
    // The "-aspect" value for a profile aspect: the shape the item's output is shown at.
    static QString OutputAspect(const TVideoConverter::TDataBase& item, const QString& profileAspect);
    bool AddEncoderGroup(TVideoConverter::TDataBase& item, const EncoderGroup& group);
    void AddPixelFormat(TVideoConverter::TDataBase& item);
    bool AddConcatCopy(const QString& listPath, const QString& targetPath);

    QString m_FilterLabel;
    bool m_ExternalAudioAdded = false;
};

} // namespace ConverterCmd
