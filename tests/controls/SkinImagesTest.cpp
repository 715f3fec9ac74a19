/*
 * Checks the pictures built into the program: lookup by name, the choice of a language's version
 * with a fallback, and agreement with the skin manifest. The manifest is read from the path in
 * VELT_SKIN_MANIFEST and lists the name and size that each loaded resource is compared with. A
 * language's picture is stored under the language code, an underscore and the plain name, and a
 * failed lookup gives a null image. The last test feeds the manifest reader broken rows and checks
 * the line number in its error.
 */
#include "controls/SkinImages.h"

#include "skin/SkinManifest.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

// Upper, lower and mixed case reach the same picture. Names with path parts must fail, so a name
// cannot lead to another place in the resources.
TEST(LoadPngFromResource, FindsNamesInAnyCaseAndNothingElse)
{
    EXPECT_FALSE(LoadPngFromResource(QStringLiteral("CELL_REMOVE_DOWN")).isNull());
    EXPECT_FALSE(LoadPngFromResource(QStringLiteral("cell_Remove_down")).isNull());
    for (const char* missing : { "", "NO_SUCH_IMAGE", "skin.qrc", "/CELL_REMOVE_DOWN", "../skin/CELL_REMOVE_DOWN" })
        EXPECT_TRUE(LoadPngFromResource(QString::fromLatin1(missing)).isNull()) << missing;
}

TEST(LoadLanguagePng, FallsBackToTheSecondLanguageAndThenToNothing)
{
    // Must load, since two null images would compare equal and let the fallback checks below pass
    // for nothing.
    const QImage english = LoadPngFromResource(QStringLiteral("EN_SET_TAG_DOWN"));
    ASSERT_FALSE(english.isNull());
    EXPECT_EQ(LoadLanguagePng(QStringLiteral("set_tag_down"), QStringLiteral("en"), QStringLiteral("en")), english);
    // "xx" names no interface language, so it has no pictures of its own.
    EXPECT_EQ(LoadLanguagePng(QStringLiteral("set_tag_down"), QStringLiteral("xx"), QStringLiteral("en")), english);
    // With neither language known the result is a null image; there is no further fallback to
    // English.
    EXPECT_TRUE(LoadLanguagePng(QStringLiteral("set_tag_down"), QStringLiteral("xx"), QStringLiteral("yy")).isNull());
    EXPECT_TRUE(LoadLanguagePng(QStringLiteral("no_such_image"), QStringLiteral("de"), QStringLiteral("en")).isNull());
    // A code that contains an underscore itself is still used whole as the prefix: zh_hans gives
    // ZH_HANS_INFO_BUTTON_NOR.
    EXPECT_EQ(LoadLanguagePng(QStringLiteral("info_button_nor"), QStringLiteral("zh_hans"), QStringLiteral("en")),
        LoadPngFromResource(QStringLiteral("ZH_HANS_INFO_BUTTON_NOR")));
}

namespace {

// The interface languages' codes as the callers pass them ("-" already "_").
const char* const interfaceLanguages[]
    = { "en", "ja", "zh_hans", "zh_hant", "da", "it", "no", "fr", "pt", "es", "de", "pl" };

} // namespace

// Every captioned picture exists in every language at its size, and the other languages' pictures carry
// their own caption rather than a copy of the English one.
TEST(LoadLanguagePng, EveryLanguageHasItsOwnCaptionedPictures)
{
    QList<SkinImageRow> rows;
    QString error;
    ASSERT_TRUE(readSkinManifest(QStringLiteral(VELT_SKIN_MANIFEST), rows, error)) << error.toStdString();
    // Counts the rows that were really checked, so a manifest that loses its captions cannot pass
    // with an idle loop.
    int captioned = 0;
    for (const SkinImageRow& row : rows) {
        if (!row.hasText())
            continue;
        ++captioned;
        // Reference for the comparison in the second inner loop, where a copied English picture
        // would be equal to it.
        const QImage english = LoadPngFromResource(row.resourceName(QStringLiteral("en")));
        for (const char* code : interfaceLanguages) {
            const QString name = row.resourceName(QLatin1String(code));
            const QImage own = LoadPngFromResource(name);
            // A missing picture loads as null with size 0 x 0 and fails here, before the fallback
            // could hide the gap.
            EXPECT_EQ(own.size(), row.size) << name.toStdString();
            EXPECT_EQ(LoadLanguagePng(row.name.toLower(), QLatin1String(code), QStringLiteral("en")), own)
                << name.toStdString();
        }
        // Every caption of these languages is written in other letters than the English one.
        for (const char* code : { "ja", "zh_hans", "zh_hant" }) {
            // Compared for these three codes alone, because a language in Latin letters may share
            // a word with English and then rightly have an equal picture.
            EXPECT_NE(LoadPngFromResource(row.resourceName(QLatin1String(code))), english)
                << row.resourceName(QLatin1String(code)).toStdString();
        }
    }
    // Has to be changed together with the manifest whenever a captioned row is added or removed.
    EXPECT_EQ(captioned, 43);
}

