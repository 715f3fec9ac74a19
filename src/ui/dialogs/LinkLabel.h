#pragma once

#include "ui/dialogs/AutoSizeLabel.h"

class QMouseEvent;

// A link of the skinned windows: blue, underlined, with the hand cursor, the size of its text. A left
// click (press and release over it) fires Clicked.
class LinkLabel : public AutoSizeLabel {
    Q_OBJECT

public:
    LinkLabel(QWidget* parent, int left, int top);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
