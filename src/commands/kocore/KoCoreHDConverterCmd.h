#pragma once

#include "commands/base/ConverterCmd.h"
#include "commands/kocore/OptionText.h"

#include <QString>

#include <functional>

namespace TVideoConverter {
class TDataBase;
class TSourceData;
class TTitleData;
struct TTarget;
} // namespace TVideoConverter

namespace ConverterCmd {

// Base of every command that turns a DVD title into a mencoder-style argument vector for the koCore engine.
// The vector starts with "Mencoder"; each engine option comes from one step. The builds call the steps in a
// fixed order; format classes replace the container, encoder and merged-titles steps. Entries are UTF-8.
// A step returns false to end its build at once: what it appended so far stays, and such a vector must not
// be run. The one object of a class serves every job that names its key, one build at a time.
class TKoCoreHDConverterCmd : public TConverterCmd {
public:
    ~TKoCoreHDConverterCmd() override;

    // One pass over a "DVDTitle" item.
    bool BuildCommand(TVideoConverter::TDataBase& item) override;
    // Joins the files that the ticked titles of a "DVD" item were converted to, into the disc's OutputFile.
    // False when fewer than two such files are known.
    virtual bool BuildMergeCommand(TVideoConverter::TDataBase& item);
    // The one-pass build with the first-pass options, writing to "null"; creates a new pass log file for
    // the second pass (which stays in the temporary folder).
    virtual bool BuildFirstPass(TVideoConverter::TDataBase& item);
    // The one-pass build with the second-pass options and the last first pass's log file. False, with the
    // vector untouched, when no first pass made a log file.
    virtual bool BuildSecondPass(TVideoConverter::TDataBase& item);

    // Option steps. The base appends nothing in AddOutputFormat, AddAudioCodec, AddVideoCodec and Finish.
    virtual bool AddInput(TVideoConverter::TDataBase& item);
    virtual bool AddStartPos(TVideoConverter::TDataBase& item);
    virtual bool AddOutputFormat(TVideoConverter::TDataBase& item);
    virtual bool AddAudioFilter(TVideoConverter::TDataBase& item);
    virtual bool AddSampleRate(TVideoConverter::TDataBase& item);
    virtual bool AddAspect(TVideoConverter::TDataBase& item);
    virtual bool AddChannels(TVideoConverter::TDataBase& item);
    virtual bool AddVideoFilter(TVideoConverter::TDataBase& item);
    virtual bool AddFrameRate(TVideoConverter::TDataBase& item);
    virtual bool AddAudioCodec(TVideoConverter::TDataBase& item);
    virtual bool AddVideoCodec(TVideoConverter::TDataBase& item);
    virtual bool AddInfo(TVideoConverter::TDataBase& item);
    virtual bool AddVideoTrack(TVideoConverter::TDataBase& item);
    virtual bool AddAudioTrack(TVideoConverter::TDataBase& item);
    virtual bool AddSubtitles(TVideoConverter::TDataBase& item);
    // Makes the output folder, picks the first free name (base, base_1, base_2, ...), writes it back into
    // the target's OutputFile and EncodedOutputFile, and appends "-o" and the name as hex digits.
    virtual bool AddOutput(TVideoConverter::TTarget& target);
    virtual bool AddAVSync(TVideoConverter::TDataBase& item);
    virtual bool AddEndPos(TVideoConverter::TDataBase& item);
    virtual bool AddDecoderOptions(TVideoConverter::TDataBase& item);
    virtual bool Finish(TVideoConverter::TDataBase& item);
    // The last filter of the "-vf" chain, after "harddup,".
    virtual QString GetFixPtsOption(TVideoConverter::TDataBase& item);

    // Appends the output file of every ticked title of a disc item that has one; true when more than one
    // was appended.
    bool AddDvdTitleInputs(TVideoConverter::TDataBase& item);

    // The pass log file of the last first pass; empty before one succeeded.
    const QString& PassLogFile() const { return passLogFile; }

protected:
    // Empties the vector and appends the head "Mencoder"; every build starts with it.
    void BeginVector();
    // Appends the text as one UTF-8 entry; true, so that a step can end with it.
    bool AddArg(const QString& text);
    bool AddArg(const char* text);
    // Appends the fixed arguments of the options, then their option text filled from the item; true.
    bool AddOptions(TVideoConverter::TDataBase& item, const OptionText& options);

    // The merged-titles build that every format class shares: inputs, container, sample rate, channels,
    // then `codecs`, then tags, output and decoder options.
    bool BuildMergedTitles(
        TVideoConverter::TDataBase& item, const std::function<bool(TVideoConverter::TDataBase&)>& codecs);

    // The output naming of AddOutput with another option name before the hex path.
    bool AddOutputNamed(TVideoConverter::TTarget& target, const char* option);

private:
    QString passLogFile;
};

// A run of steps of the command on one item; the first false ends it with false.
template <typename Cmd, typename... Steps> bool RunSteps(Cmd& cmd, TVideoConverter::TDataBase& item, Steps... steps)
{
    return ((cmd.*steps)(item) && ...);
}

} // namespace ConverterCmd
