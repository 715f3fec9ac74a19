/*
 * Lays out a nine-part frame from the widget's current size and the pictures' own sizes. The
 * rectangles are worked out again in each paint, so setters only store a value and call update().
 */
#include "controls/MyVariablePanel.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QPainter>

using SkinCanvas::rectLTRB;

TMyVariablePanel::TMyVariablePanel(QWidget* parent)
    : TCustomControl(parent)
{
}

void TMyVariablePanel::storeProperty(QImage& member, const QImage& value)
{
    member = value;
    update();
}

void TMyVariablePanel::SetColor(const QColor& value)
{
    m_color = value;
    update();
}

void TMyVariablePanel::Paint(QPainter& canvas)
{
    // One missing border picture ends the paint before even the parent's background is drawn.
    for (const QImage* border : { &m_PicTopLeft, &m_PicTopRight, &m_PicTop, &m_PicLeft, &m_PicRight, &m_PicBottomLeft,
             &m_PicBottomRight, &m_PicBottom }) {
        if (border->isNull())
            return;
    }
    DrawParentBackground(canvas, this);
    const int W = width();
    const int H = height();
    // Each edge fills the gap between its two corners: with W = 200 and top corners 10 and 12
    // wide, the top edge runs from x 10 to 188.
    const struct {
        const QImage& picture;
        QRect rect;
    } pieces[] = {
        { m_PicTopLeft, rectLTRB(0, 0, m_PicTopLeft.width(), m_PicTopLeft.height()) },
        { m_PicTopRight, rectLTRB(W - m_PicTopRight.width(), 0, W, m_PicTopRight.height()) },
        { m_PicBottomLeft, rectLTRB(0, H - m_PicBottomLeft.height(), m_PicBottomLeft.width(), H) },
        { m_PicBottomRight, rectLTRB(W - m_PicBottomRight.width(), H - m_PicBottomRight.height(), W, H) },
        { m_PicTop, rectLTRB(m_PicTopLeft.width(), 0, W - m_PicTopRight.width(), m_PicTop.height()) },
        { m_PicLeft, rectLTRB(0, m_PicTopLeft.height(), m_PicLeft.width(), H - m_PicBottomLeft.height()) },
        { m_PicRight, rectLTRB(W - m_PicRight.width(), m_PicTopRight.height(), W, H - m_PicBottomRight.height()) },
        { m_PicBottom, rectLTRB(m_PicBottomLeft.width(), H - m_PicBottom.height(), W - m_PicBottomRight.width(), H) },
    };
    for (const auto& piece : pieces)
        SkinCanvas::stretchDraw(canvas, piece.rect, piece.picture);

    // Bounded by the thickness of the edges, not by the corners. It is drawn last, so it covers
    // the inner part of corners larger than the edges are thick.
    const QRect middle
        = rectLTRB(m_PicLeft.width(), m_PicTop.height(), W - m_PicRight.width(), H - m_PicBottom.height());
    if (!m_PicMiddle.isNull())
        SkinCanvas::stretchDraw(canvas, middle, m_PicMiddle);
    else
        SkinCanvas::drawRectangle(canvas, middle, m_color, m_color);
}
