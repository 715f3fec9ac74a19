#pragma once

#include "commands/kocore/KoCoreHDConverterCmd.h"

namespace ConverterCmd {

// Copies the video and audio of a DVD title unchanged into a DVD-layout MPEG program stream; a disc's
// joined titles are copied the same way. No filter, rate, channel or tag option reaches a title's vector.
class TMainTitleDVDBackup : public TKoCoreHDConverterCmd {
public:
    bool BuildCommand(TVideoConverter::TDataBase& item) override;
    QString GetName() const override;
    bool BuildMergeCommand(TVideoConverter::TDataBase& item) override;
    // No two-pass copy: both build nothing and return false.
    bool BuildFirstPass(TVideoConverter::TDataBase& item) override;
    bool BuildSecondPass(TVideoConverter::TDataBase& item) override;

    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    // A copy is never resynchronised: appends nothing.
    bool AddAVSync(TVideoConverter::TDataBase& item) override;
    // "-nocache" in safe mode, else "-cache", "8192"; never the decoder choice.
    bool AddDecoderOptions(TVideoConverter::TDataBase& item) override;
};

// Dumps the raw stream of a DVD title into a file with the player ("Mplayer", "-dumpstream", "-dumpfile").
class TFullDVDBackup : public TKoCoreHDConverterCmd {
public:
    // An item that is no DVD title gets an empty vector and true: the job's driver passes it over, and a
    // left-over vector of an earlier title must not be run again (its output would be overwritten).
    bool BuildCommand(TVideoConverter::TDataBase& item) override;
    QString GetName() const override;
    // Neither joins nor passes: each builds nothing and returns false.
    bool BuildMergeCommand(TVideoConverter::TDataBase& item) override;
    bool BuildFirstPass(TVideoConverter::TDataBase& item) override;
    bool BuildSecondPass(TVideoConverter::TDataBase& item) override;

    // The output naming of the koCore commands, then "-dumpfile" and the chosen path as UTF-8 text; the
    // hex-encoded path is still stored in the target.
    bool AddOutput(TVideoConverter::TTarget& target) override;
    bool AddDecoderOptions(TVideoConverter::TDataBase& item) override;
};

} // namespace ConverterCmd
