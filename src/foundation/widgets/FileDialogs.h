#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The program's file-open dialog and folder picker behind one replaceable seam, so that tests answer them
// without a dialog. The desktop's dialogs serve unless a test installs its own.
namespace FileDialogs {

// A filter in the form the program keeps ("description|*.a;*.b", more pairs joined by "|") as the dialog
// takes it ("description (*.a *.b)", pairs joined by ";;").
QString DialogFilter(const QString& filter);

// The chosen files, in the dialog's order; empty when the user cancels. Several files may be chosen: the names
// last typed or pasted into the dialog's name box, every one and whatever its kind, in the order given there,
// else the files chosen in its list.
using FilesChooser = std::function<QStringList(QWidget* owner, const QString& folder, const QString& filter)>;
// The chosen folder; empty when the user cancels.
using FolderChooser = std::function<QString(QWidget* owner)>;

// Install a chooser; an empty one restores the desktop's dialog.
void setFilesChooser(FilesChooser chooser);
void setFolderChooser(FolderChooser chooser);

// The modal file-open dialog opened in `folder` with the program's `filter`.
QStringList ChooseFiles(QWidget* owner, const QString& folder, const QString& filter);
// The modal folder picker.
QString ChooseFolder(QWidget* owner);

} // namespace FileDialogs
