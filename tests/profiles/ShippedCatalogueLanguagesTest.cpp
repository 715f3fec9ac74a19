// The shipped catalogue's titles and descriptions in every interface language, as the build writes them and
// as the catalogue loader picks them.
#include "ShippedCatalogue.h"

#include "foundation/Language.h"
#include "profiles/ProfielManager.h"
#include "profiles/ProfileFileReader.h"

#include "PROFILE/ProfileApi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The ids of the twelve languages of the language menu; their codes are the ones the chooser asks for.
const int LanguageIds[] = { 9, 17, 4, 31748, 6, 16, 20, 12, 22, 10, 7, 21 };

QString pathOf(const QString& folder, const QString& file)
{
    return QDir(folder).filePath(file);
}

// The codes come from the program's own language table, so the texts are looked up under the same
// codes the program asks for.
std::vector<QByteArray> languageCodes()
{
    std::vector<QByteArray> codes;
    for (int id : LanguageIds)
        codes.push_back(LanguageCodeOf(id).toLatin1());
    return codes;
}

// An empty text counts as missing. The reader gives a profile without an English title an empty
// "en" entry, so a test for the key alone would pass for it.
bool hasText(const TProfile::LanguageTexts& texts, const QByteArray& code)
{
    const auto text = texts.find(code);
    return text != texts.end() && !text->second.isEmpty();
}

void expectProfilesTranslated(const QString& folder)
{
    for (const QString& id : ShippedCatalogue::profileIds(folder)) {
        const auto profile = ReadProfileFile(pathOf(folder, id + QStringLiteral(".plist")));
        // ASSERT leaves only this function: after an unreadable profile the rest of the folder
        // goes unchecked, but the caller still checks the menus. The missing texts below use
        // EXPECT, so one run reports them all.
        ASSERT_TRUE(profile) << id.toStdString();
        for (const QByteArray& code : languageCodes()) {
            EXPECT_TRUE(hasText(profile->Titles, code)) << id.toStdString() << " title " << code.constData();
            EXPECT_TRUE(hasText(profile->Descriptions, code))
                << id.toStdString() << " description " << code.constData();
        }
    }
}

// The reader functions take no handle; they answer for the file loaded last. Each file is
// therefore loaded, read by index and unloaded before the next step.
void expectMenusTranslated(const QString& folder)
{
    // encodeName gives the path in the encoding of the file system. The temporary bytes live until
    // the end of the statement, which covers the call.
    loadSecondaryProfile(QFile::encodeName(pathOf(folder, QLatin1String(ProfileFiles::GroupFile))).constData());
    for (int i = 0; i < getSecondaryCount(); ++i) {
        for (const QByteArray& code : languageCodes()) {
            const char* title = getSecondaryTitle(i, code.constData());
            // The pointer is tested before it is read, so a null title fails the check just as an
            // empty one does.
            EXPECT_TRUE(title && *title) << getSecondaryID(i) << " " << code.constData();
        }
    }
    unloadSecondaryProfile();
    loadMajorProfile(QFile::encodeName(pathOf(folder, QLatin1String(ProfileFiles::CategoryFile))).constData());
    for (int i = 0; i < getMajorCount(); ++i) {
        for (const QByteArray& code : languageCodes()) {
            const char* title = getMajorTitle(i, code.constData());
            EXPECT_TRUE(title && *title) << getMajorID(i) << " " << code.constData();
        }
    }
    unloadMajorProfile();
}

// Gives an empty text when the class or the category is not there, so a wrong ID shows up as a
// failed comparison and not as a crash.
QByteArray categoryTitle(TProfielManager& catalogue, const QByteArray& className, const QByteArray& id)
{
    const TProfielManager::MajorList* categories = catalogue.FindMajorMenu(className);
    if (!categories)
        return {};
    for (const TProfileMajorMenu& category : *categories) {
        if (category.ID == id)
            return category.Title;
    }
    return {};
}

} // namespace

// The two folders go through the same checks, and the trace adds the folder to a failure because
// the messages below it name only the ID and the language.
TEST(ShippedCatalogueLanguages, EveryProfileGroupAndCategoryHasTextsInEveryLanguage)
{
    for (const QString& folder : { ShippedCatalogue::videoFolder(), ShippedCatalogue::dvdFolder() }) {
        SCOPED_TRACE(folder.toStdString());
        expectProfilesTranslated(folder);
        expectMenusTranslated(folder);
    }
}

TEST(ShippedCatalogueLanguages, TheLoaderPicksTheChosenLanguageAndFallsBackToEnglish)
{
    struct Case {
        QByteArray code, category, group, profileTitle, profileDescription;
    };
    // The group title "Apple TV" is the same in all the cases, so it shows only that a title is
    // there; the category and the profile show the change of language.
    const Case cases[] = {
        { "en", "Common Video", "Apple TV", "Android Phone (General)",
            "H.264 Baseline at 640x360 and AAC for older, smaller Android phones" },
        { "de", "Gängige Videoformate", "Apple TV", "Android-Telefon (allgemein)",
            "H.264 Baseline mit 640x360 und AAC, für ältere, kleine Android-Handys" },
        { "ja", "一般的な動画", "Apple TV", "Androidスマートフォン(汎用)",
            "H.264 Baseline 640x360とAAC。旧型・小型のAndroidスマートフォン向け" },
        // A code the catalogue has no texts for reads English.
        { "xx", "Common Video", "Apple TV", "Android Phone (General)",
            "H.264 Baseline at 640x360 and AAC for older, smaller Android phones" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.constData());
        // Loading takes the menus' titles in the language; switching languages also redoes the profiles'.
        TProfielManager loaded;
        loaded.Load(ShippedCatalogue::videoFolder(), c.code);
        EXPECT_EQ(QString::fromUtf8(categoryTitle(loaded, "General_Profile_Class", "C_VIDEO")),
            QString::fromUtf8(c.category));
        TProfielManager switched;
        // Starting from French makes a category title that was not renewed visible: no case
        // expects a French text.
        switched.Load(ShippedCatalogue::videoFolder(), "fr");
        switched.ReloadCategories(c.code);
        // For "xx" the category has to go from French to English, so the fallback replaces the
        // title and does not just leave the old one.
        EXPECT_EQ(QString::fromUtf8(categoryTitle(switched, "General_Profile_Class", "C_VIDEO")),
            QString::fromUtf8(c.category));
        EXPECT_EQ(QString::fromUtf8(switched.SecondaryMenus.at("G_APPLETV").Title), QString::fromUtf8(c.group));
        const TProfile* profile = switched.FindProfile("005002006");
        // The profile is read through the pointer below, so a missing ID has to end the test here.
        ASSERT_TRUE(profile);
        // For "xx" the profile still has the English title it got when it was loaded. A profile
        // keeps its last text when a language has none, so a switch to French before "xx" would
        // leave the French title here.
        EXPECT_EQ(QString::fromUtf8(profile->Title), QString::fromUtf8(c.profileTitle));
        EXPECT_EQ(QString::fromUtf8(profile->Description), QString::fromUtf8(c.profileDescription));
    }
}
