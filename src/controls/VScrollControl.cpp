/*
 * Keeps the six scroll bar pictures and tells the derived control, through one virtual call,
 * whether the bar or its block changed. The pressed and hovered pictures count as Block like the
 * normal one.
 */
#include "controls/VScrollControl.h"

void VScrollControl::SetVScrollBarTop(const QImage& value)
{
    m_pictures.start = value;
    // Called after the assignment, so a handler that reads m_pictures finds the new picture.
    VScrollPictureChanged(value, VScrollPart::Bar);
}

void VScrollControl::SetVScrollBar(const QImage& value)
{
    m_pictures.middle = value;
    VScrollPictureChanged(value, VScrollPart::Bar);
}

void VScrollControl::SetVScrollBarBottom(const QImage& value)
{
    m_pictures.end = value;
    VScrollPictureChanged(value, VScrollPart::Bar);
}

void VScrollControl::SetVScrollBlock(const QImage& value)
{
    m_pictures.block = value;
    VScrollPictureChanged(value, VScrollPart::Block);
}

void VScrollControl::SetVScrollBlockMouseDown(const QImage& value)
{
    m_pictures.blockDown = value;
    VScrollPictureChanged(value, VScrollPart::Block);
}

void VScrollControl::SetVScrollBlockMouseOn(const QImage& value)
{
    m_pictures.blockOn = value;
    VScrollPictureChanged(value, VScrollPart::Block);
}
