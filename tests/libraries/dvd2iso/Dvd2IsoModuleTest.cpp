/*
 * Drives the disc copying module through its exported functions, using generated test discs. The
 * order of calls is fixed: a source is opened to get a handle, the copy runs with that handle, and
 * the counters are read for the same handle afterwards. A handle of 0 means the source was
 * refused, and a copy result of 0 means the copy failed or was stopped. What was written is then
 * compared with the source on disk, including that nothing is left after a failure.
 */
#include "dvd2iso/Dvd2IsoApi.h"
#include "platform/ModuleLoader.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int32_t ReadSectors = 32;

// A file that cannot be read and an empty one look alike here, so callers first check the copy's
// result or the list of files.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Dvd2IsoModule : public testing::Test {
protected:
    void SetUp() override
    {
        // Checked first because the tests build on this disc. They only read it: all output goes
        // to temporary folders.
        ASSERT_TRUE(TestDisc::holidayDisc().isValid());
        m_module = ModuleLoader::load(TestSupport::programFolder() + QStringLiteral("dvd2iso.so"));
        m_open = ModuleLoader::symbolAs<OpenDVDFunction>(m_module, "OpenDVD");
        m_copy = ModuleLoader::symbolAs<DvdCopyFunction>(m_module, "dvdCopy");
        m_stop = ModuleLoader::symbolAs<StopProcessFunction>(m_module, "StopProcess");
        m_percent = ModuleLoader::symbolAs<CopyProcessFunction>(m_module, "CopyProcess");
        m_copied = ModuleLoader::symbolAs<SectorCountFunction>(m_module, "CopiedSector");
        m_total = ModuleLoader::symbolAs<SectorCountFunction>(m_module, "TotalSector");
        m_bad = ModuleLoader::symbolAs<SectorCountFunction>(m_module, "BadSector");
        // The tests call these pointers unchecked, so one missing export has to stop them all.
        ASSERT_TRUE(m_open && m_copy && m_stop && m_percent && m_copied && m_total && m_bad);
        EXPECT_NE(ModuleLoader::symbol(m_module, "CloseDVD"), nullptr);
    }
    void TearDown() override { ModuleLoader::free(m_module); }

    // The encoded name is a temporary that lives until the call returns. A null QString arrives as
    // an empty path and not as a null pointer, which is why the null case calls m_open directly.
    int32_t open(const QString& source) { return m_open(QFile::encodeName(source).constData()); }
    int32_t copy(int32_t handle, const QString& output, int32_t folder)
    {
        return m_copy(handle, QFile::encodeName(output).constData(), ReadSectors, folder);
    }
    // Every copied sector counted, nothing unreadable, 100 %.
    void expectComplete(int32_t handle)
    {
        EXPECT_EQ(m_percent(handle), 100);
        // Without this check, 0 copied of 0 sectors would pass as a complete copy.
        EXPECT_GT(m_total(handle), 0u);
        EXPECT_EQ(m_copied(handle), m_total(handle));
        EXPECT_EQ(m_bad(handle), 0u);
    }
    QString out(const QString& name) const { return m_temp.filePath(name); }

    OpenDVDFunction m_open = nullptr;
    DvdCopyFunction m_copy = nullptr;
    StopProcessFunction m_stop = nullptr;
    CopyProcessFunction m_percent = nullptr;
    SectorCountFunction m_copied = nullptr;
    SectorCountFunction m_total = nullptr;
    SectorCountFunction m_bad = nullptr;
    QTemporaryDir m_temp;

private:
    ModuleLoader::Handle m_module = nullptr;
};

} // namespace

TEST_F(Dvd2IsoModule, OpensDvdFoldersAndImagesOnly)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    // The disc's root, its VIDEO_TS folder and an image are all accepted as sources.
    for (const QString& source : { disc.folder, disc.videoTs, disc.labelledImage })
        EXPECT_NE(open(source), 0) << source.toStdString();
    for (const QString& source :
        { disc.dataImage, disc.textImage, out(QStringLiteral("missing")), m_temp.path(), QString() })
        EXPECT_EQ(open(source), 0) << source.toStdString();
    EXPECT_EQ(m_open(nullptr), 0);
    // A number that was never handed out as a handle reads as no progress.
    EXPECT_EQ(m_percent(12345), 0);
}

TEST_F(Dvd2IsoModule, AnImageIsCopiedSectorBySectorIntoANewImage)
{
    const QString image = TestDisc::holidayDisc().labelledImage;
    const int32_t handle = open(image);
    ASSERT_NE(handle, 0);
    ASSERT_NE(copy(handle, out(QStringLiteral("copy é.iso")), DVD2ISO_TO_IMAGE), 0);
    // A copy by sectors has to match its source byte for byte, file system included.
    EXPECT_EQ(contents(out(QStringLiteral("copy é.iso"))), contents(image));
    expectComplete(handle);
}

