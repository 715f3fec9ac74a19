/*
 * Runs the disc reading thread on generated discs and checks the description it hands back.
 * readDisc does the common work: it gives the thread a description and its settings, starts it,
 * waits while events are processed, and takes the description back with the success flag. The
 * tests cover naming, an empty folder, damaged discs and a program folder with only one module in
 * it.
 */
#include "common/readers/GetDvdInfoThread.h"

#include "DiscTestSupport.h"
#include "common/DataManager/CompactDiscInfo.h"
#include "support/TestDisc.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Finished {
    bool ok = false;
    std::unique_ptr<CompactDiscInfo> disc;
};

// The log and data folder are temporary and vanish on return, so the result holds only the flag
// and the description. Ownership of the description goes into the thread and comes back out
// through TakeDiscInfo.
Finished readDisc(const QString& path, const QString& volumeName = QString())
{
    QTemporaryDir data;
    auto disc = std::make_unique<CompactDiscInfo>();
    disc->m_VolumeName = volumeName;
    TGetDvdInfoThread thread(std::move(disc));
    thread.FetchMovieInfo = true;
    thread.ReaderLogPath = data.filePath(QStringLiteral("titlelog.log"));
    // The folder is passed with a trailing slash, unlike the log path, which is already complete.
    thread.DataFolder = data.path() + u'/';
    thread.DiscPath = path;
    thread.AudioLanguage = QStringLiteral("German");
    thread.start();
    // The thread may need the user-interface thread for a message box.
    EXPECT_TRUE(TestSupport::waitFor([&] { return thread.isFinished(); }, 60000));
    return { thread.ReadSucceeded(), thread.TakeDiscInfo() };
}

} // namespace

TEST(GetDvdInfoThread, NamesTheDiscAfterItsFolderOrImageUnlessLabelled)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    // The disc folder and the video folder inside it both give "Holiday". A label passed in with
    // the description is kept, and an image without one is named after its file, extension
    // included.
    const struct {
        QString path;
        QString label;
        QString name;
    } cases[] = {
        { fixture.folder, "", "Holiday" },
        { fixture.videoTs, "", "Holiday" },
        { fixture.labelledImage, "HOLIDAY TRIP", "HOLIDAY TRIP" },
        { fixture.unlabelledImage, "", "unlabelled.iso" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Finished read = readDisc(c.path, c.label);
        ASSERT_TRUE(read.ok);
        // A null description must stop the test here, because the checks below dereference it.
        ASSERT_TRUE(read.disc);
        EXPECT_EQ(read.disc->m_VolumeName, c.name);
        EXPECT_EQ(read.disc->m_TitleCount, 3u);
        EXPECT_TRUE(read.disc->m_Titles[0].m_Audio[1].m_Default); // German, as the thread was told
        EXPECT_TRUE(read.disc->m_Cover.isNull()); // no movie information service is configured
    }
}

TEST(GetDvdInfoThread, AFailedReadKeepsTheDescriptionUnnamed)
{
    QTemporaryDir empty;
    const Finished read = readDisc(empty.path());
    EXPECT_FALSE(read.ok);
    // Even a failed read returns the description object, with its name still empty and no titles
    // counted.
    ASSERT_TRUE(read.disc);
    EXPECT_EQ(read.disc->m_VolumeName, QString());
    EXPECT_EQ(read.disc->m_TitleCount, 0u);
}

TEST(GetDvdInfoThread, ADamagedDiscIsUnreadableAndLeavesTheProgramRunning)
{
    using TestDisc::Damage;
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    // Some kinds of damage are tried both in a folder and in an image, since the thread accepts
    // either as its path.
    const struct {
        Damage damage;
        bool image;
    } cases[] = {
        { Damage::ManagerCutTo2048, false },
        { Damage::ManagerCutTo2049, false },
        { Damage::ManagerCutTo2048, true },
        { Damage::ChainCount999, false },
        { Damage::ChainCount999, true },
        { Damage::TitleSetSector5Zeroed, false },
        { Damage::ManagerIsFifo, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << (c.image ? " in an image" : " in a folder"));
        // Each case writes its damaged disc into a fresh folder that lasts for one pass, so no
        // case sees the files of another.
        QTemporaryDir work;
        const QString path = TestDisc::damagedDisc(c.damage, c.image, work.path());
        ASSERT_FALSE(path.isEmpty());
        const Finished read = readDisc(path);
        EXPECT_FALSE(read.ok);
        ASSERT_TRUE(read.disc);
        EXPECT_EQ(read.disc->m_TitleCount, 0u);
    }
    // Still here: the next disc reads as ever.
    EXPECT_TRUE(readDisc(fixture.folder).ok);
}

TEST(GetDvdInfoThread, MissingMovieInformationModuleStillReadsTheDisc)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    // Only the named module is provided for the rest of this test. The recorder must also exist
    // before the read, or the worker's box would not be recorded.
    PartialProgramFolder folder({ QStringLiteral("iforead") });
    TestSupport::MessageBoxRecorder boxes;
    const Finished read = readDisc(fixture.folder);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.disc->m_VolumeName, "Holiday");
    // A worker's error box reaches the user-interface thread as a queued call.
    TestSupport::waitFor([&] { return !boxes.boxes().isEmpty(); }, 2000);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].startsWith("Error(126)|"));
}
