#include "readers/GetDvdInfoThread.h"

#include "DiscTestSupport.h"
#include "iforead/ChildDiscRead.h"
#include "items/CompactDiscInfo.h"
#include "support/EnvironmentOverride.h"
#include "support/ProcessList.h"
#include "support/TestDisc.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct Finished {
    bool ok = false;
    std::unique_ptr<CompactDiscInfo> disc;
    QByteArray log; // the reader's log of the read
};

Finished readDisc(const QString& path, const QString& volumeName = QString())
{
    QTemporaryDir data;
    auto disc = std::make_unique<CompactDiscInfo>();
    disc->m_VolumeName = volumeName;
    TGetDvdInfoThread thread(std::move(disc));
    thread.FetchMovieInfo = true;
    thread.ReaderLogPath = data.filePath(QStringLiteral("titlelog.log"));
    thread.DataFolder = data.path() + u'/';
    thread.DiscPath = path;
    thread.AudioLanguage = QStringLiteral("German");
    thread.start();
    // The thread may need the user-interface thread for a message box.
    EXPECT_TRUE(TestSupport::waitFor([&] { return thread.isFinished(); })) << "the reading thread runs on";
    QFile log(thread.ReaderLogPath);
    return { thread.ReadSucceeded(), thread.TakeDiscInfo(),
        log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray() };
}

// A program folder whose structure module runs a disc reader that hangs: a copy of the real module (the
// reader is found beside the module's own file) with the launcher beside it, as in the program folder. The
// stand-in waits in itself for a FIFO nobody writes, so that while it lives its command line names the folder.
class HangingReaderFolder {
public:
    HangingReaderFolder()
        : m_source(TestSupport::programFolder())
        , m_folder(m_dir.path() + u'/')
    {
        QFile::copy(m_source + QStringLiteral("iforead.so"), m_dir.filePath(QStringLiteral("iforead.so")));
        QFile::link(
            m_source + QStringLiteral("velt-child-launcher"), m_dir.filePath(QStringLiteral("velt-child-launcher")));
        const QString never = m_dir.filePath(QStringLiteral("never"));
        ::mkfifo(QFile::encodeName(never).constData(), S_IRUSR | S_IWUSR);
        QFile reader(m_dir.filePath(QStringLiteral("velt-disc-reader")));
        if (reader.open(QIODevice::WriteOnly))
            reader.write(QStringLiteral("#!/bin/sh\nread line < '%1'\n").arg(never).toUtf8());
        reader.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path() const { return m_dir.path(); }

private:
    QString m_source;
    QTemporaryDir m_dir;
    TestSupport::ProgramFolderOverride m_folder;
};

using TestSupport::EnvironmentOverride;

} // namespace

TEST(GetDvdInfoThread, NamesTheDiscAfterItsFolderOrImageUnlessLabelled)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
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
    ASSERT_TRUE(read.disc);
    EXPECT_EQ(read.disc->m_VolumeName, QString());
    EXPECT_EQ(read.disc->m_TitleCount, 0u);
}

TEST(GetDvdInfoThread, ADamagedDiscIsUnreadableAndLeavesTheProgramRunning)
{
    using TestDisc::Damage;
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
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

// A title set that cannot be read costs its own titles only: the disc's other titles are read with their
// numbers on the disc, each as the intact disc gives it, and the lost title is named, in a folder and in an
// image alike; the reader's log says which title set failed.
TEST(GetDvdInfoThread, ADamagedTitleSetLeavesTheOtherTitlesAndIsNamed)
{
    const QString intactDisc = TestDisc::ntscDisc();
    ASSERT_FALSE(intactDisc.isEmpty());
    const Finished intact = readDisc(intactDisc);
    ASSERT_TRUE(intact.ok);
    ASSERT_EQ(intact.disc->m_TitleCount, 4u);
    for (const bool image : { false, true }) {
        SCOPED_TRACE(image ? "in an image" : "in a folder");
        QTemporaryDir work;
        const QString path = TestDisc::damagedDisc(TestDisc::Damage::SecondTitleSetCut, image, work.path());
        ASSERT_FALSE(path.isEmpty());
        const Finished read = readDisc(path);
        ASSERT_TRUE(read.ok) << read.log.constData();
        ASSERT_EQ(read.disc->m_TitleCount, 3u);
        EXPECT_EQ(read.disc->m_UnreadableTitles, QList<int32_t> { 2 });
        const uint32_t kept[] = { 0, 2, 3 }; // of the intact disc's titles
        for (uint32_t i = 0; i < 3; ++i) {
            const MediaFileInfo& title = read.disc->m_Titles[i];
            const MediaFileInfo& same = intact.disc->m_Titles[kept[i]];
            EXPECT_EQ(title.m_TitleNo, same.m_TitleNo) << i;
            EXPECT_EQ(title.m_Duration, same.m_Duration) << i;
            EXPECT_EQ(title.m_AudioCount, same.m_AudioCount) << i;
        }
        // The main title is the intact disc's, found by its place among the titles read.
        EXPECT_EQ(read.disc->m_Titles[read.disc->m_MainTitle].m_TitleNo,
            intact.disc->m_Titles[intact.disc->m_MainTitle].m_TitleNo);
        EXPECT_TRUE(read.log.contains("Title 2: title set 2 cannot be read")) << read.log.constData();
    }
}

// A reader that never ends is killed at the time limit (shortened here from a minute) and the disc is one
// that cannot be read; the read returns instead of hanging.
TEST(GetDvdInfoThread, AReaderThatHangsIsKilledAtItsTimeLimitAndTheDiscIsUnreadable)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    const EnvironmentOverride limit(DiscStructure::TimeLimitVariable, "1000");
    const HangingReaderFolder folder;
    const Finished read = readDisc(fixture.folder);
    EXPECT_FALSE(read.ok);
    ASSERT_TRUE(read.disc);
    EXPECT_EQ(read.disc->m_TitleCount, 0u);
    EXPECT_TRUE(read.log.contains("The disc reader took too long and was stopped")) << read.log.constData();
    EXPECT_EQ(TestSupport::processesNaming(folder.path()), QList<pid_t>());
}

TEST(GetDvdInfoThread, MissingMovieInformationModuleStillReadsTheDisc)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    PartialProgramFolder folder({ QStringLiteral("iforead") });
    TestSupport::MessageBoxRecorder boxes;
    const Finished read = readDisc(fixture.folder);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.disc->m_VolumeName, "Holiday");
    // A worker's error box reaches the user-interface thread as a queued call.
    TestSupport::waitFor([&] { return !boxes.boxes().isEmpty(); });
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].startsWith("Error(126)|"));
}
