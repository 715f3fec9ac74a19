#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The one check of every path the user hands the program (a file dialog's answer, a folder picker's, a
// drop). The file system keeps names as bytes; a name whose bytes are no UTF-8 reaches the program decoded,
// each stray byte a replacement mark (U+FFFD), and then names no file or another one. Carrying such bytes
// through the items, the settings and the engines' vectors would need a path type of their own in every
// layer, so these paths are refused where they come in, and named as the program shows them.
namespace NonUtf8Names {

// Whether the path stands for a name that is no UTF-8: a part of it holds a replacement mark, and the folder
// above that part holds a name that is no UTF-8 and reads as that part, or nothing is found at the path.
bool Lost(const QString& path);
// The note naming such paths, whole, one a line under its heading; twenty at most, then "…".
QString Text(const QStringList& lost);
// The paths that can be taken, in order; the others are named in one note, shown modally.
QStringList Usable(QWidget* owner, const QStringList& paths);
// One path: true when it can be taken, else it is named.
bool Usable(QWidget* owner, const QString& path);

} // namespace NonUtf8Names
