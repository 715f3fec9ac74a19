/*
 * Paints one stored picture; its place is worked out anew at each paint, so a resized control
 * needs no further call.
 */
#include "ui/main/PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent, bool proportional)
    : QWidget(parent)
    , m_proportional(proportional)
{
    // Mouse events pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::SetPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

QRect PictureBox::PictureRect() const
{
    if (m_picture.isNull())
        return {};
    if (!m_proportional)
        return rect();
    // A 1920x1080 picture in a 400x300 box becomes 400x225 at (0, 37), the half pixel being
    // dropped.
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    return { (width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height() };
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_proportional)
        painter.fillRect(rect(), palette().color(QPalette::Window));
    if (m_picture.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), m_picture);
}
