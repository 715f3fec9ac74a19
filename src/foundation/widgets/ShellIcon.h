#pragma once

#include <QIcon>
#include <QString>

// The desktop's small icon for a file or folder, as the file manager shows it.
QIcon ShellIconOf(const QString& path);
