/*
 * Carries a row's identity in a window message's wParam and reads it back, giving 0 when wParam
 * holds nothing convertible.
 */
#include "ui/chooser/ChooserMessages.h"

void postChooserMessage(QObject* window, unsigned message, ChooserRowId row)
{
    postWindowMessage(window, message, QVariant::fromValue(row), QVariant::fromValue(0));
}

ChooserRowId chooserRowOf(const WindowMessage& message)
{
    return message.wParam().canConvert<ChooserRowId>() ? message.wParam().value<ChooserRowId>() : 0;
}
