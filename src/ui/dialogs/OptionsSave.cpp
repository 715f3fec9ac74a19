/*
 * Saves the options through the shared TGlobalOption and, on failure, shows a note naming the
 * config file that could not be written.
 */
#include "ui/dialogs/OptionsSave.h"

#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "platform/WinIniFile.h"
#include "ui/dialogs/MsgUnit.h"

bool SaveOptionsOrTell(QWidget* owner)
{
    if (TGlobalOption::Instance()->Save())
        return true;
    // The %1 stays in the translated text, so each language can place the file name where it needs
    // it.
    TMsgForm::ShowNote(owner,
        TLanguage::Instance()
            ->GetMultiLanguage()
            ->GetText(QStringLiteral("MSGUNIT_SETTINGS_NOT_SAVED"),
                QStringLiteral("The settings cannot be saved to %1.\nThey hold until the program ends."))
            .arg(TGlobalOption::OpenConfigFile().fileName()));
    return false;
}
