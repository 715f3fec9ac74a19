// The koCore registration list. Lookups compare keys exactly and the keys differ, so the order decides only
// which instance sits where; it follows the full catalogue's list, and further classes join at their places.
#include "commands/kocore/KoCoreCmdManager.h"

#include "commands/kocore/KoCoreCommands.h"

namespace ConverterCmd {

namespace {

const TCmdRegistry::Make Registration[] = {
    MakeCmd<TMov_MPEG4_koCore_RipCmd>,
    MakeCmd<TMov_H264_koCore_RipCmd>,
    MakeCmd<TMPEG4_koCore_RipCmd>,
    MakeCmd<TWmv_Wav2_koCore_RipCmd>,
    MakeCmd<TWmv_MP3_koCore_RipCmd>,
    MakeCmd<TMPEG4_MP3_koCore_RipCmd>,
    MakeCmd<TAAC_koCore_RiprCmd>,
    MakeCmd<TMP3_koCore_RipCmd>,
    MakeCmd<TWAV_koCore_RipCmd>,
    MakeCmd<TAC3_koCore_RiprCmd>,
    MakeCmd<TMPEG2_MP2_koCore_RipCmd>,
    MakeCmd<TMPEG2_AC3_koCore_RipCmd>,
};

} // namespace

std::span<const TCmdRegistry::Make> KoCoreRegistration()
{
    return Registration;
}

} // namespace ConverterCmd
