#include "ui/main/InstallationCheck.h"

#include "VeltProduct.h"
#include "platform/DebugLog.h"
#include "platform/ProgramFolders.h"
#include "skin/SkinFileSeal.h"

#include <QMessageBox>

bool CheckInstallation()
{
    const QString skin = ProgramFolders::programFolder() + QStringLiteral("skin.rcc");
    if (sealOf(skin) == builtSkinSeal())
        return true;
    DebugLog::sendError(QStringLiteral("The skin file is missing or damaged: ") + skin);
    // The language tables are files of the same folder: the text stays plain.
    QMessageBox::critical(nullptr, QStringLiteral(VELT_PRODUCT_NAME),
        QStringLiteral("The installation of %1 is damaged: the file %2 is missing or has changed.\n\n"
                       "Please install the program again.")
            .arg(QStringLiteral(VELT_PRODUCT_NAME), skin));
    return false;
}
