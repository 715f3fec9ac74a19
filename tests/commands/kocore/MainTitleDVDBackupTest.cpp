/*
 * Checks the argument vectors that a main-title DVD copy builds for MEncoder: a whole title, a
 * trimmed one, joined titles and the two-pass calls. Each test takes its titles from a temporary
 * Disc, lets the command fill its own vector and reads it back through GetArgs(). The single-title
 * test compares whole vectors in order, so an extra option fails just as a missing one does.
 */
#include "KoCoreTestSupport.h"

#include "commands/kocore/KoCoreCmdManager.h"
#include "commands/kocore/MainTitleDVDBackup.h"

using namespace KoCoreTest;

namespace {

const Args StreamCopy = { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "copy" };

class MainTitleBackup : public ::testing::Test {
protected:
    // Safe mode reads the title without the menu navigation.
    Args head(bool safeMode) const
    {
        // Disc numbers its titles from 3, so the item for index 0 is addressed as "//3".
        return { "Mencoder", safeMode ? "dvd://3" : "dvdnav://3", "-dvd-device", m_disc.discPath(), "-lavdopts",
            "threads=8" };
    }
    QByteArray hexOut() const { return m_disc.hexOut(QStringLiteral("Movie.mp4")); }

    Disc m_disc;
    ConverterCmd::TMainTitleDVDBackup m_cmd;
};

} // namespace

TEST_F(MainTitleBackup, IsRegisteredUnderItsKey)
{
    auto* found
        = ConverterCmd::GetKoCoreCmdManager()->FindCmd(QStringLiteral("DVD_To_DVDMainBackup_MPEG_With_MEncoder"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(typeid(*found), typeid(ConverterCmd::TMainTitleDVDBackup));
    // This key differs only in the case of one letter ("Mencoder"), so finding nothing shows that
    // the lookup is case-sensitive.
    EXPECT_EQ(ConverterCmd::GetKoCoreCmdManager()->FindCmd(QStringLiteral("DVD_To_DVDMainBackup_MPEG_With_Mencoder")),
        nullptr);
}

// No picture, sound, tag or sync option reaches a title's copy, whatever the target and switches say.
TEST_F(MainTitleBackup, CopiesTheTitleStreamsWithoutFiltersOrSync)
{
    struct Case {
        bool safeMode;
        bool trimmed;
        Args expected;
    };
    const auto expected = [this](bool safeMode, const Args& start, const Args& end, const Args& reading) {
        return head(safeMode) + start + StreamCopy + Args { "-aid", "0", "-o", hexOut() } + end + reading;
    };
    // A trim from 30 to 95 gives "-ss" "30" and an end position of 95 - 30 = 65, a length rather
    // than a point in the title.
    const Case cases[] = {
        { false, false, expected(false, {}, {}, { "-cache", "8192" }) },
        { true, false, expected(true, {}, {}, { "-nocache" }) },
        { false, true, expected(false, { "-ss", "30" }, { "-endpos", "65" }, { "-cache", "8192" }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "safe mode " << c.safeMode << ", trimmed " << c.trimmed);
        auto item = m_disc.titleItem();
        item->Global.UseSafeMode = c.safeMode;
        item->Global.NoAVSyncCorrection = true;
        item->Global.UseDeinterlace = true;
        item->Target.TagName = QStringLiteral("Movie");
        if (c.trimmed)
            item->VideoEditInfo.Trim = { true, 30, 95 };
        ASSERT_TRUE(m_cmd.BuildCommand(*item));
        EXPECT_EQ(m_cmd.GetArgs(), c.expected) << show(m_cmd.GetArgs());
    }
}

TEST_F(MainTitleBackup, JoinedTitlesCarryTagsButNoRates)
{
    m_disc.prepareMerge();
    m_disc.disc.Target.TagName = QStringLiteral("Movie");
    ASSERT_TRUE(m_cmd.BuildMergeCommand(m_disc.disc));
    const Args vector = m_cmd.GetArgs();
    // The program name and two input files make 3 entries and StreamCopy adds 8, so this head is
    // 11 long and the tag option starts at index 11.
    EXPECT_EQ(vector.mid(0, 11),
        Args({ "Mencoder", m_disc.out(QStringLiteral("title0.mp4")).toUtf8(),
            m_disc.out(QStringLiteral("title1.mp4")).toUtf8() })
            + StreamCopy)
        << show(vector);
    EXPECT_EQ(vector.mid(11, 2), (Args { "-info", "name=\"Movie\"" })) << show(vector);
    EXPECT_FALSE(vector.contains("-srate"));
    EXPECT_FALSE(vector.contains("-channels"));
    EXPECT_EQ(
        vector.mid(vector.size() - 4), (Args { "-o", m_disc.hexOut(QStringLiteral("joined.mp4")), "-cache", "8192" }));
}

TEST_F(MainTitleBackup, BuildsNoPasses)
{
    auto item = m_disc.titleItem();
    ASSERT_TRUE(m_cmd.BuildCommand(*item));
    // Keeps a copy, because a refused pass must also leave the earlier vector untouched.
    const Args before = m_cmd.GetArgs();
    EXPECT_FALSE(m_cmd.BuildFirstPass(*item));
    EXPECT_FALSE(m_cmd.BuildSecondPass(*item));
    EXPECT_EQ(m_cmd.GetArgs(), before);
}
