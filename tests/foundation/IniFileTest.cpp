/*
 * Checks how an IniFile table turns into bytes on disk and back: UTF-16 text, low byte first, with
 * sections, key=value lines and a closing NUL unit. The tests either fill a table, save it and
 * compare the bytes or a second table loaded from them, or write hand-made bytes and load those.
 * Small helpers encode text, move raw bytes through a temporary folder and flatten a table to one
 * line for comparison. Save stamps a date and version into the IniSys section, so expected texts
 * take the date from the table after saving. The last test covers the free function ReplaceAll.
 */
#include "foundation/IniFile.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Works unit by unit, so a character outside the basic plane becomes its two surrogates, four
// bytes. No byte-order mark and no closing NUL are added; callers append those where a case needs
// them.
QByteArray utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar unit : text) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    return bytes;
}

// Opening with WriteOnly truncates, so a second call with the same name replaces the earlier
// contents. The QFile closes as it leaves scope, which flushes the bytes before the caller loads
// the path.
QString writeBytes(const QTemporaryDir& dir, const QByteArray& bytes, const QString& name = QStringLiteral("t.bin"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and so
    // need a void function.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The date a save stamped into the table: a day written as "yyyyMMdd".
QString stampedDate(const IniFile& ini)
{
    // Reading the date back from the table, instead of asking for today's, keeps a test right when
    // midnight passes between the save and the comparison.
    const QString date = ini.GetDate();
    EXPECT_TRUE(QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid()) << date.toStdString();
    return date;
}

// The whole table as "[section]" and "key=value" lines, for comparing loads at a glance.
QString dump(const IniFile& ini, const QStringList& sections)
{
    QStringList lines;
    for (const QString& name : sections) {
        const IniFile::KeyMap* keys = ini.FindSection(name);
        // A missing section prints as "(no B)" while a section without keys prints as "[B]", so
        // the two cases can't be confused in an expected text.
        if (!keys) {
            lines << QStringLiteral("(no %1)").arg(name);
            continue;
        }
        lines << u'[' + name + u']';
        for (const auto& [key, value] : *keys)
            lines << key + u'=' + value;
    }
    return lines.join(u'|');
}

} // namespace

TEST(IniFile, EmptyTableSavedWithVersion3IsTheHundredByteFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.bin"));
    IniFile ini;
    ini.SetVersion(3);
    ASSERT_TRUE(ini.Save(path));

    const QByteArray bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), 100);
    EXPECT_EQ(
        bytes.left(22).toHex(' '), QByteArray("5b 00 49 00 6e 00 69 00 53 00 79 00 73 00 5d 00 0d 00 5c 00 6e 00"));
    // The saved line end is three characters: a carriage return, a backslash and the letter n. The
    // doubled backslash here is C++ escaping for the single one in the file.
    const QString expected
        = QStringLiteral("[IniSys]\r\\nIniDate=") + stampedDate(ini) + QStringLiteral("\r\\nIniVersion=00003\r\\n");
    EXPECT_EQ(bytes, utf16(expected) + QByteArray(2, '\0'));
}

