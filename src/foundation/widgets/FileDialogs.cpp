#include "foundation/widgets/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// Dialogs run on the user-interface thread only, so the installed choosers need no lock.
FileDialogs::FilesChooser installedFilesChooser;
FileDialogs::FolderChooser installedFolderChooser;

// One entry of a filter: its description and its file name patterns.
struct FilterEntry {
    QString description;
    QStringList patterns;
};

// The entries of a filter in the program's form.
QList<FilterEntry> filterEntries(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QList<FilterEntry> entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append({ parts[i], parts[i + 1].split(u';', Qt::SkipEmptyParts) });
    return entries;
}

// The names in the dialog's file-name box as the dialog reads them: each between double quotes, or the
// whole text as one name; a relative name is in the dialog's folder.
QStringList typedFiles(const QFileDialog& dialog)
{
    const auto* box = dialog.findChild<const QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString text = box ? box->text() : QString();
    QStringList names;
    if (!text.contains(u'"')) {
        names.append(text);
    } else {
        const QStringList tokens = text.split(u'"');
        for (qsizetype i = 1; i < tokens.size(); i += 2)
            names.append(tokens[i]);
    }
    QStringList files;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        // The dialog reads "~" as the home folder.
        const QString expanded = name == u"~" || name.startsWith(u"~/") ? QDir::homePath() + name.mid(1) : name;
        files.append(QDir::cleanPath(dialog.directory().absoluteFilePath(expanded)));
    }
    return files;
}

// Whether the dialog's filter hides the file: its name matches none of the filter's patterns, as the dialog
// matches them (case-sensitive on this system).
bool hiddenByFilter(const QString& file, const QString& filter)
{
    const QString name = QFileInfo(file).fileName();
    for (const FilterEntry& entry : filterEntries(filter)) {
        for (const QString& pattern : entry.patterns) {
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch())
                return false;
        }
    }
    return true;
}

QStringList desktopFilesChooser(QWidget* owner, const QString& folder, const QString& filter)
{
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDirectory(folder);
    dialog.setNameFilter(FileDialogs::DialogFilter(filter));
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The dialog chooses the files that its list shows and the typed names pick out there, and so leaves out
    // typed names that its filter hides whenever another typed name is shown: they are chosen too.
    QStringList chosen = dialog.selectedFiles();
    for (const QString& typed : typedFiles(dialog)) {
        if (hiddenByFilter(typed, filter) && !chosen.contains(typed))
            chosen.append(typed);
    }
    return chosen;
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
    QStringList filters;
    for (const FilterEntry& entry : filterEntries(filter))
        filters.append(entry.description + QStringLiteral(" (") + entry.patterns.join(u' ') + u')');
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
