/*
 * Passes the parent to the base and adds nothing further.
 */
#include "controls/MyScrollBar.h"

TMyScrollBar::TMyScrollBar(QWidget* parent)
    : TMyCustomScrollBar(parent)
{
}
