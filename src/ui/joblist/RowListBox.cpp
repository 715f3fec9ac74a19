#include "ui/joblist/RowListBox.h"

#include <QAbstractItemView>

RowListBox::RowListBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void RowListBox::hidePopup()
{
    // Qt also asks a list whose popup is not open to hide it; only a popup that was open closes up.
    const bool wasOpen = view() && view()->isVisible();
    QComboBox::hidePopup();
    if (wasOpen)
        emit closedUp();
}