TEST(IniFile, SaveWritesSectionsAndKeysInOrdinalOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.bin"));
    IniFile ini;
    // Written out of order on purpose, so the sorted result can't come from insertion order.
    // Sorting goes by code unit: capitals come before small letters, which puts "global" after
    // "IniSys", and "IndexTable" precedes "IniSys" because d is below i.
    ini.WriteString(QStringLiteral("global"), QStringLiteral("b"), QStringLiteral("2"));
    ini.WriteString(QStringLiteral("IndexTable"), QStringLiteral("a"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("Global"), QStringLiteral("MaxIndex"), QStringLiteral("7"));
    ini.WriteString(QStringLiteral("Global"), QStringLiteral("Empty"), QString());
    ini.WriteString(QStringLiteral("Empty Section"), QStringLiteral("k"), QStringLiteral("v"));
    // Writing an existing key replaces its value, so only k=w reaches the file.
    ini.WriteString(QStringLiteral("Empty Section"), QStringLiteral("k"), QStringLiteral("w"));
    // Empty names are kept as well: they come out first, as "[]" followed by a line holding just
    // "=".
    ini.WriteString(QString(), QString(), QString());
    ASSERT_TRUE(ini.Save(path));

    const QString expected
        = QStringLiteral("[]\r\\n=\r\\n[Empty Section]\r\\nk=w\r\\n[Global]\r\\nEmpty=\r\\nMaxIndex=7\r\\n"
                         "[IndexTable]\r\\na=1\r\\n[IniSys]\r\\nIniDate=%1\r\\nIniVersion=00000\r\\n"
                         "[global]\r\\nb=2\r\\n")
              .arg(stampedDate(ini));
    EXPECT_EQ(readBytes(path), utf16(expected) + QByteArray(2, '\0'));
}

TEST(IniFile, RoundTripsTextsTheFormatCanCarry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trip.bin"));
    struct Case {
        int version;
        const char* versionText;
    };
    // The version text is padded with zeros to five characters, sign included, so -1 gives
    // "-0001". A longer number such as 123456 is written whole, not cut.
    for (const Case& c : { Case { 3, "00003" }, Case { -1, "-0001" }, Case { 123456, "123456" } }) {
        IniFile ini;
        ini.SetVersion(c.version);
        // A lone line feed can live inside a value because the reader ends a line at CR LF only.
        ini.WriteString(QStringLiteral("Explain"), QStringLiteral("1"), QStringLiteral("two\nlines"));
        ini.WriteString(QStringLiteral(" Spaced "), QStringLiteral(" key "), QStringLiteral(" value = with equals "));
        ini.WriteString(QStringLiteral("Ünïcödé 中文"), QStringLiteral("k"), QStringLiteral("日本語"));
        ini.WriteString(QStringLiteral("Empty"), QStringLiteral("x"), QString());
        ASSERT_TRUE(ini.Save(path));

        IniFile loaded;
        ASSERT_TRUE(loaded.Load(path));
        EXPECT_EQ(loaded.GetVersion(), c.version);
        EXPECT_EQ(loaded.GetDate(), stampedDate(ini));
        EXPECT_EQ(loaded.ReadString(QStringLiteral("IniSys"), QStringLiteral("IniVersion"), QString()),
            QString::fromLatin1(c.versionText));
        EXPECT_EQ(
            loaded.ReadString(QStringLiteral("Explain"), QStringLiteral("1"), QString()), QStringLiteral("two\nlines"));
        EXPECT_EQ(loaded.ReadString(QStringLiteral(" Spaced "), QStringLiteral(" key "), QString()),
            QStringLiteral(" value = with equals "));
        EXPECT_EQ(loaded.ReadString(QStringLiteral("Ünïcödé 中文"), QStringLiteral("k"), QString()),
            QStringLiteral("日本語"));
        // A key stored with an empty value counts as present, so the default is not returned.
        EXPECT_EQ(
            loaded.ReadString(QStringLiteral("Empty"), QStringLiteral("x"), QStringLiteral("default")), QString());
        // Neither case nor surrounding blanks are normalised in a lookup, so "spaced" does not
        // find " Spaced ".
        EXPECT_EQ(loaded.ReadString(QStringLiteral("spaced"), QStringLiteral(" key "), QStringLiteral("d")),
            QStringLiteral("d"));
    }
}

TEST(IniFile, SavedSectionWithoutKeysLoadsBackEmpty)
{
    QTemporaryDir dir;
    // Starts from a hand-written file because WriteString takes a key along with the section and
    // so can't make a section without keys.
    const QString path = writeBytes(dir, utf16(QStringLiteral("[Lonely]\r\n[Next]\r\nk=v\r\n")));
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    ASSERT_TRUE(ini.Save(path));
    IniFile loaded;
    ASSERT_TRUE(loaded.Load(path));
    // Must stop the test on failure, since the next line dereferences the pointer.
    ASSERT_NE(loaded.FindSection(QStringLiteral("Lonely")), nullptr);
    EXPECT_TRUE(loaded.FindSection(QStringLiteral("Lonely"))->empty());
    EXPECT_EQ(dump(loaded, { "Lonely", "Next" }), QStringLiteral("[Lonely]|[Next]|k=v"));
}

// What files written by hand or by other programs read as.
TEST(IniFile, LoadsWhatTheReaderAccepts)
{
    // The sections field lists the names to look up, including ones expected to be absent; dump
    // prints them in that order.
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList sections;
        QString expected;
    };
    // The length is given explicitly, as a NUL would otherwise end the text at once.
    const QByteArray nul(2, '\0');
    const QByteArray bom("\xFF\xFE", 2);
    // A block runs from one "[" to the next, and a line counts only if CR LF ends it. The two
    // units after "]" are skipped whatever they are. So in "[A]", "k=v[B]tail", A loses its
    // unfinished k=v, while B skips "ta" and keeps "il". Likewise "[A]B]" skips "B]" and reads the
    // remaining CR LF as an empty line, giving "=". A line without an equals sign becomes both key
    // and value; otherwise the first equals sign splits it.
    const Case cases[] = {
        { "escaped line ends", utf16(QStringLiteral("[A]\r\\nk=v\r\\nx=1\r\\n")) + nul, { "A" }, "[A]|k=v|x=1" },
        { "real line ends", utf16(QStringLiteral("[A]\r\nk=v\r\nx=1\r\n")), { "A" }, "[A]|k=v|x=1" },
        { "bare line feeds give no keys", utf16(QStringLiteral("[A]\nk=v\nx=1\n[B]\nz=2\n")), { "A", "B" }, "[A]|[B]" },
        { "byte-order mark", bom + utf16(QStringLiteral("[A]\r\nk=v\r\n")), { "A" }, "[A]|k=v" },
        { "text before the first section", utf16(QStringLiteral("junk line\r\nmore=1\r\n[A]\r\nk=v\r\n")), { "A" },
            "[A]|k=v" },
        { "last line without line end", utf16(QStringLiteral("[A]\r\nk=v\r\nlast=1")), { "A" }, "[A]|k=v" },
        { "nothing after a NUL counts",
            utf16(QStringLiteral("[A]\r\nk=v\r\n")) + nul + utf16(QStringLiteral("[B]\r\nz=1\r\n")), { "A", "B" },
            "[A]|k=v|(no B)" },
        { "later key wins, repeated section merges",
            utf16(QStringLiteral("[A]\r\nk=1\r\nj=0\r\n[B]\r\nz=1\r\n[A]\r\nk=2\r\nm=3\r\n")), { "A", "B" },
            "[A]|j=0|k=2|m=3|[B]|z=1" },
        { "empty line and line without equals", utf16(QStringLiteral("[A]\r\n\r\nplain line\r\n")), { "A" },
            "[A]|=|plain line=plain line" },
        { "value with equals, spaces kept", utf16(QStringLiteral("[ A ]\r\n k = a=b \r\n")), { " A ", "A" },
            "[ A ]| k = a=b |(no A)" },
        { "case-sensitive names", utf16(QStringLiteral("[Global]\r\nKey=1\r\n[global]\r\nkey=2\r\n")),
            { "Global", "global" }, "[Global]|Key=1|[global]|key=2" },
        { "a value with [ starts a section", utf16(QStringLiteral("[A]\r\nk=v[B]tail\r\nn=1\r\nafter=2\r\n")),
            { "A", "B" }, "[A]|[B]|after=2|il=il|n=1" },
        { "a value holding CR LF is two lines", utf16(QStringLiteral("[A]\r\nk=one\r\ntwo\r\n")), { "A" },
            "[A]|k=one|two=two" },
        { "a key holding = is cut", utf16(QStringLiteral("[A]\r\na=b=c\r\n")), { "A" }, "[A]|a=b=c" },
        { "a name holding ] is cut", utf16(QStringLiteral("[A]B]\r\nk=v\r\n")), { "A" }, "[A]|=|k=v" },
        { "a block without ] is dropped", utf16(QStringLiteral("[A\r\nk=v\r\n[B]\r\nz=1\r\n")), { "A", "B" },
            "(no A)|[B]|z=1" },
        { "odd length: last byte is one unit", utf16(QStringLiteral("[A]\r\nk=v\r\n")) + QByteArray("x"), { "A" },
            "[A]|k=v" },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = writeBytes(dir, c.bytes);
        IniFile ini;
        ASSERT_TRUE(ini.Load(path)) << c.name;
        EXPECT_EQ(dump(ini, c.sections), c.expected) << c.name;
        // None of these inputs holds an IniSys section, so the version reads as 0 and the date as
        // empty.
        EXPECT_EQ(ini.GetVersion(), 0) << c.name;
        EXPECT_EQ(ini.GetDate(), QString()) << c.name;
    }
}

