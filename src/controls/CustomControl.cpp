#include "controls/CustomControl.h"

#include <QImage>
#include <QPainter>

#include <utility>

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
    // Controls of one size, such as the rows of a list, repaint one after another: the canvas of the last
    // paint is kept for the next one, which then neither allocates nor faults in a fresh image. A paint
    // that runs while another one holds the canvas makes its own.
    static QImage kept;
    QImage bitmap = std::exchange(kept, QImage());
    if (bitmap.size() != size() * ratio)
        bitmap = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    bitmap.setDevicePixelRatio(ratio);
    bitmap.fill(Qt::transparent);
    {
        QPainter canvas(&bitmap);
        Paint(canvas);
    }
    QPainter(this).drawImage(0, 0, bitmap);
    kept = std::move(bitmap);
}
