/*
 * Stacks two arrow buttons and forwards their clicks as one signal that carries the direction.
 */
#include "ui/editors/UpDown.h"

#include <QToolButton>

namespace {

constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 80;

QToolButton* newArrow(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(RepeatDelayMs);
    button->setAutoRepeatInterval(RepeatIntervalMs);
    // Without focus of its own, an arrow leaves the keyboard with the edit being changed.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent)
    , m_up(newArrow(this, Qt::UpArrow))
    , m_down(newArrow(this, Qt::DownArrow))
{
    // Auto-repeat emits clicked again while the button is held, so this one connection serves
    // single and held presses.
    connect(m_up, &QToolButton::clicked, this, [this] { emit OnChangingEx(this, UpDownDirection::Up); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit OnChangingEx(this, UpDownDirection::Down); });
    resize(17, 23);
}

void TUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An odd height gives the spare pixel to the lower arrow: 23 splits into 11 and 12.
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    m_down->setGeometry(0, upper, width(), height() - upper);
}
