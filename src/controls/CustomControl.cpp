#include "controls/CustomControl.h"

#include <QImage>
#include <QPainter>

TCustomControl::TCustomControl(QWidget* parent)
    : QWidget(parent)
{
}

QList<SkinText> TCustomControl::DrawnTexts() const
{
    return {};
}

void TCustomControl::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    QImage bitmap(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    bitmap.setDevicePixelRatio(ratio);
    bitmap.fill(Qt::transparent);
    {
        QPainter canvas(&bitmap);
        Paint(canvas);
    }
    QPainter(this).drawImage(0, 0, bitmap);
}
