#pragma once

#include "commands/kocore/KoCoreHDConverterCmd.h"

namespace ConverterCmd {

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
