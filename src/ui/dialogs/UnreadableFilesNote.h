#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The one way the user learns which files a load could not read and left out: video files that could not be
// probed, chosen files of kinds the list does not take, pictures of a photo folder that could not be read.
namespace UnreadableFilesNote {

// A heading and the files' names (paths, in load order), one a line; a long list ends in "…" after the first
// names, so that the note fits the screen.
QString Text(const QStringList& paths);
// Shows the text in the program's message box, modally.
void Show(QWidget* owner, const QStringList& paths);

} // namespace UnreadableFilesNote
