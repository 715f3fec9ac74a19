#pragma once

#include "controls/CustomControl.h"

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

#define VELT_PANEL_PICTURE(Name)                                                                                       \
    QImage Name() const                                                                                                \
    {                                                                                                                  \
        return m_##Name;                                                                                               \
    }                                                                                                                  \
    void Set##Name(const QImage& value)                                                                                \
    {                                                                                                                  \
        m_##Name = value;                                                                                              \
        update();                                                                                                      \
    }
    VELT_PANEL_PICTURE(PicTopLeft)
    VELT_PANEL_PICTURE(PicTopRight)
    VELT_PANEL_PICTURE(PicTop)
    VELT_PANEL_PICTURE(PicLeft)
    VELT_PANEL_PICTURE(PicRight)
    VELT_PANEL_PICTURE(PicBottomLeft)
    VELT_PANEL_PICTURE(PicBottomRight)
    VELT_PANEL_PICTURE(PicBottom)
    VELT_PANEL_PICTURE(PicMiddle)
#undef VELT_PANEL_PICTURE

    QColor Color() const
    {
        return m_color;
    }
    void SetColor(const QColor& value);

protected:
    void Paint(QPainter& canvas) override;

private:
    QImage m_PicTopLeft, m_PicTopRight, m_PicTop, m_PicLeft, m_PicRight;
    QImage m_PicBottomLeft, m_PicBottomRight, m_PicBottom, m_PicMiddle;
    QColor m_color = QColor(0, 0, 0);
};
