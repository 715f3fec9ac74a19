/*
 * Fills the rows that turn the format classes into keyed commands: a key, then container, audio
 * and video options. The steps declared with each class append a row's options where the entry is
 * set and call the parent's step where it is null. No row here sets the video entry, so the
 * picture options come from the format classes.
 */
#include "commands/kocore/KoCoreCommands.h"

#include "items/SourceData.h"

namespace ConverterCmd {

namespace O = KoCoreOptions;

const KoCoreRow TMPEG4_koCore_RipCmd::Row { "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder" };
const KoCoreRow TMov_H264_koCore_RipCmd::Row { "DVD_To_Video_Other_MOV_H264_With_MEncoder", &O::MovContainer };
// The parent's row names no options, so audio and video fall through two levels to
// TKoCoreHDMPEG4ConverterCmd.
const KoCoreRow TMov_MPEG4_koCore_RipCmd::Row { "DVD_To_Video_Other_MOV_MPEG4_With_MEncoder", &O::MovContainer };
const KoCoreRow TMPEG4_MP3_koCore_RipCmd::Row { "DVD_To_MPEG4_MP3_With_MEncoder", nullptr, &O::Mp3CbrAudio };

const KoCoreRow TMPEG2_MP2_koCore_RipCmd::Row { "DVD_To_PCGen_MPEG2_MP2_With_MEncoder", nullptr, &O::Mp2Audio };
const KoCoreRow TMPEG2_AC3_koCore_RipCmd::Row { "DVD_To_PCGen_MPEG2_AC3_With_MEncoder", nullptr, &O::Ac3Audio };

const KoCoreRow TWmv_koCore_RipCmd::Row { "Wmv_koCore_RipCmd" };
// A bare "-oac" "lavc" would leave lavc without an audio codec; the WMA options give it one.
const KoCoreRow TWmv_Wav2_koCore_RipCmd::Row { "DVD_To_Video_Other_WMV_WAV2_With_MEncoder", nullptr, &O::WmaAudio };
const KoCoreRow TWmv_MP3_koCore_RipCmd::Row { "DVD_To_Video_Other_WMV_MP3_With_MEncoder", nullptr, &O::Mp3CbrAudio };
const KoCoreRow TWmv_WMA_koCore_RipCmd::Row { "DVD_To_Video_Other_WMV_WMA_With_MEncoder", nullptr, &O::WmaAudio };

const KoCoreRow TAAC_koCore_RiprCmd::Row { "DVD_To_Music_AAC_With_MEncoder", &O::RawAudioContainer, &O::AacRawAudio };
const KoCoreRow TMP3_koCore_RipCmd::Row { "DVD_To_Music_MP3_With_MEncoder", &O::RawAudioContainer, &O::Mp3CbrAudio };
// Raw PCM, so that the sound comes out at all.
const KoCoreRow TWAV_koCore_RipCmd::Row { "DVD_To_Music_WAV_With_MEncoder", &O::RawAudioContainer, &O::PcmAudio };
const KoCoreRow TAC3_koCore_RiprCmd::Row { "DVD_To_Music_AC3_With_MEncoder", &O::RawAudioContainer, &O::CopyAudio };

bool TWmv_WMA_koCore_RipCmd::AddDecoderOptions(TVideoConverter::TDataBase& item)
{
    if (item.Global.UseSafeMode)
        return AddOptions(item, O::SafeModeDecoders);
    // Seeking into the title needs the decoders named.
    const auto* source = dynamic_cast<const TVideoConverter::TSourceData*>(&item);
    // With trimming on, a Start of 0 gets the cache options alone, while a Start of 5 gets the DVD
    // decoders first and the cache options after them. An item without edit data leaves the
    // pointer null and takes the cache path.
    if (source && source->VideoEditInfo.Trim.Enable && source->VideoEditInfo.Trim.Start != 0)
        AddOptions(item, O::DvdDecoders);
    return AddOptions(item, O::CachedDecoders);
}

} // namespace ConverterCmd
