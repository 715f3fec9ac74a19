#pragma once

class QWidget;

// Saves the program's options to config.ini. When that fails, tells the user, over `owner`, that the
// choices hold until the program ends; every window that saves the options goes through here.
// False when the options could not be saved.
bool SaveOptionsOrTell(QWidget* owner);
