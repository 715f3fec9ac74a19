/*
 * Passes the parent on to the base and adds nothing else.
 */
#include "controls/MyButton.h"

TMyButton::TMyButton(QWidget* parent)
    : TMyCustomButton(parent)
{
}
