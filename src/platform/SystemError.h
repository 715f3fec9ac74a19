#pragma once

#include <QString>

// The calling thread's last system error, as the Windows API keeps it: a number and its message text.
// The module loader and the other platform calls set it when they fail.
namespace SystemError {

// The number Windows gives a module that could not be found; a failed module load reports it.
constexpr int ModuleNotFound = 126;
// A file that exists but is no loadable module.
constexpr int BadModuleFormat = 193;

void setLast(int code, const QString& text);
int lastCode();
QString lastText();

} // namespace SystemError
