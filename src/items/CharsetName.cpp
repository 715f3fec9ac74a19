/*
 * Matches the whole name, untrimmed, against two spellings, ignoring case.
 */
#include "items/CharsetName.h"

bool NamesUtf8(QStringView charset)
{
    return charset.compare(u"utf-8", Qt::CaseInsensitive) == 0 || charset.compare(u"utf8", Qt::CaseInsensitive) == 0;
}
