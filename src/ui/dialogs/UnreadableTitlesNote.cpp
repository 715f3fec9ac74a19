/*
 * Turns title numbers into a heading with one DvdTitleName() line each, in the order given, and
 * shows it through TMsgForm::ShowNote.
 */
#include "ui/dialogs/UnreadableTitlesNote.h"

#include "foundation/Language.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/joblist/DvdTitleName.h"

namespace UnreadableTitlesNote {

QString Text(const QList<int32_t>& titleNumbers)
{
    QStringList lines { TLanguage::Instance()->GetMultiLanguage()->GetText(QStringLiteral("MSGUNIT_TITLES_NOT_READ"),
        QStringLiteral("These titles of the disc could not be read and were not added:")) };
    // The list is not shortened; an empty one leaves just the heading.
    for (const int32_t number : titleNumbers)
        lines.append(DvdTitleName(number));
    return lines.join(u'\n');
}

void Show(QWidget* owner, const QList<int32_t>& titleNumbers)
{
    TMsgForm::ShowNote(owner, Text(titleNumbers));
}

} // namespace UnreadableTitlesNote
