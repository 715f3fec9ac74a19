// Source, trim, stream, subtitle, A/V-sync and decoder steps of the koCore command base.
#include "commands/kocore/KoCoreHDConverterCmd.h"

#include "commands/kocore/KoCoreOptions.h"
#include "items/DvdData.h"
#include "platform/DebugLog.h"
#include "platform/ShortPath.h"

namespace ConverterCmd {

namespace {

// "-subpos" by the edit window's position choice; anything else (nothing chosen) is the bottom.
QByteArray subtitlePosition(int choice)
{
    // The index is the edit window's choice number, so the order of the texts matters: 0 gives
    // "80", 1 gives "90" and 2 gives "100".
    static const char* const positions[] = { "80", "90", "100" };
    if (choice >= 0 && choice < int(std::size(positions)))
        return positions[choice];
    return "100";
}

} // namespace

// Only a "DVDTitle" item gets a source address and device here; an item of another type passes
// with just the decoder thread arguments. The checks are interleaved with the appends, so after a
// false return the vector may already hold the title address and "-dvd-device" and must not be
// run.
bool TKoCoreHDConverterCmd::AddInput(TVideoConverter::TDataBase& item)
{
    if (item.GetType() == u"DVDTitle") {
        // The type text alone does not prove the class, so the cast is checked before the title's
        // fields are read.
        auto* title = dynamic_cast<TVideoConverter::TTitleData*>(&item);
        if (!title)
            return false;
        if (!title->Title) {
            DebugLog::sendError(QStringLiteral("titleData->Title == NULL"));
            return false;
        }
        const char* source = item.Global.UseSafeMode ? "dvd://%1" : "dvdnav://%1";
        AddArg(QString::fromLatin1(source).arg(title->Title->m_TitleNo));
        AddArg("-dvd-device");
        if (!title->DvdData) {
            DebugLog::sendError(QStringLiteral("titleData->DvdData == NULL"));
            return false;
        }
        if (!title->DvdData->DiscInfo) {
            DebugLog::sendError(QStringLiteral("titleData->DvdData->DiscInfo == NULL"));
            return false;
        }
        // Drive letters do not exist here: the device node, mount point, folder or image goes in whole.
        const QByteArray disc = GetShortPath(title->DvdData->DiscInfo->m_DiscPath);
        // Without this stop "-dvd-device" would have no value and would take the following
        // "-lavdopts" as its device.
        if (disc.isEmpty())
            return false;
        AppendArg(disc);
    }
    // A fixed decoder thread count: the run's ThreadNum is meant for the encoders.
    AddArg("-lavdopts");
    return AddArg("threads=8");
}

// A disabled trim or a start of zero is a success that appends nothing, so encoding begins at the
// start of the source.
bool TKoCoreHDConverterCmd::AddStartPos(TVideoConverter::TDataBase& item)
{
    const auto* source = dynamic_cast<const TVideoConverter::TSourceData*>(&item);
    if (!source)
        return false;
    const auto& trim = source->VideoEditInfo.Trim;
    if (trim.Enable && trim.Start != 0) {
        AddArg("-ss");
        AddArg(QString::number(quint32(trim.Start)));
    }
    return true;
}

// Turns the trim's end position into a length, because "-endpos" counts from where "-ss" began.
// Start 60 and End 180 give "-endpos 120". An End of zero means no end limit and appends nothing.
bool TKoCoreHDConverterCmd::AddEndPos(TVideoConverter::TDataBase& item)
{
    const auto* source = dynamic_cast<const TVideoConverter::TSourceData*>(&item);
    if (!source)
        return false;
    const auto& trim = source->VideoEditInfo.Trim;
    if (!trim.Enable || trim.End == 0)
        return true;
    // The same conversion as in AddStartPos, so the length is measured from the exact position
    // given to "-ss".
    const auto start = quint32(trim.Start);
    const auto end = quint32(trim.End);
    // The length would wrap around to about four billion seconds.
    if (end <= start) {
        DebugLog::sendError(
            QStringLiteral("sourceData->VideoEditInfo.Trim.End <= sourceData->VideoEditInfo.Trim.Start"));
        return false;
    }
    AddArg("-endpos");
    return AddArg(QString::number(end - start));
}

// Appends no argument and works purely as a check: an item that is not source data fails the step.
bool TKoCoreHDConverterCmd::AddVideoTrack(TVideoConverter::TDataBase& item)
{
    return dynamic_cast<const TVideoConverter::TSourceData*>(&item) != nullptr;
}

// Enable is tested before External, so a switched-off external track still yields "-nosound",
// while a switched-on one fails the step. With three streams and Index 1 the result is "-aid 1".
bool TKoCoreHDConverterCmd::AddAudioTrack(TVideoConverter::TDataBase& item)
{
    const auto* source = dynamic_cast<const TVideoConverter::TSourceData*>(&item);
    if (!source)
        return false;
    const auto& audio = source->VideoEditInfo.AudioTrack;
    if (!audio.Enable)
        return AddArg("-nosound");
    // An external audio file cannot be given to this engine.
    if (audio.External)
        return false;
    // Source data that is not a DVD title has no stream list here; it counts as zero streams and
    // ends up silent instead of failing.
    const auto* title = dynamic_cast<const TVideoConverter::TTitleData*>(&item);
    const uint32_t streams = title && title->Title ? title->Title->m_AudioCount : 0;
    if (streams == 0)
        return AddArg("-nosound");
    AddArg("-aid");
    // The only stream is taken whatever the edit says.
    return AddArg(streams == 1 ? QStringLiteral("0") : QString::number(audio.Index));
}

// ForcedOnly wins over External, and External wins over the plain stream index.
bool TKoCoreHDConverterCmd::AddSubtitles(TVideoConverter::TDataBase& item)
{
    const auto* source = dynamic_cast<const TVideoConverter::TSourceData*>(&item);
    if (!source)
        return false;
    const auto& edit = source->VideoEditInfo;
    const auto& subtitle = edit.SubtitleTrack;
    if (!subtitle.Enable)
        return true;
    if (subtitle.ForcedOnly) {
        // The forced subtitles that go with the chosen audio language.
        const auto* title = dynamic_cast<const TVideoConverter::TTitleData*>(&item);
        const MediaFileInfo* info = title ? title->Title : nullptr;
        const int audioIndex = edit.AudioTrack.Index;
        // The index is also used to read m_Audio, so it must lie inside the title's audio count.
        // When it does not, or there is no title, no stream is selected, yet the step goes on and
        // succeeds.
        if (info && audioIndex >= 0 && uint32_t(audioIndex) < info->m_AudioCount) {
            const QString& language = info->m_Audio[size_t(audioIndex)].m_Language;
            // Stays 0 if no subtitle matches, which selects the first stream. The first match
            // wins: with subtitles en, fr, fr and French audio the result is 1.
            int number = 0;
            for (uint32_t i = 0; i < info->m_SubtitleCount; ++i) {
                if (info->m_Subtitle[i].m_Language == language) {
                    number = int(i);
                    break;
                }
            }
            AddArg("-sid");
            AddArg(QString::number(number));
            AddArg("-forcedsubsonly");
        }
    } else if (subtitle.External) {
        AddArg("-sub");
        AppendArg(GetShortPath(subtitle.FileName));
        AddArg("-subcp");
        AddArg(subtitle.CodePage.isEmpty() ? QStringLiteral("ansi") : subtitle.CodePage);
        AddArg("-font");
        AppendArg(GetShortPath(subtitle.FontFile));
    } else {
        AddArg("-sid");
        AddArg(QString::number(subtitle.Index));
    }
    // These go in for every enabled subtitle, even when the forced branch above selected nothing.
    for (const char* arg : { "-spualign", "0", "-subpos" })
        AddArg(arg);
    AppendArg(subtitlePosition(subtitle.Position));
    return true;
}

bool TKoCoreHDConverterCmd::AddAVSync(TVideoConverter::TDataBase& item)
{
    // "-mc 0" allows no sync correction per frame; without the switch the engine keeps its own
    // default.
    if (item.Global.NoAVSyncCorrection) {
        AddArg("-mc");
        AddArg("0");
    }
    return true;
}

// A virtual step: TMainTitleDVDBackup replaces it with its own choice for safe mode.
bool TKoCoreHDConverterCmd::AddDecoderOptions(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, item.Global.UseSafeMode ? KoCoreOptions::SafeModeDecoders : KoCoreOptions::CachedDecoders);
}

} // namespace ConverterCmd
