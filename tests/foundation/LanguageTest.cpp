/*
 * Checks how the program's language is chosen, loaded, stored and listed. A fixture writes small
 * ini tables into a test program folder, and the tests then let TLanguage read the stored id, load
 * the texts for it and write the id back. Id, code and texts are checked separately because they
 * can disagree: a failed load can leave id 17 without Japanese texts. The environment has to be
 * created before the fixture and before an id is stored.
 */
#include "foundation/Language.h"

#include "TestEnvironment.h"
#include "foundation/GlobalOption.h"
#include "foundation/LanguageList.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using Entries = QList<std::pair<QString, QString>>;

// Each call starts from an empty IniFile, so saving to the same path again replaces the old table
// instead of adding to it. The ASSERT leaves only this helper; the calling test goes on.
void saveTable(const QString& path, const QString& section, const Entries& entries)
{
    IniFile file;
    for (const auto& [key, value] : entries)
        file.WriteString(section, key, value);
    ASSERT_TRUE(file.Save(path));
}

// A program folder whose "language/" holds English and Japanese texts of two ids.
class LanguageFolder {
public:
    // A text is found in two steps: index.bin turns the name into a number and the language file
    // turns the number into the text, as in BUTTON_OK, 1, "OK!". The exclamation marks tell a
    // loaded English text from the "OK" the tests pass as default. Without Japanese, language.bin
    // still lists ja, so only ja.bin is absent.
    explicit LanguageFolder(const TestEnvironment& environment, bool withJapanese = true)
        : m_folder(environment.makeFolder(QStringLiteral("program/language")) + u'/')
        , m_programFolder(environment.home() + QStringLiteral("/program"))
    {
        saveTable(m_folder + QStringLiteral("index.bin"), QStringLiteral("IndexTable"),
            { { "BUTTON_OK", "1" }, { "BUTTON_CANCEL", "2" }, { "ONLY_IN_ENGLISH", "3" } });
        saveTable(m_folder + QStringLiteral("en.bin"), QStringLiteral("Explain"),
            { { "1", "OK!" }, { "2", "Cancel!" }, { "3", "English only" } });
        if (withJapanese)
            saveTable(m_folder + QStringLiteral("ja.bin"), QStringLiteral("Explain"),
                { { "1", "はい" }, { "2", "キャンセル" } });
        saveTable(
            m_folder + QStringLiteral("language.bin"), QStringLiteral("Language"), { { "1", "en" }, { "2", "ja" } });
    }
    const QString& path() const { return m_folder; }

private:
    // Ends with a slash, so file names can be appended directly.
    QString m_folder;
    TestSupport::ProgramFolderOverride m_programFolder;
};

// Reads the configuration file itself rather than asking TLanguage, so it shows what was really
// written. A missing entry gives an empty string.
QString storedLanguage()
{
    return TGlobalOption::OpenConfigFile().readString(
        QStringLiteral("SysConfig"), QStringLiteral("Language"), QString());
}

void storeLanguage(int id)
{
    // The result is dropped; the call is made for its effect and has to come before the write.
    TGlobalOption::GetConfigDir();
    ASSERT_TRUE(
        TGlobalOption::OpenConfigFile().writeInteger(QStringLiteral("SysConfig"), QStringLiteral("Language"), id));
}

} // namespace

TEST(Language, TableLookups)
{
    struct Case {
        int id;
        const char16_t* code;
        const char16_t* nativeName;
    };
    const Case cases[] = { { 9, u"en", u"English" }, { 17, u"ja", u"日本語" }, { 4, u"zh-hans", u"中文(简体)" },
        { 31748, u"zh-hant", u"中文(繁體)" }, { 6, u"da", u"Dansk" }, { 16, u"it", u"Italiano" },
        { 20, u"no", u"Norsk" }, { 12, u"fr", u"Français" }, { 22, u"pt", u"Português" }, { 10, u"es", u"Español" },
        { 7, u"de", u"Deutsch" }, { 21, u"pl", u"Polski" } };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageCodeOf(c.id), QString::fromUtf16(c.code)) << c.id;
        EXPECT_EQ(LanguageNativeNameOf(c.id), QString::fromUtf16(c.nativeName)) << c.id;
        EXPECT_EQ(LanguageIdOf(QString::fromUtf16(c.code)), c.id) << c.id;
    }
    // An unknown id falls back to "en", for the native name as well, which is then the code and
    // not "English".
    EXPECT_EQ(LanguageCodeOf(99), QStringLiteral("en"));
    EXPECT_EQ(LanguageNativeNameOf(-1), QStringLiteral("en"));
    // Codes are matched whole and in exact case; -1 means not found.
    EXPECT_EQ(LanguageIdOf(QStringLiteral("EN")), -1);
    EXPECT_EQ(LanguageIdOf(QStringLiteral("zh")), -1);
}

