/*
 * Checks the reader of the version record that is embedded in the program's own ELF file. The
 * running test program serves as the valid sample, and damaged copies of it serve as the files
 * that must be refused. A failed load has to leave the values of an earlier successful one in
 * place.
 */
#include "foundation/ExeVersionInfo.h"

#include "VeltProduct.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Applies the change to the bytes in memory and writes them to a new file, so the running program
// is not touched. The copy is closed on return, which flushes it before the caller loads it.
QString copyOfSelf(const QTemporaryDir& dir, const QString& name, const std::function<void(QByteArray&)>& change)
{
    QFile self(QCoreApplication::applicationFilePath());
    EXPECT_TRUE(self.open(QIODevice::ReadOnly));
    QByteArray bytes = self.readAll();
    change(bytes);
    const QString path = dir.filePath(name);
    QFile copy(path);
    EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    return path;
}

} // namespace

TEST(ExeVersionInfo, ReadsTheProductIdentityFromTheRunningProgram)
{
    TExeVersionInfo info;
    ASSERT_TRUE(info.Load(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(info.GetValue(QStringLiteral("FileDescription")), QStringLiteral("Velt Video Converter"));
    EXPECT_EQ(info.GetValue(QStringLiteral("ProductName")), QStringLiteral("Velt Video Converter"));
    EXPECT_EQ(info.GetValue(QStringLiteral("CompanyName")), QStringLiteral("Morvanek"));
    EXPECT_EQ(info.GetValue(QStringLiteral("ProductVersion")), QStringLiteral(VELT_PRODUCT_VERSION));
    // A key without a value gives an empty string, and so does a known key in the wrong case: the
    // lookup is case-sensitive.
    EXPECT_EQ(info.GetValue(QStringLiteral("Comments")), QString());
    EXPECT_EQ(info.GetValue(QStringLiteral("SpecialBuild")), QString());
    EXPECT_EQ(info.GetValue(QStringLiteral("productversion")), QString());
}

TEST(ExeVersionInfo, FilesWithoutARecordFailAndLeaveTheValues)
{
    QTemporaryDir dir;
    const auto replaceAll = [](const QByteArray& from, const QByteArray& to) {
        // Captures by value because the arguments are temporaries that are gone when the change is
        // applied. Both texts of a pair have equal length, so the offsets inside the ELF file stay
        // valid.
        return [from, to](QByteArray& bytes) { bytes.replace(from, to); };
    };
    struct Case {
        const char* name;
        QString path;
    };
    const Case cases[] = {
        { "missing file", dir.filePath(QStringLiteral("missing")) },
        { "text file", copyOfSelf(dir, QStringLiteral("text"), [](QByteArray& bytes) { bytes = "CompanyName=x\n"; }) },
        { "ELF file without the section",
            copyOfSelf(dir, QStringLiteral("renamed"), replaceAll(".velt.version", ".velt.versioX")) },
        { "section without the record",
            copyOfSelf(dir, QStringLiteral("badmagic"), replaceAll("VELTVERSION1", "VELTVERSION2")) },
        { "truncated ELF file",
            copyOfSelf(dir, QStringLiteral("short"), [](QByteArray& bytes) { bytes.truncate(200); }) },
        { "empty file", copyOfSelf(dir, QStringLiteral("empty"), [](QByteArray& bytes) { bytes.clear(); }) },
    };
    for (const Case& c : cases) {
        TExeVersionInfo info;
        // Fills the object first; without this the check after the failed load could not tell kept
        // values from lost ones.
        ASSERT_TRUE(info.Load(QCoreApplication::applicationFilePath()));
        EXPECT_FALSE(info.Load(c.path)) << c.name;
        EXPECT_EQ(info.GetValue(QStringLiteral("FileDescription")), QStringLiteral("Velt Video Converter")) << c.name;
    }
    // An object that has loaded nothing answers with an empty string.
    EXPECT_EQ(TExeVersionInfo().GetValue(QStringLiteral("FileDescription")), QString());
}