// The worded pictures of the job rows and the chooser keep their names and sizes and show each
// language's word: a German badge, a Japanese default icon are not the English ones.
TEST(LoadLanguagePng, TheFreeBadgeAndTheDefaultIconShowTheLanguagesWord)
{
    const struct {
        const char* name;
        const char* code;
        QSize size;
    } cases[] = {
        { "profile_freeuseprofile", "de", { 117, 20 } },
        { "profile_freeuseprofile", "ja", { 117, 20 } },
        { "profile_freeuseprofile", "fr", { 117, 20 } },
        { "default_icon_nor", "ja", { 58, 58 } },
        { "default_icon_on", "zh_hant", { 58, 58 } },
        { "default_icon_down", "pl", { 58, 58 } },
    };
    // Both pictures are loaded with English as second language, so a missing translation would
    // come back as the English picture. The size check would still pass then; the inequality is
    // what catches it.
    for (const auto& c : cases) {
        const QString name = QLatin1String(c.name);
        const QImage english = LoadLanguagePng(name, QStringLiteral("en"), QStringLiteral("en"));
        const QImage own = LoadLanguagePng(name, QLatin1String(c.code), QStringLiteral("en"));
        EXPECT_EQ(english.size(), c.size) << c.name;
        EXPECT_EQ(own.size(), c.size) << c.name << " " << c.code;
        EXPECT_NE(own, english) << c.name << " " << c.code;
    }
}

TEST(SkinImages, NamedImagesHaveTheirSizes)
{
    struct Case {
        const char* name;
        int width, height;
    };
    // Fixed sizes written out independently of the manifest, so a wrong size entered in both the
    // manifest and the picture is still noticed for these names.
    const Case cases[] = {
        { "CELL_NOR_L", 2, 86 },
        { "CELL_NOR_M", 1, 86 },
        { "CELL_NOR_R", 2, 86 },
        { "SETTINGS_NOR", 35, 58 },
        { "SETTINGS_ON", 35, 58 },
        { "CELL_REMOVE_NOR", 15, 19 },
        { "CELL_REMOVE_DOWN", 15, 19 },
        { "EN_SET_TAG_DOWN", 69, 16 },
        { "EN_SET_TAG_ON", 69, 16 },
        { "EN_INFO_BUTTON_NOR", 70, 20 },
        { "EN_INFO_BUTTON_ON", 70, 20 },
        { "EN_INFO_BUTTON_DOWN", 70, 20 },
        { "CHECKBOX_CHECK", 15, 16 },
        { "CHECKBOX_UNCHECK", 15, 16 },
        { "CHECKBOX_DIS", 15, 16 },
        { "PLAYBACK_NOR", 88, 33 },
        { "LOADING_FRAME_0", 82, 82 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadPngFromResource(QString::fromLatin1(c.name)).size(), QSize(c.width, c.height)) << c.name;
}

TEST(SkinImages, EveryManifestRowIsAResourceOfItsSize)
{
    QList<SkinImageRow> rows;
    QString error;
    ASSERT_TRUE(readSkinManifest(QStringLiteral(VELT_SKIN_MANIFEST), rows, error)) << error.toStdString();
    // Guards the loop below: a reader that succeeds with few or no rows would otherwise leave
    // almost nothing to check.
    ASSERT_GT(rows.size(), 50);
    for (const SkinImageRow& row : rows) {
        const QString name = row.resourceName(QStringLiteral("en"));
        const QImage image = LoadPngFromResource(name);
        EXPECT_EQ(image.size(), row.size) << name.toStdString();
        // Size alone would accept an opaque picture, so the alpha channel is required separately.
        EXPECT_TRUE(image.hasAlphaChannel()) << name.toStdString();
    }
}

TEST(SkinManifest, RejectsMalformedRows)
{
    // One fault per row: a lower-case name, spaces inside the size, an empty third field, an empty
    // field after the text key, and one field too many.
    const char* rows[] = {
        "lower_case | 1x1 | panel | top",
        "NAME | 1 x 1 | panel | top",
        "NAME | 1x1 |  | top",
        "NAME | 1x1 | text-button | on | KEY |",
        "NAME | 1x1 | text-button | on | KEY | Caption | extra",
    };
    for (const char* row : rows) {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(QByteArray("# comment\n\n") + row + "\n");
        // Flushes the text before the reader opens the file by name; the file itself stays until
        // the object is destroyed.
        file.close();
        QList<SkinImageRow> parsed;
        QString error;
        EXPECT_FALSE(readSkinManifest(file.fileName(), parsed, error)) << row;
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 3"))) << error.toStdString();
    }
}