TEST(Language, WithoutAStoredLanguageEnglishIsLoadedAndStored)
{
    TestEnvironment environment;
    const LanguageFolder folder(environment);
    TLanguage language;
    // Creating TLanguage loads no texts, so the caller's default comes back until SetLanguage has
    // run.
    EXPECT_EQ(
        language.GetMultiLanguage()->GetText(QStringLiteral("BUTTON_OK"), QStringLiteral("OK")), QStringLiteral("OK"));
    EXPECT_EQ(language.GetLanguageId(), 9);
    ASSERT_TRUE(language.SetLanguage(language.GetLanguageId()));
    EXPECT_EQ(
        language.GetMultiLanguage()->GetText(QStringLiteral("BUTTON_OK"), QStringLiteral("OK")), QStringLiteral("OK!"));
    EXPECT_EQ(language.GetLanguageCode(), QStringLiteral("en"));
    EXPECT_EQ(storedLanguage(), QStringLiteral("9"));
}

TEST(Language, AStoredLanguageWithItsFileIsLoaded)
{
    TestEnvironment environment;
    const LanguageFolder folder(environment);
    storeLanguage(17);
    TLanguage language;
    EXPECT_EQ(language.GetLanguageId(), 17);
    QStringList menu;
    language.FillLanguageList(&menu);
    // Menu lines have the form id=native name.
    EXPECT_EQ(menu, QStringList({ QStringLiteral("9=English"), QStringLiteral("17=日本語") }));
    ASSERT_TRUE(language.SetLanguage(17));
    MultiLanguage* texts = language.GetMultiLanguage();
    EXPECT_EQ(texts->GetText(QStringLiteral("BUTTON_OK"), QStringLiteral("OK")), QStringLiteral("はい"));
    // Listed in the index but without a Japanese text: the caller's English wording.
    EXPECT_EQ(texts->GetText(QStringLiteral("ONLY_IN_ENGLISH"), QStringLiteral("default")), QStringLiteral("default"));
    // Text names are case-sensitive, and an unknown name also gives the default.
    EXPECT_EQ(texts->GetText(QStringLiteral("button_ok"), QStringLiteral("OK")), QStringLiteral("OK"));
    EXPECT_EQ(texts->GetText(QStringLiteral("UNKNOWN"), QStringLiteral("Unknown")), QStringLiteral("Unknown"));
    EXPECT_EQ(language.GetLanguageCode(), QStringLiteral("ja"));
}

TEST(Language, AStoredLanguageWithoutItsFileKeepsItsIdWithEnglishTexts)
{
    TestEnvironment environment;
    const LanguageFolder folder(environment, false);
    storeLanguage(17);
    TLanguage language;
    EXPECT_EQ(language.GetLanguageId(), 17);
    // ja.bin is absent, so the load fails. The "OK" without exclamation mark below shows that
    // en.bin is not loaded in its place; the code stays "ja" because it follows the id.
    EXPECT_FALSE(language.SetLanguage(17));
    EXPECT_EQ(
        language.GetMultiLanguage()->GetText(QStringLiteral("BUTTON_OK"), QStringLiteral("OK")), QStringLiteral("OK"));
    EXPECT_EQ(language.GetLanguageId(), 17);
    EXPECT_EQ(language.GetLanguageCode(), QStringLiteral("ja"));
    EXPECT_EQ(storedLanguage(), QStringLiteral("17"));
}

TEST(Language, AnUnknownStoredIdLoadsEnglishAndIsWrittenBack)
{
    TestEnvironment environment;
    const LanguageFolder folder(environment);
    storeLanguage(99);
    TLanguage language;
    EXPECT_EQ(language.GetLanguageId(), 99);
    // Id 99 has no code of its own and falls back to "en", so en.bin is loaded and the call
    // succeeds, yet 99 itself is kept and stored.
    ASSERT_TRUE(language.SetLanguage(99));
    EXPECT_EQ(
        language.GetMultiLanguage()->GetText(QStringLiteral("BUTTON_OK"), QStringLiteral("OK")), QStringLiteral("OK!"));
    EXPECT_EQ(language.GetLanguageId(), 99);
    EXPECT_EQ(language.GetLanguageCode(), QStringLiteral("en"));
    EXPECT_EQ(storedLanguage(), QStringLiteral("99"));
    QStringList menu;
    language.FillLanguageList(&menu);
    EXPECT_FALSE(menu.join(u'|').contains(QStringLiteral("99=")));
}

TEST(Language, AFailedSwitchKeepsTheTextsAndTheStoredId)
{
    TestEnvironment environment;
    const LanguageFolder folder(environment);
    TLanguage language;
    ASSERT_TRUE(language.SetLanguage(17));
    // Id 7 means "de", and the folder has no de.bin. The load fails before texts or id are
    // touched.
    EXPECT_FALSE(language.SetLanguage(7));
    EXPECT_EQ(language.GetMultiLanguage()->GetText(QStringLiteral("BUTTON_OK"), QStringLiteral("OK")),
        QStringLiteral("はい"));
    EXPECT_EQ(language.GetLanguageId(), 17);
    EXPECT_EQ(storedLanguage(), QStringLiteral("17"));
}

