#pragma once

#include <QList>
#include <QString>

class TProfile;
class TProfielManager;
class WinIniFile;

// The recent profiles of the chooser, newest first, for video and DVD sources, kept in "config.ini" with
// the option values in force when each was used; and the profile of the last run in "logconfig.ini". The
// lists point into the two catalogues, which outlive the store. User-interface thread only.
class TRecentProfiles {
public:
    static constexpr int MaxRecentProfiles = 5;

    TRecentProfiles(TProfielManager& videoProfiles, TProfielManager& dvdProfiles);

    // 0 video, 1 DVD: the list an addition goes to.
    int SourceKind = 0;
    QList<TProfile*> RecentVideoProfiles;
    QList<TProfile*> RecentDvdProfiles;

    // Rebuilds both lists from "config.ini". Reading an entry writes its stored option values into the
    // catalogue's profile. Returns the length of the list of the current source kind.
    int LoadRecentProfiles();
    // One stored entry; an ID that no loaded profile has is skipped.
    void ReadRecentVideoProfile(const WinIniFile& file, int index);
    void ReadRecentDvdProfile(const WinIniFile& file, int index);
    // Moves the profile to the front of the current kind's list (at most five after an addition, a longer
    // hand-written list only loses its last entry) and writes that list.
    void AddRecentProfile(TProfile* profile);
    static void WriteRecentProfileSection(const TProfile& profile, WinIniFile& file, const QString& prefix, int index);
    // Writes the run profile; nothing when there is none or no choice was ever confirmed.
    static void WriteJobProfile(const TProfile* profile, bool choiceConfirmed);

private:
    void ReadRecentProfile(
        const WinIniFile& file, int index, const QString& prefix, TProfielManager& catalogue, QList<TProfile*>& list);

    TProfielManager& m_videoProfiles;
    TProfielManager& m_dvdProfiles;
};
