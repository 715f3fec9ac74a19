#pragma once

#include <QString>

// The first `units` UTF-16 code units of the text at most, never ending inside a surrogate pair: a
// character that would be cut in two is left out whole, so the result is always valid text.
QString LeftWholeCharacters(const QString& text, qsizetype units);
