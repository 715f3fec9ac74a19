/*
 * Adds profiles to a TRecentProfiles and compares its lists in memory with what it writes to the
 * configuration file. The store works on the records of two loaded catalogues, one for video and
 * one for DVD, and SourceKind selects which list an addition goes to. An addition is written at
 * once, so the tests open the file straight after it. The configuration files are shared by all
 * the tests here and are therefore removed before each one.
 */
#include "ProfileFixtures.h"

#include "profiles/ProfielManager.h"
#include "profiles/RecentProfiles.h"

#include "foundation/GlobalOption.h"
#include "platform/WinIniFile.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace ProfileFixtures;

namespace {

// Eight video profiles V0..V7 (each with a 640x480 resolution option) and two DVD profiles D0, D1.
class RecentProfiles : public testing::Test {
protected:
    void SetUp() override
    {
        // Both files lie outside the temporary folders, so entries from one test would otherwise
        // be read by the next.
        QFile::remove(configFile());
        QFile::remove(TGlobalOption::GetLogConfigFile());
        QStringList videoIds;
        for (int i = 0; i < 8; ++i) {
            const QByteArray id = "V" + QByteArray::number(i);
            // The profiles carry three options and leave out the others, such as AudioChannel, so
            // the tests also cover options without a value.
            m_video.writeProfile(id,
                option("VideoResolution", "Resolutions", "640x480", "1", { "640x480", "1280x720" })
                    + option("AudioCodec", "AudioCodecs", "aac", "1", { "aac" })
                    + dict("VideoQuality", text("DefaultValue", "1500")));
            videoIds << QString::fromUtf8(id);
        }
        m_video.write(QStringLiteral("Category_Secondary_Profile.plist"), groupFile({ group("G", videoIds) }));
        m_dvd.writeProfile("D0");
        m_dvd.writeProfile("D1");
        m_dvd.write(QStringLiteral("Category_Secondary_Profile.plist"), groupFile({ group("G", { "D0", "D1" }) }));
        // The catalogues are loaded last because Load reads the files written above. The store was
        // constructed before that and sees the records through the catalogues.
        m_videoCatalogue.Load(m_video.path(), "en");
        m_dvdCatalogue.Load(m_dvd.path(), "en");
    }

    static QString configFile() { return TGlobalOption::GetConfigDir() + QStringLiteral("config.ini"); }
    TProfile* video(int i) { return m_videoCatalogue.FindProfile("V" + QByteArray::number(i)); }
    // Turns the records into IDs, so that a failed comparison shows names and not addresses.
    static QList<QByteArray> ids(const QList<TProfile*>& list)
    {
        QList<QByteArray> result;
        for (const TProfile* p : list)
            result.append(p->ID);
        return result;
    }

    Folder m_video;
    Folder m_dvd;
    TProfielManager m_videoCatalogue;
    TProfielManager m_dvdCatalogue;
    // The store is built from both catalogues and so has to stay below them: members are
    // constructed in the order of their declaration and destroyed in reverse.
    TRecentProfiles m_store { m_videoCatalogue, m_dvdCatalogue };
};

} // namespace