TEST_F(Dvd2IsoModule, TheFilesOfAFolderOrAnImageAreCopiedAsTheyAre)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    // Both listings are sorted by name, so they can be compared as lists. The plain folder is the
    // reference for the image source as well.
    const QStringList files = QDir(disc.videoTs).entryList(QDir::Files, QDir::Name);
    // With an empty list the loop below would compare nothing and still pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& source : { disc.folder, disc.labelledImage }) {
        SCOPED_TRACE(source.toStdString());
        // A new target for each source, since files left by the first copy would make the second
        // one fail.
        QTemporaryDir target;
        const int32_t handle = open(source);
        ASSERT_NE(handle, 0);
        ASSERT_NE(copy(handle, target.path() + u'/', DVD2ISO_TO_FOLDER), 0);
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files, QDir::Name), files);
        for (const QString& file : files)
            EXPECT_EQ(contents(target.filePath(file)), contents(QDir(disc.videoTs).filePath(file)))
                << file.toStdString();
        expectComplete(handle);
    }
}

TEST_F(Dvd2IsoModule, AFolderBecomesAnImageThroughTheImageMaker)
{
    const int32_t handle = open(TestDisc::holidayDisc().videoTs);
    ASSERT_NE(handle, 0);
    ASSERT_NE(copy(handle, out(QStringLiteral("folder.iso")), DVD2ISO_TO_IMAGE), 0);
    // An image built from a folder has no original to be compared with, so the module itself has
    // to recognise the result as a DVD.
    EXPECT_NE(open(out(QStringLiteral("folder.iso"))), 0);
    expectComplete(handle);
    // Folders are listed too, so any working file or folder left beside the image would show.
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("folder.iso") });
}

TEST_F(Dvd2IsoModule, NothingIsOverwrittenAndAStoppedCopyLeavesNothing)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    const QString existing = out(QStringLiteral("existing.iso"));
    ASSERT_TRUE(TestMedia::writeFile(existing, "mine"));
    // An image source and a folder source reach the image by different routes, a sector copy and
    // the image maker. Both have to refuse an existing file.
    for (const QString& source : { disc.labelledImage, disc.folder }) {
        const int32_t handle = open(source);
        EXPECT_EQ(copy(handle, existing, DVD2ISO_TO_IMAGE), 0) << source.toStdString();
    }
    EXPECT_EQ(contents(existing), QByteArray("mine"));

    // A file already in the folder ends the copy, which takes back what it wrote.
    QTemporaryDir target;
    // The name is one that the disc holds too, so the copy is bound to meet it.
    ASSERT_TRUE(TestMedia::writeFile(target.filePath(QStringLiteral("VTS_01_1.VOB")), "mine"));
    EXPECT_EQ(copy(open(disc.folder), target.path(), DVD2ISO_TO_FOLDER), 0);
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList { QStringLiteral("VTS_01_1.VOB") });
    EXPECT_EQ(contents(target.filePath(QStringLiteral("VTS_01_1.VOB"))), QByteArray("mine"));

    for (const int32_t mode : { DVD2ISO_TO_IMAGE, DVD2ISO_TO_FOLDER }) {
        const int32_t handle = open(disc.labelledImage);
        // The stop is requested before the copy begins and has to be remembered for that handle.
        // This gives the same result on every run, with no second thread to time.
        EXPECT_NE(m_stop(handle), 0);
        QTemporaryDir stopped;
        EXPECT_EQ(
            copy(handle, mode == DVD2ISO_TO_IMAGE ? stopped.filePath(QStringLiteral("s.iso")) : stopped.path(), mode),
            0);
        EXPECT_TRUE(QDir(stopped.path()).isEmpty());
    }
    // 7 is neither of the two modes, so the copy is refused although the source is good.
    EXPECT_EQ(copy(open(disc.labelledImage), out(QStringLiteral("x.iso")), 7), 0);
}

TEST_F(Dvd2IsoModule, DamagedDiscsAreCopiedAsTheyAreAndAFolderHoldingAFifoIsRefused)
{
    using TestDisc::Damage;
    // Opening and copying are judged apart, because a damaged source can open and still fail
    // later. A manager file of 2049 bytes is one byte longer than a 2048-byte sector, so its last
    // sector is incomplete.
    const struct {
        Damage damage;
        bool image;
        bool opens;
        // Has a meaning only where `opens` is true: the loop leaves a refused source before it
        // tries a copy.
        bool copies;
    } cases[] = {
        { Damage::ManagerCutTo2048, false, true, true },
        // A file that ends inside a sector of an image cannot be read block by block: the copy fails.
        { Damage::ManagerCutTo2049, true, true, false },
        { Damage::ChainCount999, false, true, true },
        { Damage::ChainCount999, true, true, true },
        { Damage::TitleSetSector5Zeroed, false, true, true },
        { Damage::ManagerIsFifo, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << (c.image ? " in an image" : " in a folder"));
        QTemporaryDir work, target;
        const QString source = TestDisc::damagedDisc(c.damage, c.image, work.path());
        // An empty path means the damaged disc could not be made. Going on would test the refusal
        // of an empty path instead.
        ASSERT_FALSE(source.isEmpty());
        const int32_t handle = open(source);
        // For the FIFO the refusal has to come at this point, since opening it to read would wait
        // for a writer.
        EXPECT_EQ(handle != 0, c.opens);
        if (handle == 0)
            continue;
        // The backup copies the structure files without reading them, so the damage is copied too.
        EXPECT_EQ(copy(handle, target.path() + u'/', DVD2ISO_TO_FOLDER) != 0, c.copies);
        if (c.copies)
            expectComplete(handle);
        else
            EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList());
    }
}
