/*
 * Keeps the recent-profile lists and their sections in the config file in step. Loading reads a
 * count, then that many numbered sections, and looks up each stored ID in the matching catalogue.
 * Adding a profile reorders the list in memory and writes the whole list back. The lists hold
 * pointers to catalogue profiles, not copies, so a restored value changes the catalogue's profile,
 * and a later write stores whatever values that profile has by then.
 */
#include "profiles/RecentProfiles.h"

#include "profiles/ProfielManager.h"

#include "foundation/GlobalOption.h"
#include "platform/WinIniFile.h"

#include <array>

namespace {

// Two recent video profiles give a section "VideoProfileCount" with Count=2 and the sections
// "VideoProfile0" and "VideoProfile1"; the DVD names work alike.
const QString VideoCountSection = QStringLiteral("VideoProfileCount");
const QString DvdCountSection = QStringLiteral("DvdProfileCount");
const QString CountKey = QStringLiteral("Count");
const QString VideoPrefix = QStringLiteral("VideoProfile");
const QString DvdPrefix = QStringLiteral("DvdProfile");
const QString SysConfigSection = QStringLiteral("SysConfig");
const QString LastJobKey = QStringLiteral("lastjob");
const QString RunProfileSection = QStringLiteral("Profile");

// The values are those of the plain integer SourceKind, which is compared with them.
enum SourceKinds { VideoSource = 0, DvdSource = 1 };

// The options a recent entry stores and restores, by key.
struct StoredOption {
    // Also the key name in the file: after renaming it, values stored under the old name are no
    // longer found and the profile keeps its own.
    const char* key;
    TProfileListItem TProfile::*option;
};

// The size must match the number of rows. With fewer rows than the size, the remainder would hold
// null keys and null member pointers, which the loops would use.
constexpr std::array<StoredOption, 8> StoredOptions = { {
    { "AudioChannel", &TProfile::AudioChannel },
    { "AudioCodec", &TProfile::AudioCodec },
    { "AudioQuality", &TProfile::AudioQuality },
    { "AudioSampleRate", &TProfile::AudioSampleRate },
    { "VideoAspect", &TProfile::VideoAspect },
    { "VideoCodec", &TProfile::VideoCodec },
    { "VideoFrameRate", &TProfile::VideoFrameRate },
    { "VideoResolution", &TProfile::VideoResolution },
} };

// "ID", the eight options, "VideoQuality" and "TwoPassEncode", as a section lists them.
void WriteProfileKeys(const TProfile& profile, WinIniFile& file, const QString& section)
{
    // Shared by the recent sections and the run profile, so a key added here appears in both
    // files.
    file.writeString(section, QStringLiteral("ID"), QString::fromUtf8(profile.ID));
    for (const StoredOption& stored : StoredOptions)
        file.writeString(section, QLatin1String(stored.key), QString::fromUtf8((profile.*stored.option).DefaultValue));
    file.writeString(section, QStringLiteral("VideoQuality"), QString::fromUtf8(profile.VideoQuality.DefaultValue));
    file.writeBool(section, QStringLiteral("TwoPassEncode"), profile.TwoPassEncode);
}

} // namespace

TRecentProfiles::TRecentProfiles(TProfielManager& videoProfiles, TProfielManager& dvdProfiles)
    : m_videoProfiles(videoProfiles)
    , m_dvdProfiles(dvdProfiles)
{
}

int TRecentProfiles::LoadRecentProfiles()
{
    const WinIniFile file = TGlobalOption::OpenConfigFile();
    // Both lists are emptied before reading, so a repeated load replaces the entries instead of
    // appending to them.
    RecentVideoProfiles.clear();
    RecentDvdProfiles.clear();
    const int videoCount = file.readInteger(VideoCountSection, CountKey, 0);
    const int dvdCount = file.readInteger(DvdCountSection, CountKey, 0);
    for (int i = 0; i < videoCount; ++i)
        ReadRecentVideoProfile(file, i);
    for (int i = 0; i < dvdCount; ++i)
        ReadRecentDvdProfile(file, i);
    // Can be smaller than the stored count, since entries with an unknown ID are skipped. Any kind
    // other than DVD is answered with the video list.
    return int(SourceKind == DvdSource ? RecentDvdProfiles.size() : RecentVideoProfiles.size());
}

void TRecentProfiles::ReadRecentVideoProfile(const WinIniFile& file, int index)
{
    ReadRecentProfile(file, index, VideoPrefix, m_videoProfiles, RecentVideoProfiles);
}

void TRecentProfiles::ReadRecentDvdProfile(const WinIniFile& file, int index)
{
    ReadRecentProfile(file, index, DvdPrefix, m_dvdProfiles, RecentDvdProfiles);
}

void TRecentProfiles::ReadRecentProfile(
    const WinIniFile& file, int index, const QString& prefix, TProfielManager& catalogue, QList<TProfile*>& list)
{
    const QString section = prefix + QString::number(index);
    TProfile* profile = catalogue.FindProfile(file.readString(section, QStringLiteral("ID"), QString()).toUtf8());
    if (!profile)
        return;
    for (const StoredOption& stored : StoredOptions) {
        TProfileListItem& option = profile->*stored.option;
        // The profile's present value is the fallback, so a key missing from the section leaves
        // that option unchanged.
        option.DefaultValue
            = file.readString(section, QLatin1String(stored.key), QString::fromUtf8(option.DefaultValue)).toUtf8();
    }
    list.append(profile);
}

void TRecentProfiles::AddRecentProfile(TProfile* profile)
{
    if (!profile || (SourceKind != VideoSource && SourceKind != DvdSource))
        return;
    WinIniFile file = TGlobalOption::OpenConfigFile();
    const bool video = SourceKind == VideoSource;
    QList<TProfile*>& list = video ? RecentVideoProfiles : RecentDvdProfiles;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Compared by ID, not by pointer. The loop stops after the removal, so one earlier entry
        // at most is taken out.
        if (list[i]->ID == profile->ID) {
            list.removeAt(i);
            break;
        }
    }
    // With A, B, C in the list, using C gives C, A, B. With five other profiles there, the new one
    // makes six and the oldest is dropped.
    list.prepend(profile);
    if (list.size() > MaxRecentProfiles)
        list.removeLast();
    // The loader stops at this count, so higher-numbered sections left in the file are not read.
    file.writeInteger(video ? VideoCountSection : DvdCountSection, CountKey, int(list.size()));
    file.writeString(SysConfigSection, LastJobKey, video ? QStringLiteral("video") : QStringLiteral("dvd"));
    // Every section is rewritten, because moving one profile to the front shifts the numbers of
    // others.
    for (qsizetype i = 0; i < list.size(); ++i)
        WriteRecentProfileSection(*list[i], file, video ? VideoPrefix : DvdPrefix, int(i));
}

void TRecentProfiles::WriteRecentProfileSection(
    const TProfile& profile, WinIniFile& file, const QString& prefix, int index)
{
    const QString section = prefix + QString::number(index);
    // Loading takes the order from the section's number and does not read this key.
    file.writeInteger(section, QStringLiteral("ProfileIndex"), index);
    WriteProfileKeys(profile, file, section);
}

void TRecentProfiles::WriteJobProfile(const TProfile* profile, bool choiceConfirmed)
{
    if (!profile || !choiceConfirmed)
        return;
    // Goes to the log configuration file under one fixed section, so each run replaces the profile
    // of the run before.
    WinIniFile file(TGlobalOption::GetLogConfigFile());
    WriteProfileKeys(*profile, file, RunProfileSection);
}
