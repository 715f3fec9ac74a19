#pragma once

#include <QString>

// Where the program and its per-user data live. Folders end with "/".
namespace ProgramFolders {

// The folder of the running executable, where the stand-in modules and shipped data stand; known before
// the application object is made.
QString programFolder();
// Tests point this at the build's program folder, since their own executables live elsewhere.
void setProgramFolder(const QString& folder);

// $XDG_DATA_HOME/<company>/<product>/ (not created here).
QString dataFolder();

// Full path of a stand-in module by its stem: "AVEncoder" gives "<program folder>AVEncoder.so".
QString modulePath(const QString& stem);

} // namespace ProgramFolders
