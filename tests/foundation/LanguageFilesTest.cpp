#include "LanguageTable.h"
#include "foundation/IniFile.h"
#include "foundation/Language.h"
#include "platform/ProgramFolders.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <string_view>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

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
        const QString expected = text.text.isEmpty() ? QStringLiteral("window's own") : text.text;
        EXPECT_EQ(texts.GetText(text.key, QStringLiteral("window's own")), expected) << text.key.toStdString();
    }
    EXPECT_EQ(texts.GetText(QStringLiteral("MSGUNIT_LABEL19"), QString()),
        QStringLiteral("The text has been copied to clipboard. \nYou may paste it and send to us."));
    EXPECT_EQ(texts.GetText(QStringLiteral("ABOUT_DATE"), QString()), QStringLiteral("Build on "));
}

namespace {

// The twelve languages with the table each is written from, in the order of the language menu.
struct Table {
    const char* code;
    const char* file;
};
const Table languageTables[] = {
    { "en", "english" },
    { "ja", "japanese" },
    { "zh-hans", "chinese-simplified" },
    { "zh-hant", "chinese-traditional" },
    { "da", "danish" },
    { "it", "italian" },
    { "no", "norwegian" },
    { "fr", "french" },
    { "pt", "portuguese" },
    { "es", "spanish" },
    { "de", "german" },
    { "pl", "polish" },
};

} // namespace

TEST(LanguageFiles, TheLanguageMenuListsAllTwelveLanguagesInTableOrder)
{
    TLanguage language;
    QStringList menu;
    language.FillLanguageList(&menu);
    EXPECT_EQ(menu,
        QStringList(
            { u"9=English"_s, u"17=日本語"_s, u"4=中文(简体)"_s, u"31748=中文(繁體)"_s, u"6=Dansk"_s, u"16=Italiano"_s,
                u"20=Norsk"_s, u"12=Français"_s, u"22=Português"_s, u"10=Español"_s, u"7=Deutsch"_s, u"21=Polski"_s }));
}

namespace {

// Whether the text holds an ampersand that is not doubled: on a button it becomes a keyboard mnemonic.
bool hasSingleAmpersand(QString text)
{
    return text.remove(QStringLiteral("&&")).contains(u'&');
}

// What a translation must carry over from the English text unchanged: the line feeds, the placeholders the
// windows fill in ("%d", "XX" for a title number, "xxxx" for the version), the doubled ampersands (one shown
// ampersand) and a leading blank (the text is glued to another).
QStringList markersOf(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]*[a-z]|XX|xxxx"));
    QStringList markers;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        markers.append(match.captured());
    markers.append(QStringLiteral("line feeds: %1").arg(text.count(u'\n')));
    markers.append(QStringLiteral("doubled ampersands: %1").arg(text.count(QStringLiteral("&&"))));
    markers.append(QStringLiteral("leading blank: %1").arg(text.startsWith(u' ')));
    return markers;
}

} // namespace

TEST(LanguageFiles, EveryLanguageHasEveryTextWithTheEnglishPlaceholders)
{
    const QList<LanguageTable::Text> english = englishTable();
    ASSERT_GT(english.size(), 200);
    for (const Table& table : languageTables) {
        SCOPED_TRACE(table.code);
        QList<LanguageTable::Text> texts;
        QString error;
        ASSERT_TRUE(LanguageTable::read(
            QStringLiteral(VELT_SOURCE_DIR "/data/language/%1.tsv").arg(QLatin1String(table.file)), texts, error))
            << error.toStdString();
        QHash<QString, QString> translated;
        for (const LanguageTable::Text& text : texts)
            translated.insert(text.key, text.text);

        // The program's own reader gives back every text of the table.
        MultiLanguage reader;
        ASSERT_TRUE(reader.Load(languageFolder(), QLatin1String(table.code)));
        for (const LanguageTable::Text& text : english) {
            const QString& key = text.key;
            const QString shown = reader.GetText(key, QStringLiteral("untranslated"));
            if (table.code == std::string_view("en")) {
                EXPECT_EQ(shown, text.text.isEmpty() ? QStringLiteral("untranslated") : text.text) << key.toStdString();
                continue;
            }
            ASSERT_TRUE(translated.contains(key)) << "missing " << key.toStdString();
            EXPECT_FALSE(translated.value(key).trimmed().isEmpty()) << key.toStdString();
            EXPECT_EQ(shown, translated.value(key)) << key.toStdString();
            if (!text.text.isEmpty()) {
                EXPECT_EQ(markersOf(shown).join(u", ").toStdString(), markersOf(text.text).join(u", ").toStdString())
                    << key.toStdString();
                // A translation may drop a single ampersand the English text shows as a word, never add one.
                EXPECT_TRUE(!hasSingleAmpersand(shown) || hasSingleAmpersand(text.text)) << key.toStdString();
            }
            // Addresses are the same in every language.
            if (key.startsWith(QStringLiteral("URL_"))) {
                EXPECT_EQ(shown, text.text) << key.toStdString();
            }
        }
        EXPECT_EQ(texts.size(), english.size()) << "a key of its own";
    }
}