TEST_F(RecentProfiles, KeepsFiveNewestFirstAndMovesAReaddedProfileToTheFront)
{
    // Six additions to a list of five: V0, the oldest, drops off the end.
    for (int i = 0; i < 6; ++i)
        m_store.AddRecentProfile(video(i));
    EXPECT_EQ(ids(m_store.RecentVideoProfiles), (QList<QByteArray> { "V5", "V4", "V3", "V2", "V1" }));
    // V3 is in third place. It is moved and not added a second time, so the list stays at five and
    // V1 is not pushed out.
    m_store.AddRecentProfile(video(3));
    EXPECT_EQ(ids(m_store.RecentVideoProfiles), (QList<QByteArray> { "V3", "V5", "V4", "V2", "V1" }));

    const WinIniFile ini(configFile());
    // The file follows the list in memory: a count and one numbered section per entry, with the
    // newest in section 0.
    EXPECT_EQ(ini.readInteger(QStringLiteral("VideoProfileCount"), QStringLiteral("Count"), 0), 5);
    EXPECT_EQ(ini.readString(QStringLiteral("SysConfig"), QStringLiteral("lastjob"), QString()), u"video");
    EXPECT_EQ(ini.readString(QStringLiteral("VideoProfile0"), QStringLiteral("ID"), QString()), u"V3");
    EXPECT_EQ(ini.readString(QStringLiteral("VideoProfile4"), QStringLiteral("ID"), QString()), u"V1");
    EXPECT_EQ(ini.readString(QStringLiteral("VideoProfile0"), QStringLiteral("ProfileIndex"), QString()), u"0");
    // The value comes from the default that SetUp gave the profile's VideoQuality.
    EXPECT_EQ(ini.readString(QStringLiteral("VideoProfile0"), QStringLiteral("VideoQuality"), QString()), u"1500");
    EXPECT_EQ(ini.readString(QStringLiteral("VideoProfile0"), QStringLiteral("TwoPassEncode"), QString()), u"0");
    // This fixes the order of the keys as well as their names. Options the profile does not have,
    // such as AudioChannel, get a key too.
    EXPECT_EQ(ini.readSection(QStringLiteral("VideoProfile0")),
        (QStringList { "ProfileIndex", "ID", "AudioChannel", "AudioCodec", "AudioQuality", "AudioSampleRate",
            "VideoAspect", "VideoCodec", "VideoFrameRate", "VideoResolution", "VideoQuality", "TwoPassEncode" }));

    // Read back through the file, the list and its order stay.
    TRecentProfiles reread(m_videoCatalogue, m_dvdCatalogue);
    // A second store on the same catalogues can get its entries only from the file, so equal lists
    // prove that the file holds all of the order.
    EXPECT_EQ(reread.LoadRecentProfiles(), 5);
    EXPECT_EQ(ids(reread.RecentVideoProfiles), ids(m_store.RecentVideoProfiles));
}

// Five is no limit for reading. A longer list from the file is taken whole, and an addition keeps
// its length instead of cutting it to five.
TEST_F(RecentProfiles, AHandWrittenCountOfSevenIsReadAndWrittenBack)
{
    {
        // The block ends the life of the writer before the store reads the same file.
        WinIniFile ini(configFile());
        ini.writeInteger(QStringLiteral("VideoProfileCount"), QStringLiteral("Count"), 7);
        for (int i = 0; i < 7; ++i)
            ini.writeString(
                QStringLiteral("VideoProfile%1").arg(i), QStringLiteral("ID"), QStringLiteral("V%1").arg(i));
    }
    EXPECT_EQ(m_store.LoadRecentProfiles(), 7);
    m_store.AddRecentProfile(video(7));
    // V7 goes to the front and V6 drops off the end, so the length stays seven.
    EXPECT_EQ(ids(m_store.RecentVideoProfiles), (QList<QByteArray> { "V7", "V0", "V1", "V2", "V3", "V4", "V5" }));
    EXPECT_EQ(WinIniFile(configFile()).readInteger(QStringLiteral("VideoProfileCount"), QStringLiteral("Count"), 0), 7);
}

