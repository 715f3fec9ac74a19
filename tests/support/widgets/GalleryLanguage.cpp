/*
 * Switches the shared interface language around each parameterised test and writes pictures for
 * some of the languages. SetUp turns the test's code into a language id and selects it; TearDown
 * selects English, which GoogleTest runs even when SetUp failed.
 */
#include "support/widgets/GalleryLanguage.h"

#include "foundation/Language.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace GalleryLanguage {

namespace {

const std::vector<std::string> languageCodes
    = { "en", "ja", "zh-hans", "zh-hant", "da", "it", "no", "fr", "pt", "es", "de", "pl" };

const QString english = QStringLiteral("en");

bool savedIn(const QString& code)
{
    return code == english || code == u"de" || code == u"ja";
}

} // namespace

testing::internal::ParamGenerator<std::string> everyLanguage()
{
    return testing::ValuesIn(languageCodes);
}

std::string nameOf(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    // GoogleTest allows no "-" in a test name.
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

void InEveryLanguage::SetUp()
{
    const int id = LanguageIdOf(QString::fromStdString(GetParam()));
    // A failed assertion here leaves SetUp at once, and GoogleTest then skips the test body.
    ASSERT_NE(id, -1) << GetParam();
    ASSERT_TRUE(TLanguage::Instance()->SetLanguage(id)) << GetParam();
}

void InEveryLanguage::TearDown()
{
    TLanguage::Instance()->SetLanguage(LanguageIdOf(english));
}

testing::AssertionResult InEveryLanguage::saveToGallery(const QImage& picture, const QString& name) const
{
    const QString code = QString::fromStdString(GetParam());
    // Languages that are not kept count as success, so callers can assert the result in every
    // language.
    if (!savedIn(code))
        return testing::AssertionSuccess();
    const QFileInfo file(name);
    // Only the last extension is split off: "a.b.png" becomes "a.b.de.png".
    const QString named = code == english ? name : file.completeBaseName() + u'.' + code + u'.' + file.suffix();
    const QDir folder(QStringLiteral(VELT_GALLERY_DIR));
    if (folder.mkpath(QStringLiteral(".")) && picture.save(folder.filePath(named), "PNG"))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "cannot write " << folder.filePath(named).toStdString();
}

} // namespace GalleryLanguage