// The format has no way to mark a literal backslash. Loading turns each backslash followed by n
// into a line feed, so the six characters of C:\new come back as five.
TEST(IniFile, AValueWithBackslashNLoadsAsALineFeed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("escape.bin"));
    IniFile ini;
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("C:\\new"));
    ASSERT_TRUE(ini.Save(path));
    IniFile loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("C:\new"));
}

// Reuses one object, so the values of the first file would show through if a successful load left
// them alone.
TEST(IniFile, ALoadWithoutHeaderSectionResetsVersionAndDate)
{
    QTemporaryDir dir;
    const QString stamped = dir.filePath(QStringLiteral("stamped.bin"));
    IniFile ini;
    ini.SetVersion(7);
    ASSERT_TRUE(ini.Save(stamped));
    ASSERT_TRUE(ini.Load(stamped));
    ASSERT_EQ(ini.GetVersion(), 7);

    ASSERT_TRUE(ini.Load(writeBytes(dir, utf16(QStringLiteral("[A]\r\nk=v\r\n")), QStringLiteral("bare.bin"))));
    EXPECT_EQ(ini.GetVersion(), 0);
    EXPECT_EQ(ini.GetDate(), QString());
}

// A failed load still empties the sections but leaves version and date as they were, unlike a
// successful load of a file without the header section.
TEST(IniFile, FailsToLoadWhatHoldsNoSectionAndKeepsVersionAndDate)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.bin"));
    IniFile ini;
    ini.SetVersion(7);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    ASSERT_TRUE(ini.Save(good));
    ASSERT_TRUE(ini.Load(good));
    const QString saved = stampedDate(ini);

    struct Case {
        const char* name;
        QString path;
    };
    // The 8-bit case has ten bytes, read as five units. Its first two, "[" and "A", merge into the
    // single unit 0x415B, so no "[" is found.
    const Case cases[] = {
        { "missing file", dir.filePath(QStringLiteral("missing.bin")) },
        { "empty file", writeBytes(dir, QByteArray(), QStringLiteral("empty.bin")) },
        { "8-bit text of even length", writeBytes(dir, QByteArray("[A]\r\nk=v\r\n"), QStringLiteral("ansi.bin")) },
        { "no [ at all", writeBytes(dir, utf16(QStringLiteral("k=v\r\n")), QStringLiteral("plain.bin")) },
        { "a folder", dir.path() },
    };
    for (const Case& c : cases) {
        // Each failing load clears the table, so the good file is loaded again to show that the
        // next failure clears section A too.
        ASSERT_TRUE(ini.Load(good));
        EXPECT_FALSE(ini.Load(c.path)) << c.name;
        EXPECT_EQ(ini.FindSection(QStringLiteral("A")), nullptr) << c.name;
        EXPECT_EQ(ini.GetVersion(), 7) << c.name;
        EXPECT_EQ(ini.GetDate(), saved) << c.name;
    }
}

