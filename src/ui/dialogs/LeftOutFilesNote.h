#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The one way the user learns which files a load left out and why: files that could not be read (video files
// missing, refused or failing, pictures of a photo folder that do not decode), and files that were read but
// are not videos the program can read.
namespace LeftOutFilesNote {

// For each kind of file left out that has files, a heading and the files' names (paths, in load order), one a
// line, the kinds apart by an empty line; the files that could not be read first. Twenty names at most are
// given, so that the note fits the screen: a kind whose names were cut ends in "…".
QString Text(const QStringList& couldNotRead, const QStringList& notMedia = {});
// Shows the text in the program's message box, modally.
void Show(QWidget* owner, const QStringList& couldNotRead, const QStringList& notMedia = {});

} // namespace LeftOutFilesNote
