#pragma once

#include "controls/CustomControl.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The six background pictures of the editor's list rows: normal left, middle, right, then selected.
using TRowPictures = std::array<QImage, 6>;

// What the folder rows and the music rows share: the background, the selection and the press handling.
// A press gives the parent panel the focus, selects the row and reports it; the row's owner window is
// addressed by the row's Id, never by its address, so a message that arrives after the row is gone finds
// nothing.
class TListRow : public TCustomControl {
    Q_OBJECT

public:
    explicit TListRow(QWidget* parent, uint64_t id);

    uint64_t Id() const { return m_id; }

    TRowPictures RowPictures;
    QPointer<QObject> OwnerWindow;
    bool Selected = false;
    std::function<void(TListRow* row)> OnSelect;

    // Any press: focus, selection, report.
    void RowMouseDown(int x, int y);

protected:
    // The parent's background, then the left and right pictures at their size and the middle one between.
    void PaintBackground(QPainter& canvas);
    // Runs after the press was reported.
    virtual void AfterMouseDown(int x, int y);

    void mousePressEvent(QMouseEvent* event) override;

private:
    uint64_t m_id;
};

// The height of rows stacked with one pixel between them: n x h + n - 1 for n rows of height h; 0 for none.
template <typename Row> int StackedHeight(const std::vector<Row*>& rows)
{
    const int count = int(rows.size());
    return count == 0 ? 0 : count * rows.front()->height() + count - 1;
}
