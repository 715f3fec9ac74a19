/*
 * Pins down how WinIniFile reads and edits INI files, using real files in temporary directories. A
 * typical test lays down exact bytes with writeFile(), acts through a WinIniFile, and then
 * compares its answers or the raw bytes from readFile(), so that damage to untouched lines shows
 * as well. Two tests cover sharing: threads, and then separate processes, write one file through
 * WinIniFile objects of their own, and the keys are counted afterwards.
 */
#include "platform/WinIniFile.h"

#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Puts the text into config.ini in the directory, replacing what an earlier call left there. The
// QFile closes as the function returns, so the bytes have left its buffer before the caller opens
// the path.
QString writeFile(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// Returns the bytes without text mode or decoding, so that line ends and bytes that are not UTF-8
// can be compared exactly.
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
    // Both prefixes mean hexadecimal: 0x1F90 is 4096 + 15*256 + 9*16 = 8080, and $10 is 16. Spaces
    // around a number do not matter.
    const QString path = writeFile(dir,
        "[Proxy]\nHex=0x1F90\nDollar=$10\nPlain= 8080 "
        "\nNegative=-3\nWord=abc\nTrailing=12ab\nEmpty=\nHuge=99999999999\n");
    const WinIniFile ini(path);
    struct Case {
        const char* key;
        int expected;
    };
    // The default 7 is none of the numbers in the file, so a 7 shows that the text was rejected as
    // a whole: 12ab does not give 12, and 99999999999, too large for a 32-bit int, is not cut down
    // to fit.
    for (const Case& c : { Case { "Hex", 8080 }, Case { "Dollar", 16 }, Case { "Plain", 8080 }, Case { "Negative", -3 },
             Case { "Word", 7 }, Case { "Trailing", 7 }, Case { "Empty", 7 }, Case { "Huge", 7 },
             Case { "Missing", 7 } })
        EXPECT_EQ(ini.readInteger(QStringLiteral("proxy"), QString::fromLatin1(c.key), 7), c.expected) << c.key;
}

TEST(WinIniFile, MatchesSectionsAndKeysWithoutCaseAndKeepsOrder)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[Global Settings]\nB=2\nA=1\n\n[Other]\nX=\"quoted value\"\n");
    WinIniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("GLOBAL settings"), QStringLiteral("b"), QString()), QStringLiteral("2"));
    // Reading drops the quotes around a value, but the file keeps them, as the byte comparison
    // below shows.
    EXPECT_EQ(ini.readString(QStringLiteral("Other"), QStringLiteral("X"), QString()), QStringLiteral("quoted value"));

    // An existing key is replaced where it stands and keeps its spelling, so writing "a" turns A=1
    // into A=9. The new key C goes after the last key, ahead of the blank line that ends the
    // section. The unknown section New is added at the end of the file, with a blank line before
    // it.
    ASSERT_TRUE(ini.writeString(QStringLiteral("global settings"), QStringLiteral("a"), QStringLiteral("9")));
    ASSERT_TRUE(ini.writeBool(QStringLiteral("Global Settings"), QStringLiteral("C"), true));
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("New"), QStringLiteral("K"), -5));
    EXPECT_EQ(
        readFile(path), QByteArray("[Global Settings]\nB=2\nA=9\nC=1\n\n[Other]\nX=\"quoted value\"\n\n[New]\nK=-5\n"));
    // Keys are listed in file order, B before A, and not sorted.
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
    // Erasing a section takes its keys along but must leave its neighbour: a still holds j=2 and
    // is the one section listed afterwards.
    EXPECT_TRUE(ini.eraseSection(QStringLiteral("B")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("b")));
    EXPECT_EQ(ini.readSections(), QStringList({ "a" }));
}

