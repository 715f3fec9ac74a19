#pragma once

#include <QString>

// A text of the main window and its parts in the current language; the English text when the language
// has none under the key.
QString MainText(const char* key, const char* english);
