/*
 * Paints a busy block that enters at the left of the track, leaves at the right and starts over.
 * The caller advances the position; the widget has no timer.
 */
#include "ui/dialogs/BusyBar.h"

#include "ui/dialogs/FormSkin.h"

#include <QPainter>

namespace {

// Positions per pixel of the block's travel.
constexpr int PositionsPerPixel = 10;

} // namespace

BusyBar::BusyBar(QWidget* parent)
    : QWidget(parent)
    , m_track(FormSkin::Picture("PROGRESS_BG"))
    , m_block(FormSkin::Picture("PROGRESS_BAR"))
{
}

void BusyBar::SetPosition(int position)
{
    m_position = position;
    update();
}

void BusyBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), m_track);
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    if (inner.isEmpty())
        return;
    // For a widget 204 wide the inner width is 200, the block 50 and the travel 250. Position 0
    // gives offset -50, just out of sight, 500 gives 0, and 2500 is back at -50.
    const int block = std::max(1, inner.width() / 4);
    const int travel = inner.width() + block;
    // The unsigned division keeps the remainder from going negative, even for a position that has
    // wrapped below zero.
    const int offset = int((unsigned(m_position) / PositionsPerPixel) % unsigned(travel)) - block;
    painter.setClipRect(inner);
    painter.drawImage(QRect(inner.left() + offset, inner.top(), block, inner.height()), m_block);
}