TEST(WinIniFile, MissingFileReadsDefaultsAndUnwritableFileFailsWithoutThrowing)
{
    QTemporaryDir dir;
    WinIniFile missing(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(
        missing.readString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_TRUE(missing.readSections().isEmpty());

    // The path treats a plain file as a directory, so it cannot be created whatever rights the
    // test runs with. The failure has to come back as false, not as an exception.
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
    // The mask keeps the owner (0x7000), group (0x0070) and other (0x0007) bits. It drops Qt's
    // "User" bits (0x0700), which describe the current user and would repeat the owner's rights
    // here.
    EXPECT_EQ(QFile::permissions(ini.fileName()) & QFileDevice::Permissions(0x7077),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
            // Each thread has its own object, so nothing but the file is shared, and the writes
            // must be kept apart inside WinIniFile. A write based on a stale copy of the file
            // would drop another thread's keys.
            WinIniFile ini(path);
            for (int k = 0; k < keysPerThread; ++k)
                ini.writeInteger(QStringLiteral("convert"), QStringLiteral("T%1K%2").arg(t).arg(k), k);
        }));
    }
    // All threads are started before the first wait; otherwise they would run one after another
    // and never compete.
    for (QThread* writer : writers)
        writer->start();
    for (QThread* writer : writers) {
        // A QThread must have finished before it is deleted.
        writer->wait();
        delete writer;
    }
    // 4 threads with 25 distinct keys each, T0K0 to T3K24, must leave 100 keys. The threads ignore
    // the result of each write, so a failed one shows up here too.
    EXPECT_EQ(WinIniFile(path).readSection(QStringLiteral("convert")).size(), threadCount * keysPerThread);
}

TEST(WinIniFile, AwkwardValuesReadBackAsWritten)
{
    QTemporaryDir dir;
    WinIniFile ini(dir.filePath(QStringLiteral("config.ini")));
    const QString values[]
        = { QStringLiteral(" leading space"), QStringLiteral("trailing space "), QStringLiteral("\"in quotes\""),
              QStringLiteral("'in single quotes'"), QStringLiteral("  "), QStringLiteral("\""), QStringLiteral("a=b"),
              QStringLiteral("[not a section]"), QStringLiteral(";not a comment"), QStringLiteral("tab\tinside"),
              QStringLiteral("\u00d6kologie \u65e5\u672c"), QString() };
    int n = 0;
    for (const QString& value : values) {
        const QString key = QStringLiteral("Key%1").arg(n++);
        ASSERT_TRUE(ini.writeString(QStringLiteral("Values"), key, value)) << value.toStdString();
        // The default "absent" differs from every value in the list, so the empty string at its
        // end counts as stored only if the key is really there.
        EXPECT_EQ(ini.readString(QStringLiteral("Values"), key, QStringLiteral("absent")), value)
            << value.toStdString();
    }
    // One key per value: text such as "a=b" or "[not a section]" has not added a key or opened
    // another section.
    EXPECT_EQ(ini.readSection(QStringLiteral("Values")).size(), n);
}

TEST(WinIniFile, KeysAndValuesThatCannotBeReadBackAreRefused)
{
    QTemporaryDir dir;
    const QByteArray original = "[Log]\nstatus=1\n";
    const QString path = writeFile(dir, original);
    WinIniFile ini(path);
    struct Case {
        const char* what;
        QString section;
        QString key;
        QString value;
    };
    const QString log = QStringLiteral("Log");
    const QString key = QStringLiteral("convert");
    // Each entry would change its meaning on the way back. The first value would become three
    // lines and open a section Proxy; the key "a=b" with value 1 would read as key "a" with value
    // "b=1"; the space at the end of "key " would be lost.
    const Case cases[] = {
        { "value with a line feed", log, key, QStringLiteral("/home/a\n[Proxy]\nHost=evil") },
        { "value with a carriage return", log, key, QStringLiteral("a\rb") },
        { "key with =", log, QStringLiteral("a=b"), QStringLiteral("1") },
        { "key starting with ;", log, QStringLiteral(";key"), QStringLiteral("1") },
        { "key starting with [", log, QStringLiteral("[key]"), QStringLiteral("1") },
        { "key with a line feed", log, QStringLiteral("a\nb=1"), QStringLiteral("1") },
        { "key with a space at its end", log, QStringLiteral("key "), QStringLiteral("1") },
        { "section with ]", QStringLiteral("a]b"), key, QStringLiteral("1") },
        { "section with a line feed", QStringLiteral("a\n[b"), key, QStringLiteral("1") },
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that the message of an earlier refusal cannot satisfy
        // this one.
        TestSupport::LogCapture capture;
        EXPECT_FALSE(ini.writeString(c.section, c.key, c.value)) << c.what;
        EXPECT_TRUE(capture.text().contains(QStringLiteral("cannot be stored"))) << c.what;
        EXPECT_EQ(readFile(path), original) << c.what;
    }
}

