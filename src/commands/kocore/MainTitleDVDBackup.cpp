/*
 * Assembles the argument vector for copying one DVD title without re-encoding, and a second one
 * for joining such copies. Both builds clear the way with BeginVector, then append in a fixed
 * order and give up at a failing part. Input, trim, track and subtitle steps come from the base
 * class, while the container and codec steps are replaced here by fixed copy options.
 */
#include "commands/kocore/MainTitleDVDBackup.h"

#include "commands/kocore/KoCoreOptions.h"
#include "items/DataBase.h"

namespace ConverterCmd {

namespace O = KoCoreOptions;

QString TMainTitleDVDBackup::GetName() const
{
    return QStringLiteral("DVD_To_DVDMainBackup_MPEG_With_MEncoder");
}

bool TMainTitleDVDBackup::BuildCommand(TVideoConverter::TDataBase& item)
{
    BeginVector();
    using C = TKoCoreHDConverterCmd;
    // The steps are named through the base, but a pointer to a virtual member still reaches the
    // overrides below. AddOutput stands apart because it takes the target, not the item.
    return RunSteps(*this, item, &C::AddInput, &C::AddStartPos, &C::AddOutputFormat, &C::AddAudioCodec,
               &C::AddVideoCodec, &C::AddVideoTrack, &C::AddAudioTrack, &C::AddSubtitles)
        && AddOutput(item.Target) && RunSteps(*this, item, &C::AddEndPos, &C::AddAVSync, &C::AddDecoderOptions);
}

bool TMainTitleDVDBackup::BuildMergeCommand(TVideoConverter::TDataBase& item)
{
    BeginVector();
    // Only a disc has titles to join; another kind gets no inputs.
    if (item.GetType() == u"DVD" && !AddDvdTitleInputs(item))
        return false;
    return AddOutputFormat(item) && AddOptions(item, O::CopyBoth) && AddInfo(item) && AddOutput(item.Target)
        && AddDecoderOptions(item);
}

bool TMainTitleDVDBackup::BuildFirstPass(TVideoConverter::TDataBase&)
{
    return false;
}

bool TMainTitleDVDBackup::BuildSecondPass(TVideoConverter::TDataBase&)
{
    return false;
}

// Used by both the title build and the merge build, so a change here affects both outputs.
bool TMainTitleDVDBackup::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::DvdMpegContainer);
}

bool TMainTitleDVDBackup::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::CopyAudio);
}

bool TMainTitleDVDBackup::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::CopyVideo);
}

bool TMainTitleDVDBackup::AddAVSync(TVideoConverter::TDataBase&)
{
    return true;
}

bool TMainTitleDVDBackup::AddDecoderOptions(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, item.Global.UseSafeMode ? O::Uncached : O::CachedDecoders);
}

} // namespace ConverterCmd
