/*
 * Keeps a plain-text label as large as its text by resizing after each change made through its own
 * setters; QLabel's setText is not virtual, so a call through a QLabel pointer skips the resizing.
 */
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
    // Ends the wrapping that an earlier setWrappedText switched on.
    setWordWrap(false);
    QLabel::setText(text);
    adjustSize();
}

void AutoSizeLabel::setWrappedText(const QString& text, int width)
{
    setWordWrap(true);
    QLabel::setText(text);
    resize(width, heightForWidth(width));
}
