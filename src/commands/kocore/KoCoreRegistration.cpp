// The koCore registration list. Lookups compare keys exactly and the keys differ, so the order decides only
// which instance sits where; it follows the full catalogue's list, and further classes join at their places.
#include "commands/kocore/KoCoreCmdManager.h"

#include "commands/kocore/KoCoreCommands.h"

namespace ConverterCmd {

namespace {

template <typename Cmd> std::unique_ptr<TConverterCmd> make()
{
    return std::make_unique<Cmd>();
}

const MakeKoCoreCmd Registration[] = {
    make<TMov_MPEG4_koCore_RipCmd>,
    make<TMov_H264_koCore_RipCmd>,
    make<TMPEG4_koCore_RipCmd>,
    make<TWmv_Wav2_koCore_RipCmd>,
    make<TWmv_MP3_koCore_RipCmd>,
    make<TMPEG4_MP3_koCore_RipCmd>,
    make<TAAC_koCore_RiprCmd>,
    make<TMP3_koCore_RipCmd>,
    make<TWAV_koCore_RipCmd>,
    make<TAC3_koCore_RiprCmd>,
    make<TMPEG2_MP2_koCore_RipCmd>,
    make<TMPEG2_AC3_koCore_RipCmd>,
};

} // namespace

std::span<const MakeKoCoreCmd> KoCoreRegistration()
{
    return Registration;
}

} // namespace ConverterCmd
