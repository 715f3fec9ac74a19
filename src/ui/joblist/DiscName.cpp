/*
 * Cleans a name in place, in an order that matters: replacing comes first, then runs shrink to one
 * "_", so a text of unsafe characters only is caught as "_" before trimming. "a:?b" becomes "a_b".
 */
#include "ui/joblist/DiscName.h"

namespace {

bool isUnsafeInName(QChar c)
{
    static const QString reserved = QStringLiteral("\\/*:?\"<>|");
    return reserved.contains(c) || c.category() == QChar::Other_Control;
}

} // namespace

void MakeDiscName(QString& text)
{
    for (QChar& c : text) {
        if (isUnsafeInName(c))
            c = QLatin1Char('_');
    }
    while (text.contains(QLatin1String("__")))
        text.replace(QLatin1String("__"), QLatin1String("_"));
    if (text.isEmpty() || text == QLatin1String("_")) {
        text = QStringLiteral("DVD");
        return;
    }
    while (text.startsWith(QLatin1Char('_')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('_')))
        text.chop(1);
    // Tested after trimming, because "_.._" only becomes ".." there.
    if (text == QLatin1String(".") || text == QLatin1String(".."))
        text = QStringLiteral("DVD");
}
