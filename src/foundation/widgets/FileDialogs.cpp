#include "foundation/widgets/FileDialogs.h"

#include "foundation/widgets/ListClosingFileDialog.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>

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

// Qt's file-open dialog, whose answer is the names of its file-name box whenever names were typed or pasted
// there since its list was last used. Qt's own answer is its list's selection, which it follows the box with as
// the box changes, and which keeps rows the box no longer names: a folder whose path was entered in the box
// stays selected after the dialog has opened it, and the names entered next toggle that stale row off
// together with the file at the same row of the opened folder, one chosen file missing from the answer.
class NamedFilesDialog : public ListClosingFileDialog {
public:
    explicit NamedFilesDialog(QWidget* owner)
        : ListClosingFileDialog(owner)
        , m_nameBox(findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        , m_list(findChild<QListView*>(QStringLiteral("listView")))
    {
        if (!m_nameBox || !m_list)
            return;
        connect(m_nameBox, &QLineEdit::textEdited, this, [this] { m_namesTyped = true; });
        // While the box holds the keyboard the list follows the box; otherwise the user chose in the list, and
        // the dialog writes the chosen names into the box.
        connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (!m_nameBox->hasFocus())
                m_namesTyped = false;
        });
    }

    void accept() override
    {
        // Without a selection the dialog reads the box: every name, whatever kind, relative to its folder.
        if (m_namesTyped && !m_nameBox->text().isEmpty())
            m_list->selectionModel()->clearSelection();
        ListClosingFileDialog::accept();
    }

private:
    QLineEdit* m_nameBox;
    QListView* m_list;
    bool m_namesTyped = false;
};

QStringList desktopFilesChooser(QWidget* owner, const QString& folder, const QString& filter)
{
    NamedFilesDialog dialog(owner);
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
    ListClosingFileDialog dialog(owner);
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
