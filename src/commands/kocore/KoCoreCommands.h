#pragma once

#include "commands/kocore/KoCoreCommandRow.h"
#include "commands/kocore/KoCoreFormatCommands.h"

// The keyed commands of the format classes, declared from their rows (KoCoreCommands.cpp).
namespace ConverterCmd {

// H.264 and MPEG-4.
VELT_KOCORE_COMMAND(TMPEG4_koCore_RipCmd, TKoCoreHDMPEG4ConverterCmd)
VELT_KOCORE_COMMAND(TMov_H264_koCore_RipCmd, TKoCoreHDH264ConverterCmd)
VELT_KOCORE_COMMAND(TMov_MPEG4_koCore_RipCmd, TMPEG4_koCore_RipCmd)
// The MPEG-4 video options still name libfaac; only the one-pass audio encoder changes.
VELT_KOCORE_COMMAND(TMPEG4_MP3_koCore_RipCmd, TKoCoreHDMPEG4ConverterCmd)

// MPEG-2: both variants encode the audio, so their vectors hold two "-lavcopts" values, audio first.
VELT_KOCORE_COMMAND(TMPEG2_MP2_koCore_RipCmd, TMPEG2_koCore_RipCmd)
VELT_KOCORE_COMMAND(TMPEG2_AC3_koCore_RipCmd, TMPEG2_koCore_RipCmd)

// WMV. The generic command's key finds nothing: no registry makes it.
VELT_KOCORE_COMMAND(TWmv_koCore_RipCmd, TKoCoreHDWmvConverterCmd)
VELT_KOCORE_COMMAND(TWmv_Wav2_koCore_RipCmd, TWmv_koCore_RipCmd)
VELT_KOCORE_COMMAND(TWmv_MP3_koCore_RipCmd, TWmv_koCore_RipCmd)
// Outside safe mode, a title that starts past its beginning also names the DVD decoders; an item without
// edits (the disc of a merged build) gets only the cache.
VELT_KOCORE_COMMAND(
    TWmv_WMA_koCore_RipCmd, TWmv_koCore_RipCmd, bool AddDecoderOptions(TVideoConverter::TDataBase& item) override;)

// Audio only.
VELT_KOCORE_COMMAND(TAAC_koCore_RiprCmd, TMusic_koCore_RipCmd)
VELT_KOCORE_COMMAND(TMP3_koCore_RipCmd, TMusic_koCore_RipCmd)
VELT_KOCORE_COMMAND(TWAV_koCore_RipCmd, TMusic_koCore_RipCmd)
VELT_KOCORE_COMMAND(TAC3_koCore_RiprCmd, TMusic_koCore_RipCmd)

} // namespace ConverterCmd
