/*
 * Asks for the title word on each call, so nothing is cached between calls.
 */
#include "ui/joblist/DvdTitleName.h"

#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"

QString DvdTitleName(int number)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(
               QStringLiteral("CUSTOMBAR_TITLE"), QStringLiteral("Title"))
        + QString::number(number);
}
