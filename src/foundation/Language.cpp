/*
 * Maps language ids to codes and names through one constant table, and keeps the current language
 * with its texts. The id in memory starts as -1, meaning not yet read; GetLanguageId fills it from
 * the settings and SetLanguage replaces it. GetLanguageId or LoadTexts has to run before
 * GetLanguageCode if the stored choice is to count, because GetLanguageCode settles on English
 * when it finds -1.
 */
#include "foundation/Language.h"

#include "foundation/GlobalOption.h"
#include "foundation/LanguageList.h"
#include "platform/DebugLog.h"
#include "platform/ProgramFolders.h"

namespace {

struct LanguageRow {
    int id;
    const char16_t* code;
    const char16_t* englishName;
    const char16_t* shortName;
    const char16_t* nativeName;
};

// Chinese (Traditional) has the id 0x7C04.
const LanguageRow languageTable[] = {
    { 9, u"en", u"English", u"English", u"English" },
    { 17, u"ja", u"Japanese", u"Japanese", u"日本語" },
    { 4, u"zh-hans", u"Chinese (Simplified)", u"Chinese", u"中文(简体)" },
    { 31748, u"zh-hant", u"Chinese (Traditional)", u"Chinese", u"中文(繁體)" },
    { 6, u"da", u"Danish", u"Danish", u"Dansk" },
    { 16, u"it", u"Italian", u"Italian", u"Italiano" },
    { 20, u"no", u"Norwegian", u"Norwegian", u"Norsk" },
    { 12, u"fr", u"French", u"French", u"Français" },
    { 22, u"pt", u"Portuguese", u"Portuguese", u"Português" },
    { 10, u"es", u"Spanish", u"Spanish", u"Español" },
    { 7, u"de", u"German", u"German", u"Deutsch" },
    { 21, u"pl", u"Polish", u"Polish", u"Polski" },
};

constexpr int englishId = 9;

// Null tells the callers to use their own fallback; a found row stays valid for the whole run.
const LanguageRow* rowOf(int id)
{
    for (const LanguageRow& row : languageTable)
        if (row.id == id)
            return &row;
    return nullptr;
}

const QString sysConfig = QStringLiteral("SysConfig");
const QString languageKey = QStringLiteral("Language");

QString languageFolder()
{
    // The name is appended directly, so the program folder has to end with "/".
    return ProgramFolders::programFolder() + QStringLiteral("language/");
}

} // namespace

QString LanguageCodeOf(int id)
{
    const LanguageRow* row = rowOf(id);
    return row ? QString::fromUtf16(row->code) : QStringLiteral("en");
}

int LanguageIdOf(const QString& code)
{
    for (const LanguageRow& row : languageTable)
        if (code == QStringView(row.code))
            return row.id;
    return -1;
}

QString LanguageNativeNameOf(int id)
{
    const LanguageRow* row = rowOf(id);
    return row ? QString::fromUtf16(row->nativeName) : QStringLiteral("en");
}

TLanguage* TLanguage::Instance()
{
    static TLanguage instance;
    return &instance;
}

TLanguage::TLanguage() = default;
TLanguage::~TLanguage() = default;

int TLanguage::GetLanguageId()
{
    if (LanguageId != -1)
        return LanguageId;
    // The fallback is returned without being remembered, so a later call tries the settings again.
    if (TGlobalOption::GetConfigDir().isEmpty())
        return englishId;
    LanguageId = TGlobalOption::OpenConfigFile().readInteger(sysConfig, languageKey, englishId);
    return LanguageId;
}

QString TLanguage::GetLanguageCode()
{
    if (LanguageId == -1)
        LanguageId = englishId;
    return LanguageCodeOf(LanguageId);
}

bool TLanguage::SetLanguage(int id)
{
    // The texts come first, so a language that cannot be loaded never reaches the settings.
    if (!GetMultiLanguage()->Load(languageFolder(), LanguageCodeOf(id)))
        return false;
    WinIniFile config = TGlobalOption::OpenConfigFile();
    if (TGlobalOption::GetConfigDir().isEmpty() || !config.writeInteger(sysConfig, languageKey, id)) {
        DebugLog::sendError(QStringLiteral("Unable to write to %1").arg(config.fileName()));
        return false;
    }
    // Set only after the write succeeded, which keeps the current id from running ahead of the
    // stored one.
    LanguageId = id;
    return true;
}

bool TLanguage::LoadTexts()
{
    // Asks GetLanguageId rather than GetLanguageCode, so that the stored id is read first.
    return GetMultiLanguage()->Load(languageFolder(), LanguageCodeOf(GetLanguageId()));
}

MultiLanguage* TLanguage::GetMultiLanguage()
{
    if (!Texts)
        Texts = std::make_unique<MultiLanguage>();
    return Texts.get();
}

void TLanguage::FillLanguageList(QStringList* list)
{
    if (!list)
        return;
    TLanguageList languages;
    // A failed load leaves no codes, and the caller's list then ends up empty.
    languages.Load(languageFolder());
    list->clear();
    for (const QString& code : std::as_const(languages)) {
        const int id = LanguageIdOf(code);
        if (id == -1)
            continue;
        // The "=" is part of the prefix, so whole ids are compared: "17=" finds the Japanese line
        // and no longer id that begins with 17. A repeated language replaces its line in place and
        // keeps its first position.
        const QString name = QString::number(id) + u'=';
        const QString line = name + LanguageNativeNameOf(id);
        const auto same
            = std::find_if(list->begin(), list->end(), [&](const QString& l) { return l.startsWith(name); });
        if (same == list->end())
            list->append(line);
        else
            *same = line;
    }
}
