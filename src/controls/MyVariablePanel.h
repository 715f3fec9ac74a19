#pragma once

#include "controls/CustomControl.h"
#include "controls/SkinProperty.h"

#include <QColor>
#include <QImage>

// Framed container of any size drawn from nine pictures: corners at natural size, edges stretched along
// their side, the middle stretched (or filled with Color when PicMiddle is missing). Without all eight
// border pictures the panel paints nothing of its own.
class TMyVariablePanel : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage PicTopLeft READ PicTopLeft WRITE SetPicTopLeft)
    Q_PROPERTY(QImage PicTopRight READ PicTopRight WRITE SetPicTopRight)
    Q_PROPERTY(QImage PicTop READ PicTop WRITE SetPicTop)
    Q_PROPERTY(QImage PicLeft READ PicLeft WRITE SetPicLeft)
    Q_PROPERTY(QImage PicRight READ PicRight WRITE SetPicRight)
    Q_PROPERTY(QImage PicBottomLeft READ PicBottomLeft WRITE SetPicBottomLeft)
    Q_PROPERTY(QImage PicBottomRight READ PicBottomRight WRITE SetPicBottomRight)
    Q_PROPERTY(QImage PicBottom READ PicBottom WRITE SetPicBottom)
    Q_PROPERTY(QImage PicMiddle READ PicMiddle WRITE SetPicMiddle)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)

public:
    explicit TMyVariablePanel(QWidget* parent = nullptr);

    VELT_SKIN_PROPERTY(QImage, PicTopLeft, m_PicTopLeft)
    VELT_SKIN_PROPERTY(QImage, PicTopRight, m_PicTopRight)
    VELT_SKIN_PROPERTY(QImage, PicTop, m_PicTop)
    VELT_SKIN_PROPERTY(QImage, PicLeft, m_PicLeft)
    VELT_SKIN_PROPERTY(QImage, PicRight, m_PicRight)
    VELT_SKIN_PROPERTY(QImage, PicBottomLeft, m_PicBottomLeft)
    VELT_SKIN_PROPERTY(QImage, PicBottomRight, m_PicBottomRight)
    VELT_SKIN_PROPERTY(QImage, PicBottom, m_PicBottom)
    VELT_SKIN_PROPERTY(QImage, PicMiddle, m_PicMiddle)

    QColor Color() const { return m_color; }
    void SetColor(const QColor& value);

protected:
    void Paint(QPainter& canvas) override;

private:
    void storeProperty(QImage& member, const QImage& value);
    QImage m_PicTopLeft, m_PicTopRight, m_PicTop, m_PicLeft, m_PicRight;
    QImage m_PicBottomLeft, m_PicBottomRight, m_PicBottom, m_PicMiddle;
    QColor m_color = QColor(0, 0, 0);
};
