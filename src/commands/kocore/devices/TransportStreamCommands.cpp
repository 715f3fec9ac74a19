/*
 * Supplies the command names and the option groups that turn three disc-to-video builds into
 * transport-stream builds. Each class replaces the container step of its base with the
 * transport-stream options; the H.264 and MPEG-4 classes also set their own video options, while
 * MPEG-2 keeps the inherited ones.
 */
#include "commands/kocore/devices/TransportStreamCommands.h"

namespace ConverterCmd {

namespace O = KoCoreOptions;

QString TH264_TS_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_to_TS_Video_H264_With_Mencoder");
}

bool TH264_TS_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::MpegTsContainer);
}

bool TH264_TS_koCore_RipCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // The common HD options go in first; if they fail, && skips the x264 options and the failure
    // is returned.
    return TKoCoreHDConverterCmd::AddVideoCodec(item) && AddOptions(item, O::TsX264Video);
}

QString TMPEG4_TS_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_to_TS_Video_MPEG4_With_Mencoder");
}

bool TMPEG4_TS_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::MpegTsContainer);
}

bool TMPEG4_TS_koCore_RipCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // The base version is not called, so its codec options stay out of the command.
    return AddOptions(item, O::TsMpeg4LavcVideo);
}

QString TMPEG2_TS_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_to_TS_Video_MPEG2_With_Mencoder");
}

bool TMPEG2_TS_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::MpegTsContainer);
}

} // namespace ConverterCmd
