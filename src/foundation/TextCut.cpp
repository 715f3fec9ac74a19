#include "foundation/TextCut.h"

QString LeftWholeCharacters(const QString& text, qsizetype units)
{
    if (units <= 0)
        return QString();
    if (text.size() <= units)
        return text;
    // A cut between the two halves of a pair moves before the pair.
    const bool splitsPair = text.at(units - 1).isHighSurrogate() && text.at(units).isLowSurrogate();
    return text.left(splitsPair ? units - 1 : units);
}
