/*
 * Loads the built IsoReader module the way a program would, by path and symbol name, and checks
 * what it reports for generated disc images. The fixture resolves the entry points before each
 * test, and the tests then pass a path and a caller-owned record through read() and compare the
 * label, the entry count and the stored paths. The images come from shared fixtures, so each test
 * first asserts that its image could be made.
 */
#include "IsoReader/IsoReaderApi.h"
#include "platform/ModuleLoader.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class IsoReaderModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_module = ModuleLoader::load(TestSupport::programFolder() + QStringLiteral("IsoReader.so"));
        m_getInfo = ModuleLoader::symbolAs<GetIsoInfoFunction>(m_module, "get_iso_info");
        m_extract = ModuleLoader::symbolAs<ExtractIfoFileFunction>(m_module, "extract_ifo_file");
        // A failed assertion here skips the test body, so no test calls through a null pointer;
        // TearDown still runs.
        ASSERT_NE(m_getInfo, nullptr);
        ASSERT_NE(m_extract, nullptr);
    }
    void TearDown() override { ModuleLoader::free(m_module); }

    int32_t read(const QString& path, IsoReaderInfo& info)
    {
        // The UTF-16 text belongs to the QString, so the pointer is good only while path stays
        // unchanged during the call.
        return m_getInfo(reinterpret_cast<const char16_t*>(path.utf16()), &info);
    }

    static QString text(const char16_t* units) { return QString::fromUtf16(units); }

    // Tests call this one directly, so it is protected; get_iso_info stays private behind read().
    ExtractIfoFileFunction m_extract = nullptr;

private:
    void* m_module = nullptr;
    GetIsoInfoFunction m_getInfo = nullptr;
};

// A UDF image of 150 files in one folder beside a file at the top.
QString manyFilesImage()
{
    const QStringList recipe { QStringLiteral("genisoimage -quiet -udf -V 'MANY FILES'"),
        QStringLiteral("TOP.TXT: top"), QStringLiteral("MANY/F000.TXT..F149.TXT: x") };
    // The lambda does not read the recipe, so a change to the tree or the command must be made in
    // both.
    return TestSupport::sharedFixture(QStringLiteral("isoreader-150-files.iso"), recipe, [](const QString& path) {
        QTemporaryDir work;
        QDir().mkpath(work.filePath(QStringLiteral("tree/MANY")));
        bool written = TestMedia::writeFile(work.filePath(QStringLiteral("tree/TOP.TXT")), "top\n");
        // Numbers are padded to three digits: 7 gives F007.TXT.
        for (int i = 0; i < 150; ++i)
            written = written
                && TestMedia::writeFile(
                    work.filePath(QStringLiteral("tree/MANY/F%1.TXT").arg(i, 3, 10, QChar(u'0'))), "x");
        return written
            && TestSupport::runProgram(QStringLiteral("genisoimage"),
                { "-quiet", "-udf", "-V", "MANY FILES", "-o", path, work.filePath(QStringLiteral("tree")) });
    });
}

} // namespace

TEST_F(IsoReaderModule, ListsADvdImageBreadthFirstWithItsLabel)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    auto info = std::make_unique<IsoReaderInfo>();
    ASSERT_EQ(read(fixture.labelledImage, *info), ISOREADER_OK);
    EXPECT_EQ(text(info->volumeLabel), "  HOLIDAY TRIP  ");
    ASSERT_EQ(info->entryCount, 7);
    QStringList entries;
    for (int i = 0; i < info->entryCount; ++i)
        entries.append(text(info->entries[i]));
    // Breadth first means that both top folders come before anything inside either of them.
    EXPECT_EQ(entries.mid(0, 2), (QStringList { "/AUDIO_TS", "/VIDEO_TS" }));
    EXPECT_TRUE(entries.contains("/VIDEO_TS/VIDEO_TS.IFO"));
    EXPECT_TRUE(entries.contains("/VIDEO_TS/VTS_01_1.VOB"));
    EXPECT_EQ(m_extract(), ISOREADER_FAILED);
}

TEST_F(IsoReaderModule, CountsEveryEntryAndStoresTheFirstHundred)
{
    const QString image = manyFilesImage();
    ASSERT_FALSE(image.isEmpty());
    auto info = std::make_unique<IsoReaderInfo>();
    ASSERT_EQ(read(image, *info), ISOREADER_OK);
    EXPECT_EQ(text(info->volumeLabel), "MANY FILES");
    // 150 files, the MANY folder and TOP.TXT make 152, more than the record stores, so this count
    // is no bound for reading entries.
    EXPECT_EQ(info->entryCount, 152);
    QStringList top { text(info->entries[0]), text(info->entries[1]) };
    // Sorted because the order of the two top entries is not part of the check.
    top.sort();
    EXPECT_EQ(top, (QStringList { "/MANY", "/TOP.TXT" }));
    // Index 99 is the hundredth entry: two from the top level, then the 98th from MANY.
    EXPECT_TRUE(text(info->entries[99]).startsWith("/MANY/F"));
}

TEST_F(IsoReaderModule, FilesWithoutUdfFail)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    for (const QString& path :
        { fixture.iso9660Image, fixture.textImage, fixture.folder + QStringLiteral("/none.iso") }) {
        auto info = std::make_unique<IsoReaderInfo>();
        EXPECT_EQ(read(path, *info), ISOREADER_FAILED) << path.toStdString();
    }
}