// Leading blanks and tabs are skipped, an optional sign is taken, and reading stops at the first
// character that is no digit: "0x1F" gives 0. Numbers out of range stop at the limits of a 32-bit
// int.
TEST(IniFile, ReadIntegerTakesTheLeadingDecimalNumber)
{
    QTemporaryDir dir;
    const QString path = writeBytes(dir,
        utf16(QStringLiteral("[N]\r\nsigned=  -12abc\r\nletters=abc\r\nempty=\r\nplus=\t+42\r\nhex=0x1F\r\n"
                             "huge=99999999999\r\nhugeNegative=-99999999999\r\n")));
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    struct Case {
        const char* key;
        int expected;
    };
    // Text without a number gives 0, not the default; 77 comes back only when the key or section
    // is missing. The lowest int is written as a subtraction because 2147483648 itself does not
    // fit an int.
    const Case cases[] = { { "signed", -12 }, { "letters", 0 }, { "empty", 0 }, { "plus", 42 }, { "hex", 0 },
        { "huge", 2147483647 }, { "hugeNegative", -2147483647 - 1 }, { "absent", 77 } };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QString::fromLatin1(c.key), 77), c.expected) << c.key;
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Missing"), QStringLiteral("signed"), 77), 77);
}

TEST(IniFile, SaveFailsWhenTheFileCannotBeWrittenButStampsTheTable)
{
    QTemporaryDir dir;
    IniFile ini;
    ini.SetVersion(4);
    EXPECT_FALSE(ini.Save(dir.filePath(QStringLiteral("no/such/folder/x.bin"))));
    // Called for its own check that the date is valid; the returned text is not needed.
    stampedDate(ini);
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("IniSys"), QStringLiteral("IniVersion"), QString()), QStringLiteral("00004"));
}

// The search goes on behind the inserted text. With "a" to "aa", rescanning would never end; with
// "aaaa" and "aa" to "a", two separate matches leave "aa", where rescanning would shrink it to
// "a".
TEST(IniFile, ReplaceAllNeverSearchesInsertedText)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = { { "aaa", "a", "aa", "aaaaaa" }, { "a\\nb\\n", "\\n", "\n", "a\nb\n" },
        { "xyz", "q", "r", "xyz" }, { "abab", "ab", "", "" }, { "aaaa", "aa", "a", "aa" } };
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.text);
        ReplaceAll(text, QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(text, QString::fromLatin1(c.expected)) << c.text;
    }
}
