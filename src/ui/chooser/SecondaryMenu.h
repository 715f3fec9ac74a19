#pragma once

#include "ui/chooser/IconRow.h"

struct TProfileSecondaryMenu;

// A row of the group list: the group's icon, title and arrow.
class TSecondaryMenu : public TIconRow {
    Q_OBJECT

public:
    using TIconRow::TIconRow;

    TProfileSecondaryMenu* Group() const { return m_group; }
    void SetGroup(TProfileSecondaryMenu* group) { m_group = group; }

protected:
    void Paint(QPainter& canvas) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TProfileSecondaryMenu* m_group = nullptr;
};