TEST(WinIniFile, WritesKeepEveryLineTheyDoNotChange)
{
    QTemporaryDir dir;
    // The text mixes what a rewrite could easily spoil: both comment styles, bytes that are not
    // valid UTF-8 (\xe9, \xfc), a line without "=", and a section with CRLF line ends.
    const QByteArray original = "; written by hand\n"
                                "[Global Settings]\n"
                                "# a note in another style\n"
                                "Name=Caf\xe9 du \xfc\n"
                                "A=1\n"
                                "a line that is no setting\n"
                                "\n"
                                "[Other]\r\n"
                                "X = \"spaced\" \r\n";
    const QString path = writeFile(dir, original);
    WinIniFile ini(path);
    ASSERT_TRUE(ini.writeString(QStringLiteral("global settings"), QStringLiteral("a"), QStringLiteral("2")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("Global Settings"), QStringLiteral("New"), QStringLiteral("v")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("Other"), QStringLiteral("Y"), QStringLiteral("2")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("Third"), QStringLiteral("K"), QStringLiteral("3")));
    // Deleting a key that does not exist counts as success and leaves the file as it is.
    ASSERT_TRUE(ini.deleteKey(QStringLiteral("Other"), QStringLiteral("missing")));
    // New=v follows the last key of its section, not the last line, so the line that is no setting
    // moves below it. Y=2 ends in a bare line feed although its section uses CRLF; the existing
    // lines keep their own ends.
    EXPECT_EQ(readFile(path),
        QByteArray("; written by hand\n"
                   "[Global Settings]\n"
                   "# a note in another style\n"
                   "Name=Caf\xe9 du \xfc\n"
                   "A=2\n"
                   "New=v\n"
                   "a line that is no setting\n"
                   "\n"
                   "[Other]\r\n"
                   "X = \"spaced\" \r\n"
                   "Y=2\n"
                   "\n"
                   "[Third]\n"
                   "K=3\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("Other"), QStringLiteral("X"), QString()), QStringLiteral("spaced"));
}

// Unlike the thread test, the writers share no memory here, so a lock inside one process would not
// be enough to keep all the keys.
TEST(WinIniFile, TwoProcessesWritingAtOnceLoseNoKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logconfig.ini"));
    constexpr int keysPerProcess = 500;
    QProcess first;
    QProcess second;
    // Both are started before either is waited for, so that their runs can overlap. The prefixes A
    // and B keep their keys distinct.
    first.start(QStringLiteral(VELT_INI_WRITER), { path, QStringLiteral("A"), QString::number(keysPerProcess) });
    second.start(QStringLiteral(VELT_INI_WRITER), { path, QStringLiteral("B"), QString::number(keysPerProcess) });
    ASSERT_TRUE(first.waitForFinished(TestSupport::hangTimeout()));
    ASSERT_TRUE(second.waitForFinished(TestSupport::hangTimeout()));
    // The writer exits with 1 at its first failed write, so 0 means that all 500 were reported as
    // stored.
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
    const WinIniFile ini(path);
    EXPECT_EQ(ini.readSection(QStringLiteral("convert")).size(), 2 * keysPerProcess);
    // The default -1 is never written, so a lost key cannot pass for a stored 0.
    EXPECT_EQ(ini.readInteger(QStringLiteral("convert"), QStringLiteral("A499"), -1), 499);
    EXPECT_EQ(ini.readInteger(QStringLiteral("convert"), QStringLiteral("B0"), -1), 0);
}
