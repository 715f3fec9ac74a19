#include "platform/WinIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(WinIniFile, ReadsIntegersAsTheWindowsProfileFunctionsDo)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir,
        "[Proxy]\nHex=0x1F90\nDollar=$10\nPlain= 8080 \nNegative=-3\nWord=abc\nTrailing=12ab\nEmpty=\nHuge=99999999999\n");
    const WinIniFile ini(path);
    struct Case {
        const char* key;
        int expected;
    };
    for (const Case& c : { Case { "Hex", 8080 }, Case { "Dollar", 16 }, Case { "Plain", 8080 }, Case { "Negative", -3 },
             Case { "Word", 7 }, Case { "Trailing", 7 }, Case { "Empty", 7 }, Case { "Huge", 7 }, Case { "Missing", 7 } })
        EXPECT_EQ(ini.readInteger(QStringLiteral("proxy"), QString::fromLatin1(c.key), 7), c.expected) << c.key;
}

TEST(WinIniFile, MatchesSectionsAndKeysWithoutCaseAndKeepsOrder)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[Global Settings]\nB=2\nA=1\n\n[Other]\nX=\"quoted value\"\n");
    WinIniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("GLOBAL settings"), QStringLiteral("b"), QString()), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("Other"), QStringLiteral("X"), QString()), QStringLiteral("quoted value"));

    ASSERT_TRUE(ini.writeString(QStringLiteral("global settings"), QStringLiteral("a"), QStringLiteral("9")));
    ASSERT_TRUE(ini.writeBool(QStringLiteral("Global Settings"), QStringLiteral("C"), true));
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("New"), QStringLiteral("K"), -5));
    EXPECT_EQ(readFile(path), QByteArray("[Global Settings]\nB=2\nA=9\nC=1\n\n[Other]\nX=quoted value\n\n[New]\nK=-5\n"));
    EXPECT_EQ(ini.readSection(QStringLiteral("global settings")), QStringList({ "B", "A", "C" }));
    EXPECT_EQ(ini.readSectionValues(QStringLiteral("New")), QStringList({ "K=-5" }));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Global Settings"), QStringLiteral("C"), false));
}

TEST(WinIniFile, ErasesAndDeletesAndReportsWhatExists)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[a]\nk=1\nj=2\n[b]\nx=1\n");
    WinIniFile ini(path);
    EXPECT_TRUE(ini.deleteKey(QStringLiteral("A"), QStringLiteral("K")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("a"), QStringLiteral("k")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("a"), QStringLiteral("J")));
    EXPECT_TRUE(ini.eraseSection(QStringLiteral("B")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("b")));
    EXPECT_EQ(ini.readSections(), QStringList({ "a" }));
}

TEST(WinIniFile, MissingFileReadsDefaultsAndUnwritableFileFailsWithoutThrowing)
{
    QTemporaryDir dir;
    WinIniFile missing(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(missing.readString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_TRUE(missing.readSections().isEmpty());

    const QString blocker = writeFile(dir, "x");
    WinIniFile unwritable(blocker + QStringLiteral("/inside.ini"));
    EXPECT_FALSE(unwritable.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v")));
}

TEST(WinIniFile, NewFileGetsTheCreatePermissions)
{
    QTemporaryDir dir;
    WinIniFile ini(dir.filePath(QStringLiteral("private.ini")));
    ini.setCreatePermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(QFile::permissions(ini.fileName()) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(WinIniFile, WritesFromSeveralThreadsToOneFileAreAllKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logconfig.ini"));
    constexpr int threadCount = 4;
    constexpr int keysPerThread = 25;
    QList<QThread*> writers;
    for (int t = 0; t < threadCount; ++t) {
        writers.append(QThread::create([path, t] {
            WinIniFile ini(path);
            for (int k = 0; k < keysPerThread; ++k)
                ini.writeInteger(QStringLiteral("convert"), QStringLiteral("T%1K%2").arg(t).arg(k), k);
        }));
    }
    for (QThread* writer : writers)
        writer->start();
    for (QThread* writer : writers) {
        writer->wait();
        delete writer;
    }
    EXPECT_EQ(WinIniFile(path).readSection(QStringLiteral("convert")).size(), threadCount * keysPerThread);
}
