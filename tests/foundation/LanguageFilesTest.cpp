#include "LanguageTable.h"
#include "foundation/IniFile.h"
#include "foundation/Language.h"
#include "platform/ProgramFolders.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QList<LanguageTable::Text> englishTable()
{
    QList<LanguageTable::Text> texts;
    QString error;
    EXPECT_TRUE(LanguageTable::read(QStringLiteral(VELT_SOURCE_DIR "/data/language/english.tsv"), texts, error))
        << error.toStdString();
    return texts;
}

QString languageFolder()
{
    return ProgramFolders::programFolder() + QStringLiteral("language/");
}

} // namespace

TEST(LanguageFiles, TheGeneratedFilesResolveEveryTextOfTheTable)
{
    const QList<LanguageTable::Text> table = englishTable();
    ASSERT_GT(table.size(), 200);

    IniFile index;
    ASSERT_TRUE(index.Load(languageFolder() + QStringLiteral("index.bin")));
    EXPECT_EQ(index.ReadInteger(QStringLiteral("Global"), QStringLiteral("MaxIndex"), 0), table.size());
    EXPECT_EQ(index.FindSection(QStringLiteral("IndexTable"))->size(), size_t(table.size()));

    MultiLanguage texts;
    ASSERT_TRUE(texts.Load(languageFolder(), QStringLiteral("en")));
    for (const LanguageTable::Text& text : table) {
        // An empty English text leaves every window its own wording.
        const QString expected = text.english.isEmpty() ? QStringLiteral("window's own") : text.english;
        EXPECT_EQ(texts.GetText(text.key, QStringLiteral("window's own")), expected) << text.key.toStdString();
    }
    EXPECT_EQ(texts.GetText(QStringLiteral("MSGUNIT_LABEL19"), QString()),
        QStringLiteral("The text has been copied to clipboard. \nYou may paste it and send to us."));
    EXPECT_EQ(texts.GetText(QStringLiteral("ABOUT_DATE"), QString()), QStringLiteral("Build on "));
}

TEST(LanguageFiles, TheInstalledLanguageListIsEnglish)
{
    TLanguage language;
    QStringList menu;
    language.FillLanguageList(&menu);
    EXPECT_EQ(menu, QStringList { QStringLiteral("9=English") });
}

TEST(LanguageFiles, TheTableRefusesTextsTheFilesCannotCarry)
{
    EXPECT_EQ(LanguageTable::uncarriable(QStringLiteral("Line one\nline two")), QString());
    EXPECT_FALSE(LanguageTable::uncarriable(QStringLiteral("Track [eng]")).isEmpty());
    EXPECT_FALSE(LanguageTable::uncarriable(QStringLiteral("C:\\new folder")).isEmpty());

    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray line;
        bool accepted;
        int errorLine = 3;
    };
    const Case cases[] = {
        { "plain", "KEY\tText\n", true },
        { "escapes", "KEY\tOne\\ntwo\\u0020\\\\x\n", true },
        { "a bracket", "KEY\tTrack [eng]\n", false },
        { "an escaped backslash before n", "KEY\tC:\\\\new\n", false },
        { "no tab", "KEY Text\n", false },
        { "a bad key", "KEY=1\tText\n", false },
        { "a key twice", "KEY\tA\nKEY\tB\n", false, 4 },
        { "an unknown escape", "KEY\tA\\t\n", false },
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("table.tsv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("# comment\n\n" + c.line);
        file.close();
        QList<LanguageTable::Text> texts;
        QString error;
        EXPECT_EQ(LanguageTable::read(path, texts, error), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_TRUE(error.contains(QStringLiteral("table.tsv:%1:").arg(c.errorLine)))
                << c.name << " " << error.toStdString();
        }
    }
}

namespace {

struct Fetch {
    QString key;
    QString english; // null when the default is no plain literal
};

// The literal text keys (and literal English defaults) of the lookups in a source text.
QList<Fetch> fetchesIn(const QString& source)
{
    static const QRegularExpression call(QStringLiteral(
        R"re(GetText\(\s*(?:QStringLiteral\(\s*|QString::fromLatin1\(\s*|u)?"([A-Za-z0-9_]+)"(?:_s)?\s*\)?\s*,\s*(?:(?:QStringLiteral\(\s*|u)?"((?:[^"\\]|\\.)*)")?)re"));
    QList<Fetch> fetches;
    for (const QRegularExpressionMatch& match : call.globalMatch(source)) {
        Fetch fetch { match.captured(1), QString() };
        if (match.hasCaptured(2) && !match.captured(2).contains(u'\\'))
            fetch.english = match.captured(2);
        fetches.append(fetch);
    }
    return fetches;
}

} // namespace

// Every text key that the program's sources fetch with a literal key must be in the English table, and
// a literal English default must be the table's text.
TEST(LanguageFiles, TheTableHoldsEveryTextKeyTheSourcesFetch)
{
    const QList<Fetch> sample = fetchesIn(QStringLiteral(
        "texts->GetText(QStringLiteral(\"BUTTON_OK\"), QStringLiteral(\"OK\"));\n"
        "texts->GetText(u\"MSGUNIT_LABEL19\"_s,\n    u\"The text\\nx\"_s); GetText(\"EDIT_TOP\", name);"));
    ASSERT_EQ(sample.size(), 3);
    EXPECT_EQ(sample[0].key, QStringLiteral("BUTTON_OK"));
    EXPECT_EQ(sample[0].english, QStringLiteral("OK"));
    EXPECT_EQ(sample[1].key, QStringLiteral("MSGUNIT_LABEL19"));
    EXPECT_TRUE(sample[1].english.isNull());
    EXPECT_EQ(sample[2].key, QStringLiteral("EDIT_TOP"));
    EXPECT_TRUE(sample[2].english.isNull());

    QHash<QString, QString> table;
    for (const LanguageTable::Text& text : englishTable())
        table.insert(text.key, text.english);
    QDirIterator files(QStringLiteral(VELT_SOURCE_DIR "/src"), { QStringLiteral("*.cpp"), QStringLiteral("*.h") },
        QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const Fetch& fetch : fetchesIn(QString::fromUtf8(file.readAll()))) {
            ASSERT_TRUE(table.contains(fetch.key)) << fetch.key.toStdString() << " in " << path.toStdString();
            if (!fetch.english.isNull() && !table.value(fetch.key).isEmpty()) {
                EXPECT_EQ(fetch.english, table.value(fetch.key))
                    << fetch.key.toStdString() << " in " << path.toStdString();
            }
        }
    }
}
