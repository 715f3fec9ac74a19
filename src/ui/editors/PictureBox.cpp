/*
 * Keeps one picture, repaints whenever it is replaced and passes press points to a callback.
 */
#include "ui/editors/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

TPictureBox::TPictureBox(QWidget* parent)
    : QWidget(parent)
{
}

void TPictureBox::SetPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void TPictureBox::ClearPicture()
{
    // A null picture takes the same path as a new one, so the old image is also repainted away.
    SetPicture(QImage());
}

void TPictureBox::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void TPictureBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}
