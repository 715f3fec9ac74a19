#include "foundation/widgets/FileDialogs.h"

#include <QFileDialog>

namespace {

// Dialogs run on the user-interface thread only, so the installed choosers need no lock.
FileDialogs::FilesChooser installedFilesChooser;
FileDialogs::FolderChooser installedFolderChooser;

QStringList desktopFilesChooser(QWidget* owner, const QString& folder, const QString& filter)
{
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDirectory(folder);
    dialog.setNameFilter(FileDialogs::DialogFilter(filter));
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString desktopFolderChooser(QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

namespace FileDialogs {

QString DialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        filters.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

void setFilesChooser(FilesChooser chooser)
{
    installedFilesChooser = std::move(chooser);
}

void setFolderChooser(FolderChooser chooser)
{
    installedFolderChooser = std::move(chooser);
}

QStringList ChooseFiles(QWidget* owner, const QString& folder, const QString& filter)
{
    return installedFilesChooser ? installedFilesChooser(owner, folder, filter)
                                 : desktopFilesChooser(owner, folder, filter);
}

QString ChooseFolder(QWidget* owner)
{
    return installedFolderChooser ? installedFolderChooser(owner) : desktopFolderChooser(owner);
}

} // namespace FileDialogs
