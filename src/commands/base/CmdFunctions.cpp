/*
 * Turns texts and sizes into forms that fit engine arguments: hex digits, fitted dimensions and
 * plain names. The functions keep no state between calls.
 */
#include "commands/base/CmdFunctions.h"

#include <cstdio>

QByteArray HexEncodeText(const QString& text)
{
    QByteArray result;
    result.reserve(text.size() * 4);
    // Four digits and the terminating zero, as a code unit is at most ffff. A character stored as
    // a surrogate pair gives eight digits.
    char digits[5];
    for (const QChar unit : text) {
        std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(unit.unicode()));
        result.append(digits, 4);
    }
    return result;
}

namespace {

// Truncates toward zero and raises a remainder to the next multiple of 4.
int raisedToMultipleOf4(double value)
{
    int result = static_cast<int>(value);
    if (result % 4 != 0)
        result = (result / 4 + 1) * 4;
    return result;
}

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

bool FitToAspect(int sourceWidth, int sourceHeight, int boxWidth, int boxHeight, int& outWidth, int& outHeight)
{
    if (sourceWidth == 0 || sourceHeight == 0 || boxWidth == 0 || boxHeight == 0)
        return false;
    outWidth = boxWidth;
    outHeight = boxHeight;
    // Compared in single precision so that nearly equal proportions count as equal.
    const float sourceRatio = static_cast<float>(static_cast<double>(sourceWidth) / sourceHeight);
    const float boxRatio = static_cast<float>(static_cast<double>(boxWidth) / boxHeight);
    // A source wider than the box keeps the box width: 1920x1080 in 720x720 gives 720 * 1080 /
    // 1920 = 405, raised to 408. Equal proportions return the box as given, without rounding.
    if (sourceRatio > boxRatio)
        outHeight = raisedToMultipleOf4(static_cast<double>(boxWidth) * sourceHeight / sourceWidth);
    else if (sourceRatio < boxRatio)
        outWidth = raisedToMultipleOf4(static_cast<double>(boxHeight) * sourceWidth / sourceHeight);
    return true;
}

QByteArray SanitizeName(const QString& text)
{
    QByteArray name = text.toUtf8();
    for (char& c : name) {
        if (!isNameCharacter(c))
            c = '_';
    }
    // One pass can leave new pairs behind: "____" becomes "__" and only then "_".
    while (name.contains("__"))
        name.replace("__", "_");
    const QByteArray unknown("unknown");
    if (name.isEmpty() || name == "_")
        return unknown;
    qsizetype first = 0;
    // Needs no bounds check: with runs shrunk and "" and "_" ruled out, some other character is
    // left to stop at.
    while (name.at(first) == '_')
        ++first;
    qsizetype last = name.size() - 1;
    while (name.at(last) == '_')
        --last;
    // A single remaining character has first equal to last, so "_a_" gives "unknown".
    if (first < last)
        return name.mid(first, last - first + 1);
    return unknown;
}