TEST(LanguageFiles, TheMarkersOfATextAreItsPlaceholdersLineFeedsAmpersandsAndLeadingBlank)
{
    struct Case {
        const char* text;
        const char* sameMarkersAs;
        bool same;
    };
    const Case cases[] = {
        { "Title XX is the main title.", "Titel XX ist der Haupttitel.", true },
        { "Title XX is the main title.", "Titel xx ist der Haupttitel.", false },
        { "You are using Vxxxx.", "Sie verwenden Vxxxx.", true },
        { "%d files", "%d Dateien", true },
        { "%d files", "Dateien", false },
        { "One\n\nTwo", "Eins\n\nZwei", true },
        { "One\n\nTwo", "Eins\nZwei", false },
        { "Crop && Expand", "Zuschneiden && Erweitern", true },
        { "Crop && Expand", "Zuschneiden & Erweitern", false },
        { " Download", " Herunterladen", true },
        { " Download", "Herunterladen", false },
        { "More than 95% questions", "Über 95 % der Fragen", true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(markersOf(QString::fromUtf8(c.text)) == markersOf(QString::fromUtf8(c.sameMarkersAs)), c.same)
            << c.text << " / " << c.sameMarkersAs;
    }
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
    // Windows also fetch through small helpers and tables of key and English pairs: a key-shaped literal
    // followed by a literal that reads as words (so that pairs of skin picture names are left out).
    static const QRegularExpression pair(
        QStringLiteral(R"re("([A-Z][A-Za-z0-9]*_[A-Za-z0-9_]*)"(?=\s*,\s*"((?:[^"\\]|\\.)*)"))re"));
    static const QRegularExpression words(QStringLiteral("[a-z ]"));
    QList<Fetch> fetches;
    for (const QRegularExpressionMatch& match : call.globalMatch(source)) {
        Fetch fetch { match.captured(1), QString() };
        if (match.hasCaptured(2) && !match.captured(2).contains(u'\\'))
            fetch.english = match.captured(2);
        fetches.append(fetch);
    }
    for (const QRegularExpressionMatch& match : pair.globalMatch(source)) {
        if (match.captured(2).contains(words))
            fetches.append({ match.captured(1), match.captured(2).contains(u'\\') ? QString() : match.captured(2) });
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

    const QList<Fetch> helpers = fetchesIn(QStringLiteral(
        "text(\"EDIT_TRIM\", \"Trim\"); { \"Device_Profile_Class\", \"PROFILE_ITEM_DEVICE_PROFILE\", \"Device "
        "Profile\" },\n"
        "{ \"PROFILE_ITEM_DOWN_L\", \"PROFILE_ITEM_DOWN_M\" }; text({ \"MAIN_SAFE_MODE\",\n \"Safe Mode\" });"));
    ASSERT_EQ(helpers.size(), 3);
    EXPECT_EQ(helpers[0].key, QStringLiteral("EDIT_TRIM"));
    EXPECT_EQ(helpers[0].english, QStringLiteral("Trim"));
    EXPECT_EQ(helpers[1].key, QStringLiteral("PROFILE_ITEM_DEVICE_PROFILE"));
    EXPECT_EQ(helpers[1].english, QStringLiteral("Device Profile"));
    EXPECT_EQ(helpers[2].key, QStringLiteral("MAIN_SAFE_MODE"));

    QHash<QString, QString> table;
    for (const LanguageTable::Text& text : englishTable())
        table.insert(text.key, text.text);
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

namespace {

// Every translated text of a language: the window texts of its table and the catalogue's titles and
// descriptions ("English | translation"), each with where it stands, for the messages.
QList<std::pair<QString, QString>> translatedTexts(const Table& table)
{
    QList<std::pair<QString, QString>> texts;
    QList<LanguageTable::Text> windowTexts;
    QString error;
    EXPECT_TRUE(LanguageTable::read(
        QStringLiteral(VELT_SOURCE_DIR "/data/language/%1.tsv").arg(QLatin1String(table.file)), windowTexts, error))
        << error.toStdString();
    for (const LanguageTable::Text& text : windowTexts)
        texts.append({ text.key, text.text });
    if (table.code == std::string_view("en"))
        return texts;
    QFile catalogue(QStringLiteral(VELT_SOURCE_DIR "/data/profiles/language/%1.txt").arg(QLatin1String(table.code)));
    EXPECT_TRUE(catalogue.open(QIODevice::ReadOnly)) << table.code;
    for (const QString& line : QString::fromUtf8(catalogue.readAll()).split(u'\n')) {
        if (!line.startsWith(u'#') && line.contains(u'|'))
            texts.append({ line.section(u'|', 0, 0).trimmed(), line.section(u'|', 1).trimmed() });
    }
    return texts;
}

// Where a text breaks its language's punctuation rules: Chinese and Japanese sentences take full-width
// punctuation (also after a closing quotation mark or parenthesis) and the ellipsis "…", never three full stops;
// Chinese writes the ellipsis doubled ("……"). French sets a no-break space before a colon, question or exclamation mark
// and semicolon (never before the colon of a ratio or a time: "16:9", "00:00").
QStringList punctuationFaults(const QString& code, const QString& text)
{
    static const QRegularExpression asciiAfterCjk(QStringLiteral(
        R"([\p{Han}\p{Hiragana}\p{Katakana}ー\x{2018}-\x{201D}\x{3001}-\x{303F}\x{FF01}-\x{FF60}]\)?\s*([,?!:;]|\.(?![.\w])))"));
    static const QRegularExpression cjkWriting(QStringLiteral(R"([\p{Han}\p{Hiragana}\p{Katakana}])"));
    static const QRegularExpression threeFullStops(QStringLiteral(R"(\.\.\.)"));
    static const QRegularExpression singleEllipsis(QStringLiteral(R"((?<!\x{2026})\x{2026}(?!\x{2026}))"));
    static const QRegularExpression frenchWithoutNoBreakSpace(QStringLiteral(R"((?<![\x{00A0}\x{202F}\d])[:;?!])"));
    const bool chinese = code == u"zh-hans" || code == u"zh-hant";
    const bool cjk = chinese || code == u"ja";
    QList<const QRegularExpression*> rules;
    if (cjk) {
        rules.append(&asciiAfterCjk);
        if (text.contains(cjkWriting))
            rules.append(&threeFullStops);
    }
    if (chinese)
        rules.append(&singleEllipsis);
    if (code == u"fr")
        rules.append(&frenchWithoutNoBreakSpace);
    QStringList faults;
    for (const QRegularExpression* rule : rules) {
        for (const QRegularExpressionMatch& match : rule->globalMatch(text)) {
            // A colon inside an address or a ratio, or a question mark of an address, is no sentence's.
            if (!cjk && (text.mid(match.capturedEnd(), 2) == u"//" || text.contains(u"://")))
                continue;
            faults.append(match.captured());
        }
    }
    return faults;
}

} // namespace

TEST(LanguageFiles, ChineseJapaneseAndFrenchTextsFollowTheirLanguagesPunctuation)
{
    const struct {
        const char* code;
        const char* text;
        bool right;
    } cases[] = {
        { "zh-hans", "确定要停止处理吗？", true },
        { "zh-hans", "确定要停止处理吗?", false },
        { "zh-hans", "正在分析系统字体,请稍候…", false },
        { "zh-hans", "输出格式:MP4", false },
        { "zh-hans", "Mac: 适用于 iTunes 的 M4V", true },
        { "ja", "処理を停止しますか?", false },
        { "ja", "処理を停止しますか？", true },
        { "ja", "ビットレート(画質):", false },
        { "ja", "ビットレート(画質)：", true },
        { "ja", "更新を確認...", false },
        { "ja", "外部SRTを追加…", true },
        { "ja", "更新を確認しています……", true },
        { "zh-hans", "添加外部 SRT...", false },
        { "zh-hans", "正在检查更新…", false },
        { "zh-hans", "正在检查更新……", true },
        { "zh-hant", "正在檢查更新...", false },
        { "zh-hant", "正在檢查更新……", true },
        { "zh-hans", "显示为“名称”,例如 iTunes", false },
        { "zh-hans", "显示为“名称”，例如 iTunes", true },
        { "zh-hans", "Flash Video (F4V)...", true },
        { "de", "Nach Updates suchen...", true },
        { "fr", "Durée du titre\u00A0:", true },
        { "fr", "Durée du titre :", false },
        { "fr", "Voulez-vous arrêter\u202F?", true },
        { "fr", "Format 16:9", true },
        { "fr", "https://example.org/", true },
        { "de", "Titeldauer: 00:00:06", true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(punctuationFaults(QLatin1String(c.code), QString::fromUtf8(c.text)).isEmpty(), c.right)
            << c.code << " " << c.text;
    }

    for (const Table& table : languageTables) {
        for (const auto& [where, text] : translatedTexts(table)) {
            const QStringList faults = punctuationFaults(QLatin1String(table.code), text);
            EXPECT_TRUE(faults.isEmpty()) << table.code << " " << where.toStdString() << ": " << text.toStdString()
                                          << " (" << faults.join(u' ').toStdString() << ")";
        }
    }
}

namespace {

// A word a language's texts avoid because the language names the same thing with another: the output folder
// keeps one name whichever window shows it, and so do a disc image, a video and adding.
struct Term {
    const char* code;
    const char* term;
    const char* avoided;
};
const Term glossary[] = {
    { "ja", "出力フォルダー", "出力先フォルダー" },
    { "zh-hans", "输出文件夹", "目标文件夹" },
    { "zh-hans", "镜像", "映像" },
    { "zh-hant", "輸出資料夾", "目的資料夾" },
    { "zh-hant", "視訊", "視頻" },
    { "zh-hant", "新增", "加入" },
    { "da", "outputmappe", "destinationsmappe" },
    { "it", "cartella di output", "cartella di destinazione" },
    { "no", "utdatamappe", "målmappe" },
    { "fr", "dossier de sortie", "dossier de destination" },
    { "pt", "pasta de saída", "pasta de destino" },
    { "es", "carpeta de salida", "carpeta de destino" },
    { "de", "Ausgabeordner", "Zielordner" },
    { "pl", "folder wyjściowy", "folder docelowy" },
};

} // namespace

TEST(LanguageFiles, EachLanguageNamesOneThingWithOneTerm)
{
    for (const Term& term : glossary) {
        const auto table = std::find_if(std::begin(languageTables), std::end(languageTables),
            [&](const Table& table) { return term.code == std::string_view(table.code); });
        ASSERT_NE(table, std::end(languageTables)) << term.code;
        const QString used = QString::fromUtf8(term.term);
        const QString avoided = QString::fromUtf8(term.avoided);
        int uses = 0;
        for (const auto& [where, text] : translatedTexts(*table)) {
            uses += text.contains(used, Qt::CaseInsensitive) ? 1 : 0;
            EXPECT_FALSE(text.contains(avoided, Qt::CaseInsensitive))
                << term.code << " " << where.toStdString() << ": " << text.toStdString() << " (the term is "
                << term.term << ")";
        }
        EXPECT_GT(uses, 0) << term.code << " never says " << term.term;
    }
}

namespace {

// A label's words without the colon and blanks that end it, and with a doubled ampersand as shown.
QString labelWords(QString text)
{
    static const QRegularExpression ending(QStringLiteral(R"([\s\x{00A0}:\x{FF1A}]+$)"));
    return text.replace(QStringLiteral("&&"), QStringLiteral("&")).remove(ending).toLower();
}

// Texts that name one setting or one control in different places: the second reads as the first, or begins
// with it where it goes on to say more. English keeps each window's own given wording.
struct SameName {
    const char* label;
    const char* other;
    bool whole;
};
const SameName sameNames[] = {
    { "GLOBAL_SETTTING_OUTPUTFOLDER", "MAIN_DESTUBATION_FOLDER", true },
    { "PROFILESETTINGSUNIT_OUTPUT_FILE", "CUSTOMBAR_OUTPUT_PROFILE", true },
    { "PROFILESETTINGSUNIT_OUTPUT_FILE", "PROFILE_UNIT_OUTPUT_PROFILE", true },
    { "PROFILESETTINGSUNIT_RESOLUTION", "PROFILE_ITEM_ORIGINAL_RESOLUTION", true },
    { "PROFILESETTINGSUNIT_SAMPLE_RATE", "PROFILE_ITEM_ORIGINAL_SAMPLE_RATE", true },
    { "PROFILESETTINGSUNIT_VIDEO_CODEC", "PROFILESETTINGSUNIT_KEEP_ORIGINAL_VIDEO", false },
    { "PROFILESETTINGSUNIT_AUDIO_CODEC", "PROFILESETTINGSUNIT_AUDIO_INFO", false },
    { "PROFILESETTINGSUNIT_BIT", "PROFILESETTINGSUNIT_QUALITY", false },
    { "EDIT_TRIM", "CUSTOMBAR_TRIM", true },
    { "EDIT_SUBTITLE", "CUSTOMBAR_SUBTITLE", true },
};

} // namespace

TEST(LanguageFiles, TheLabelsOfOneControlReadAlike)
{
    EXPECT_EQ(labelWords(QStringLiteral("Dossier de sortie\u00A0:")), QStringLiteral("dossier de sortie"));
    EXPECT_EQ(labelWords(QStringLiteral("出力フォルダー：")), QStringLiteral("出力フォルダー"));
    EXPECT_EQ(labelWords(QStringLiteral("Bitrate (Qualität): ")), QStringLiteral("bitrate (qualität)"));
    EXPECT_EQ(labelWords(QStringLiteral("Crop && Expand")), QStringLiteral("crop & expand"));

    for (const Table& table : languageTables) {
        if (table.code == std::string_view("en"))
            continue;
        QHash<QString, QString> texts;
        for (const auto& [key, text] : translatedTexts(table))
            texts.insert(key, text);
        for (const SameName& same : sameNames) {
            const QString label = labelWords(texts.value(QLatin1String(same.label)));
            const QString other = labelWords(texts.value(QLatin1String(same.other)));
            ASSERT_FALSE(label.isEmpty()) << table.code << " " << same.label;
            EXPECT_TRUE(same.whole ? other == label : other.startsWith(label))
                << table.code << " " << same.other << " \"" << other.toStdString() << "\" beside " << same.label
                << " \"" << label.toStdString() << "\"";
        }
    }
}

// A caption spells its words out: a shortened word ("Veloc. de fotogramas:") reads as a cramped window.
TEST(LanguageFiles, CaptionsSpellOutTheirWords)
{
    static const QRegularExpression shortened(QStringLiteral(R"(\p{L}\.[\s\x{00A0}]+\p{Ll})"));
    EXPECT_TRUE(QStringLiteral("Veloc. de fotogramas:").contains(shortened));
    EXPECT_FALSE(QStringLiteral("Velocidad de fotogramas:").contains(shortened));
    EXPECT_FALSE(QStringLiteral("Codec: Keep original 5.1 channel").contains(shortened));

    for (const Table& table : languageTables) {
        for (const auto& [where, text] : translatedTexts(table)) {
            const QString caption = text.trimmed();
            if (caption.endsWith(u':') || caption.endsWith(u'\xFF1A')) {
                EXPECT_FALSE(caption.contains(shortened))
                    << table.code << " " << where.toStdString() << ": " << text.toStdString();
            }
        }
    }
}
