#include "ui/dialogs/AutoSizeLabel.h"

AutoSizeLabel::AutoSizeLabel(QWidget* parent, int left, int top)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    move(left, top);
    adjustSize();
}

void AutoSizeLabel::setText(const QString& text)
{
    QLabel::setText(text);
    adjustSize();
}
