#include "foundation/GlobalOption.h"

#include <QFileDialog>

QString TGlobalOption::BrowseForFolder(QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString folder = dialog.selectedFiles().constFirst();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
