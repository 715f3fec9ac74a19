#pragma once

#include "controls/CustomControl.h"

#include <QColor>
#include <QImage>

// Horizontal progress bar filled from the left in proportion to its position, with the percentage centred
// on it. Without pictures: an outline in PenColor, a solid fill in BurshColor and the text.
class TMyProgressBar : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage BarBackground READ BarBackground WRITE SetBarBackground)
    Q_PROPERTY(QImage Bar READ Bar WRITE SetBar)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int BarX READ BarX WRITE SetBarX)
    Q_PROPERTY(int BarY READ BarY WRITE SetBarY)
    Q_PROPERTY(QColor PenColor READ PenColor WRITE SetPenColor)
    Q_PROPERTY(QColor BurshColor READ BurshColor WRITE SetBrushColor)

public:
    explicit TMyProgressBar(QWidget* parent = nullptr);

    QImage BarBackground() const { return m_barBackground; }
    QImage Bar() const { return m_bar; }
    // A given background also gives the control its size.
    void SetBarBackground(const QImage& value);
    // The fill picture, squeezed to the filled width.
    void SetBar(const QImage& value);

    int Max() const { return m_max; }
    int Min() const { return m_min; }
    int Position() const { return m_position; }
    // Neither re-clamps the position.
    void SetMax(int value);
    void SetMin(int value);
    // Clamps to [Min, Max].
    void SetPosition(int value);

    int BarX() const { return m_barX; }
    int BarY() const { return m_barY; }
    // Top-left corner of the fill.
    void SetBarX(int value);
    void SetBarY(int value);

    QColor PenColor() const { return m_penColor; }
    QColor BurshColor() const { return m_burshColor; }
    // Outline and text colour.
    void SetPenColor(const QColor& value);
    // Fill colour without a fill picture.
    void SetBrushColor(const QColor& value);

protected:
    void Paint(QPainter& canvas) override;

private:
    int m_max = 100;
    int m_min = 0;
    int m_position = 0;
    QImage m_barBackground;
    QImage m_bar;
    int m_barX = 0;
    int m_barY = 0;
    QColor m_penColor = QColor(0, 0, 0);
    QColor m_burshColor = QColor(0, 0x80, 0);
};