// Reading the list also changes the catalogue: the stored option values become the defaults of the
// shared records.
TEST_F(RecentProfiles, ReadingAnEntryRestoresItsOptionValuesIntoTheCatalogue)
{
    {
        WinIniFile ini(configFile());
        ini.writeInteger(QStringLiteral("VideoProfileCount"), QStringLiteral("Count"), 3);
        ini.writeString(QStringLiteral("VideoProfile0"), QStringLiteral("ID"), QStringLiteral("V2"));
        ini.writeString(QStringLiteral("VideoProfile0"), QStringLiteral("VideoResolution"), QStringLiteral("1280x720"));
        ini.writeString(QStringLiteral("VideoProfile0"), QStringLiteral("VideoQuality"), QStringLiteral("9999"));
        // No profile has this ID, as after a profile was taken out of the catalogue since the last
        // run. The entry is skipped and the one after it is still read.
        ini.writeString(QStringLiteral("VideoProfile1"), QStringLiteral("ID"), QStringLiteral("Removed"));
        ini.writeString(QStringLiteral("VideoProfile2"), QStringLiteral("ID"), QStringLiteral("V2"));
    }
    // Three sections, one of them skipped, give two entries. The result is the number of entries
    // taken, not the count in the file.
    EXPECT_EQ(m_store.LoadRecentProfiles(), 2);
    EXPECT_EQ(m_store.RecentVideoProfiles, (QList<TProfile*> { video(2), video(2) }));
    EXPECT_EQ(video(2)->VideoResolution.DefaultValue, "1280x720");
    // The section has no AudioCodec key, so the profile keeps its own default.
    EXPECT_EQ(video(2)->AudioCodec.DefaultValue, "aac");
    // The stored quality of 9999 is not taken over and the profile's 1500 stays.
    EXPECT_EQ(video(2)->VideoQuality.DefaultValue, "1500");
    // The same record stands in its group.
    EXPECT_EQ(m_videoCatalogue.SecondaryMenus.at("G").Profiles[2]->VideoResolution.DefaultValue, "1280x720");

    // A second mention of the same profile: the addition removes only the first.
    m_store.AddRecentProfile(video(2));
    // One of the two V2 entries is removed and one is put in front, so there are two again.
    EXPECT_EQ(ids(m_store.RecentVideoProfiles), (QList<QByteArray> { "V2", "V2" }));
}

// SourceKind alone decides where a profile goes; the catalogue it comes from does not matter.
TEST_F(RecentProfiles, TheDvdKindChangesOnlyTheDvdList)
{
    m_store.AddRecentProfile(video(0));
    m_store.SourceKind = 1;
    m_store.AddRecentProfile(m_dvdCatalogue.FindProfile("D1"));
    // V1 is a video profile, but with the DVD kind set it is put in the DVD list.
    m_store.AddRecentProfile(video(1));
    EXPECT_EQ(ids(m_store.RecentVideoProfiles), QList<QByteArray> { "V0" });
    EXPECT_EQ(ids(m_store.RecentDvdProfiles), (QList<QByteArray> { "V1", "D1" }));
    const WinIniFile ini(configFile());
    EXPECT_EQ(ini.readInteger(QStringLiteral("DvdProfileCount"), QStringLiteral("Count"), 0), 2);
    // The key names the kind of the latest addition, so it has changed from the "video" of the
    // first one.
    EXPECT_EQ(ini.readString(QStringLiteral("SysConfig"), QStringLiteral("lastjob"), QString()), u"dvd");

    // Neither a null profile nor a kind other than video and DVD may add anything, so the DVD list
    // stays at two.
    m_store.AddRecentProfile(nullptr);
    m_store.SourceKind = 2;
    m_store.AddRecentProfile(video(2));
    EXPECT_EQ(m_store.RecentDvdProfiles.size(), 2);
}

TEST_F(RecentProfiles, TheRunProfileIsWrittenOnlyAfterAConfirmedChoice)
{
    const QString logConfig = TGlobalOption::GetLogConfigFile();
    // A choice that was not confirmed and a confirmed one without a profile both write nothing.
    // SetUp removed the file, so its absence shows that neither call created it.
    TRecentProfiles::WriteJobProfile(video(4), false);
    TRecentProfiles::WriteJobProfile(nullptr, true);
    EXPECT_FALSE(QFile::exists(logConfig));

    TRecentProfiles::WriteJobProfile(video(4), true);
    const WinIniFile ini(logConfig);
    // The section has the keys of a recent entry in the same order, but without ProfileIndex,
    // since it describes a single profile and not a place in a list.
    EXPECT_EQ(ini.readSection(QStringLiteral("Profile")),
        (QStringList { "ID", "AudioChannel", "AudioCodec", "AudioQuality", "AudioSampleRate", "VideoAspect",
            "VideoCodec", "VideoFrameRate", "VideoResolution", "VideoQuality", "TwoPassEncode" }));
    EXPECT_EQ(ini.readString(QStringLiteral("Profile"), QStringLiteral("ID"), QString()), u"V4");
    EXPECT_EQ(ini.readString(QStringLiteral("Profile"), QStringLiteral("VideoResolution"), QString()), u"640x480");
}