TEST(Language, TheCodeAskedFirstFixesEnglishWithoutReadingTheFile)
{
    TestEnvironment environment;
    storeLanguage(17);
    TLanguage language;
    // The order of the calls matters: asking for the code first settles on English for this
    // object, and the id asked afterwards is 9 although 17 is stored. Asking for the id first
    // would give 17.
    EXPECT_EQ(language.GetLanguageCode(), QStringLiteral("en"));
    EXPECT_EQ(language.GetLanguageId(), 9);
}

TEST(Language, AnIdThatCannotBeStoredLeavesTheNewTextsAndTheOldId)
{
    TestEnvironment environment;
    const LanguageFolder folder(environment);
    // A plain file stands where a directory is needed, so the id cannot be written.
    environment.writeFile(QStringLiteral(".local/share/Morvanek"), "in the way");
    TLanguage language;
    EXPECT_EQ(language.GetLanguageId(), 9);
    // The texts are loaded before the id is stored, so here false does not mean that nothing
    // changed: the texts are Japanese while the code, which follows the old id 9, is still "en".
    EXPECT_FALSE(language.SetLanguage(17));
    EXPECT_EQ(language.GetMultiLanguage()->GetText(QStringLiteral("BUTTON_OK"), QStringLiteral("OK")),
        QStringLiteral("はい"));
    EXPECT_EQ(language.GetLanguageCode(), QStringLiteral("en"));
    EXPECT_TRUE(environment.debugLog().contains("Unable to write to"));
}

TEST(Language, TheListFollowsLanguageBin)
{
    TestEnvironment environment;
    const LanguageFolder folder(environment);
    const QString languageBin = folder.path() + QStringLiteral("language.bin");
    struct Case {
        const char* name;
        Entries entries;
        QStringList expected;
    };
    // Keys are sorted as text, so "10" comes before "2" and Polish lands between German and
    // French. A language listed twice appears once, at its first place.
    const Case cases[] = {
        { "unknown code skipped", { { "1", "en" }, { "2", "ja" }, { "3", "xx" } }, { "9=English", "17=日本語" } },
        { "keys in ordinal order", { { "1", "de" }, { "2", "fr" }, { "10", "pl" } },
            { "7=Deutsch", "21=Polski", "12=Français" } },
        { "a language listed twice", { { "1", "ja" }, { "2", "en" }, { "3", "ja" } }, { "17=日本語", "9=English" } },
    };
    // One object serves all cases, so each fill has to read language.bin again.
    TLanguage language;
    for (const Case& c : cases) {
        saveTable(languageBin, QStringLiteral("Language"), c.entries);
        // The old line must vanish, which shows that the list is replaced and not extended.
        QStringList menu { QStringLiteral("old=line") };
        language.FillLanguageList(&menu);
        EXPECT_EQ(menu, c.expected) << c.name;
    }
    // A file without the Language section empties the list, just as a missing file does further
    // down.
    saveTable(languageBin, QStringLiteral("Other"), { { "1", "en" } });
    QStringList menu { QStringLiteral("old=line") };
    language.FillLanguageList(&menu);
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_FALSE(TLanguageList().Load(folder.path()));
    QFile::remove(languageBin);
    menu = QStringList { QStringLiteral("old=line") };
    language.FillLanguageList(&menu);
    EXPECT_TRUE(menu.isEmpty());
    // A null list must be tolerated; the test only needs the call to return.
    language.FillLanguageList(nullptr);
}

TEST(MultiLanguage, LoadKeepsIdsTheNewIndexNoLongerLists)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    saveTable(folder + QStringLiteral("index.bin"), QStringLiteral("IndexTable"), { { "A", "1" }, { "B", "2" } });
    saveTable(folder + QStringLiteral("en.bin"), QStringLiteral("Explain"), { { "1", "a" }, { "2", "b" } });
    MultiLanguage texts;
    ASSERT_TRUE(texts.Load(folder, QStringLiteral("en")));

    // The second load moves B from 2 to 7 and leaves A out. A keeps its number and its text "a"
    // from the first load, while B now leads to an empty text, which counts as none and gives the
    // default.
    saveTable(folder + QStringLiteral("index.bin"), QStringLiteral("IndexTable"), { { "B", "7" } });
    saveTable(folder + QStringLiteral("fr.bin"), QStringLiteral("Explain"), { { "7", "" } });
    ASSERT_TRUE(texts.Load(folder, QStringLiteral("fr")));
    EXPECT_EQ(texts.GetText(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("a"));
    EXPECT_EQ(texts.GetText(QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("x"));

    // Without the IndexTable section the load fails even though en.bin exists. Had the row been
    // used, A would lead to 2 and give "b"; the last check shows that the failed loads changed
    // nothing.
    saveTable(folder + QStringLiteral("index.bin"), QStringLiteral("NoIndexTable"), { { "A", "2" } });
    EXPECT_FALSE(texts.Load(folder, QStringLiteral("en")));
    EXPECT_FALSE(texts.Load(folder, QStringLiteral("de")));
    EXPECT_FALSE(texts.Load(dir.filePath(QStringLiteral("missing/")), QStringLiteral("en")));
    EXPECT_EQ(texts.GetText(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("a"));
}
