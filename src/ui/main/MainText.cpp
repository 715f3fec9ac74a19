/*
 * Looks up window texts by key, handing over the English as fallback.
 */
#include "ui/main/MainText.h"

#include "foundation/Language.h"

QString MainText(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QLatin1String(key), QString::fromUtf8(english));
}
