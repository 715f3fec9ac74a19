#pragma once

#include <QString>

// The start's check of the program folder's own files before any of them is read: the skin images'
// file must be the one built with the program (size and checksum). A damaged one is told in a plain
// message box (DamagedInstallationText), and the answer is false: the program then ends, instead of
// crashing in its first window or showing blank controls.
bool CheckInstallation();

// Reading the skin file's checksum takes a moment of the start: begun here, before the application object
// is made, it goes on beside that on a thread of its own, and CheckInstallation takes its answer. Without
// it, CheckInstallation reads the file itself.
void StartInstallationCheck();

// What the message box says of a damaged installation whose skin file is `skin`: in the chosen language when
// the language tables can be read, else in English.
QString DamagedInstallationText(const QString& skin);
