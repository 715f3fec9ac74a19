#pragma once

#include "commands/kocore/KoCoreHDConverterCmd.h"

namespace ConverterCmd {

// Copies a DVD title's video and audio streams unchanged into an MPEG program stream in DVD layout. No filter,
// scaling, rate, channel or tag option reaches a title's vector, and it never syncs or names decoders. It
// builds no two-pass encode: both pass builds return false with the vector untouched.
class TMainTitleDVDBackup : public TKoCoreHDConverterCmd {
public:
    QString GetName() const override;
    bool BuildCommand(TVideoConverter::TDataBase& item) override;
    // Joins the copies of a disc's ticked titles; tags are written, sample rate and channels are not.
    bool BuildMergeCommand(TVideoConverter::TDataBase& item) override;
    bool BuildFirstPass(TVideoConverter::TDataBase& item) override;
    bool BuildSecondPass(TVideoConverter::TDataBase& item) override;

    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    // Appends nothing, whatever the run switches say: a stream copy keeps the title's own timing.
    bool AddAVSync(TVideoConverter::TDataBase& item) override;
    // "-nocache" in safe mode, else the cache; never the decoders.
    bool AddDecoderOptions(TVideoConverter::TDataBase& item) override;
};

} // namespace ConverterCmd
