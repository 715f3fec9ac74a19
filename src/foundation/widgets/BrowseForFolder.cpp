/*
 * Asks for a folder and ends the chosen path with "/"; a cancelled choice stays empty.
 */
#include "foundation/GlobalOption.h"

#include "foundation/widgets/FileDialogs.h"

QString TGlobalOption::BrowseForFolder(QWidget* owner)
{
    QString folder = FileDialogs::ChooseFolder(owner);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
