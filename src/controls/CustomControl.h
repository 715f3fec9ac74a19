#pragma once

#include "controls/SkinCanvas.h"

#include <QList>
#include <QWidget>

class QPainter;

// Base of the skinned controls: every repaint builds the whole control afresh in an off-screen image of
// Width x Height, which starts fully transparent, and copies it onto the control in one transfer, so the
// control never shows a half-drawn state.
class TCustomControl : public QWidget {
    Q_OBJECT

public:
    explicit TCustomControl(QWidget* parent = nullptr);

    // The texts the control draws now, each where and in the font it is drawn; none by default. A text the
    // control shortens to its room is given whole, so that the windows' layout checks, which measure the
    // texts against their rooms, see what was cut.
    virtual QList<SkinText> DrawnTexts() const;

protected:
    // Draws the control into the off-screen canvas (0, 0, width(), height()).
    virtual void Paint(QPainter& canvas) = 0;

    void paintEvent(QPaintEvent* event) final;
};
