#include "ui/main/InstallationCheck.h"

#include "foundation/Language.h"
#include "platform/ProgramFolders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The chosen language for the life of the object, with the texts as the start finds them (none read yet
// gives English); English again afterwards.
class ChosenLanguage {
public:
    explicit ChosenLanguage(const QString& code)
    {
        EXPECT_TRUE(TLanguage::Instance()->SetLanguage(LanguageIdOf(code)));
        EXPECT_TRUE(
            TLanguage::Instance()->GetMultiLanguage()->Load(ProgramFolders::programFolder() + u"language/"_s, u"en"_s));
    }
    ~ChosenLanguage() { TLanguage::Instance()->SetLanguage(LanguageIdOf(u"en"_s)); }
    ChosenLanguage(const ChosenLanguage&) = delete;
    ChosenLanguage& operator=(const ChosenLanguage&) = delete;
};

} // namespace

// The message of a damaged installation speaks the language the user chose, read from the language tables of
// the program folder; when they cannot be read, it speaks English.
TEST(InstallationCheck, TheDamageIsToldInTheChosenLanguageAndInEnglishWithoutTheLanguageTables)
{
    const QString built = ProgramFolders::programFolder();
    const QTemporaryDir withoutTables;
    const struct {
        const char* name;
        QString programFolder;
        QString expected;
    } cases[] = {
        { "with the language tables", built,
            u"Die Installation von Velt Video Converter ist beschädigt: Die Datei /opt/velt/skin.rcc fehlt oder "
            "wurde verändert.\n\nBitte installieren Sie das Programm erneut."_s },
        { "without them", withoutTables.path() + u'/',
            u"The installation of Velt Video Converter is damaged: the file /opt/velt/skin.rcc is missing or has "
            "changed.\n\nPlease install the program again."_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChosenLanguage german(u"de"_s);
        ProgramFolders::setProgramFolder(c.programFolder);
        EXPECT_EQ(DamagedInstallationText(u"/opt/velt/skin.rcc"_s), c.expected);
        ProgramFolders::setProgramFolder(built);
    }
}
