#pragma once

#include "controls/CustomControl.h"
#include "controls/ScrollBarPictures.h"

#include <QImage>

// Base of the frame list and the frame view: the six pictures of their vertical scroll bar. Each setter
// stores the picture, then lets the control lay its bar out and repaint.
class VScrollControl : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage VScrollBarTop READ VScrollBarTop WRITE SetVScrollBarTop)
    Q_PROPERTY(QImage VScrollBar READ VScrollBar WRITE SetVScrollBar)
    Q_PROPERTY(QImage VScrollBarBottom READ VScrollBarBottom WRITE SetVScrollBarBottom)
    Q_PROPERTY(QImage VScrollBlock READ VScrollBlock WRITE SetVScrollBlock)
    Q_PROPERTY(QImage VScrollBlockMouseDown READ VScrollBlockMouseDown WRITE SetVScrollBlockMouseDown)
    Q_PROPERTY(QImage VScrollBlockMouseOn READ VScrollBlockMouseOn WRITE SetVScrollBlockMouseOn)

public:
    using TCustomControl::TCustomControl;

    QImage VScrollBarTop() const { return m_pictures.start; }
    QImage VScrollBar() const { return m_pictures.middle; }
    QImage VScrollBarBottom() const { return m_pictures.end; }
    QImage VScrollBlock() const { return m_pictures.block; }
    QImage VScrollBlockMouseDown() const { return m_pictures.blockDown; }
    QImage VScrollBlockMouseOn() const { return m_pictures.blockOn; }
    void SetVScrollBarTop(const QImage& value);
    void SetVScrollBar(const QImage& value);
    void SetVScrollBarBottom(const QImage& value);
    void SetVScrollBlock(const QImage& value);
    void SetVScrollBlockMouseDown(const QImage& value);
    void SetVScrollBlockMouseOn(const QImage& value);

protected:
    enum class VScrollPart { Bar, Block };
    // Called after a setter stored the picture.
    virtual void VScrollPictureChanged(const QImage& picture, VScrollPart part) = 0;

    ScrollBarPictures m_pictures;
};
