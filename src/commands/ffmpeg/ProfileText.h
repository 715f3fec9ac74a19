#pragma once

#include <QString>

#include <algorithm>

namespace ConverterCmd {

// True when every character is an ASCII digit or the lower-case letter "x" (a profile size or aspect
// such as 640x480 or 16x9); the empty text passes.
inline bool IsDigitsAndX(const QString& text)
{
    return std::all_of(
        text.begin(), text.end(), [](QChar c) { return (c.unicode() >= u'0' && c.unicode() <= u'9') || c == u'x'; });
}

} // namespace ConverterCmd
