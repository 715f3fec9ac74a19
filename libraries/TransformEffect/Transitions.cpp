#include "Transitions.h"

#include "TransformEffect/TransformEffectApi.h"

#include <QPainterPath>

#include <cmath>

namespace {

enum class Family { CrossFade, FadeThroughBlack, Wipe, Push, Cover, Iris, Zoom, BarnDoor, Blinds };

// Where a moving edge comes from, in frame widths and heights.
struct Direction {
    int dx;
    int dy;
};

struct Kind {
    Family family;
    Direction direction;
};

constexpr Direction FromLeft { -1, 0 };
constexpr Direction FromRight { 1, 0 };
constexpr Direction FromTop { 0, -1 };
constexpr Direction FromBottom { 0, 1 };
constexpr Direction Across { 1, 0 };
constexpr Direction Down { 0, 1 };
constexpr Direction None { 0, 0 };

constexpr Kind Kinds[] = {
    { Family::CrossFade, None },
    { Family::FadeThroughBlack, None },
    { Family::Wipe, FromLeft },
    { Family::Wipe, FromRight },
    { Family::Wipe, FromTop },
    { Family::Wipe, FromBottom },
    { Family::Push, FromLeft },
    { Family::Push, FromRight },
    { Family::Push, FromTop },
    { Family::Push, FromBottom },
    { Family::Cover, FromLeft },
    { Family::Cover, FromRight },
    { Family::Cover, FromTop },
    { Family::Cover, FromBottom },
    { Family::Iris, None },
    { Family::Zoom, None },
    { Family::BarnDoor, Across },
    { Family::BarnDoor, Down },
    { Family::Blinds, None },
};
static_assert(std::size(Kinds) == TRANSFORM_EFFECT_KINDS);

constexpr int BlindCount = 8;

// The part of the frame that the next picture covers when it enters from `d` by the fraction t.
QRect wipeArea(const QRect& frame, Direction d, double t)
{
    const int w = int(std::lround(frame.width() * t));
    const int h = int(std::lround(frame.height() * t));
    if (d.dx < 0)
        return { 0, 0, w, frame.height() };
    if (d.dx > 0)
        return { frame.width() - w, 0, w, frame.height() };
    if (d.dy < 0)
        return { 0, 0, frame.width(), h };
    return { 0, frame.height() - h, frame.width(), h };
}

// The offset of a picture that enters from `d` and has come in by the fraction t.
QPoint entering(const QRect& frame, Direction d, double t)
{
    return { int(std::lround(d.dx * frame.width() * (1 - t))), int(std::lround(d.dy * frame.height() * (1 - t))) };
}

void paintKind(QPainter& painter, const Kind& kind, const QImage& from, const QImage& to, double t)
{
    const QRect frame = from.rect();
    switch (kind.family) {
    case Family::CrossFade:
        painter.drawImage(0, 0, from);
        painter.setOpacity(t);
        painter.drawImage(0, 0, to);
        return;
    case Family::FadeThroughBlack:
        painter.fillRect(frame, Qt::black);
        painter.setOpacity(t < 0.5 ? 1 - 2 * t : 2 * t - 1);
        painter.drawImage(0, 0, t < 0.5 ? from : to);
        return;
    case Family::Wipe:
        painter.drawImage(0, 0, from);
        painter.setClipRect(wipeArea(frame, kind.direction, t));
        painter.drawImage(0, 0, to);
        return;
    case Family::Push: {
        const QPoint in = entering(frame, kind.direction, t);
        const QPoint out(in.x() - kind.direction.dx * frame.width(), in.y() - kind.direction.dy * frame.height());
        painter.drawImage(out, from);
        painter.drawImage(in, to);
        return;
    }
    case Family::Cover:
        painter.drawImage(0, 0, from);
        painter.drawImage(entering(frame, kind.direction, t), to);
        return;
    case Family::Iris: {
        const double radius = std::hypot(frame.width(), frame.height()) / 2 * t;
        QPainterPath circle;
        circle.addEllipse(QPointF(frame.center()) + QPointF(0.5, 0.5), radius, radius);
        painter.drawImage(0, 0, from);
        painter.setClipPath(circle);
        painter.drawImage(0, 0, to);
        return;
    }
    case Family::Zoom: {
        const QSizeF size(frame.width() * t, frame.height() * t);
        const QRectF target(QPointF((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2), size);
        painter.drawImage(0, 0, from);
        painter.drawImage(target, to);
        return;
    }
    case Family::BarnDoor: {
        const bool across = kind.direction.dx != 0;
        const int w = across ? int(std::lround(frame.width() * t)) : frame.width();
        const int h = across ? frame.height() : int(std::lround(frame.height() * t));
        painter.drawImage(0, 0, from);
        painter.setClipRect((frame.width() - w) / 2, (frame.height() - h) / 2, w, h);
        painter.drawImage(0, 0, to);
        return;
    }
    case Family::Blinds: {
        painter.drawImage(0, 0, from);
        const double strip = double(frame.height()) / BlindCount;
        QRegion open;
        for (int i = 0; i < BlindCount; ++i) {
            const int top = int(std::lround(i * strip));
            open += QRect(0, top, frame.width(), int(std::ceil(strip * t)));
        }
        painter.setClipRegion(open);
        painter.drawImage(0, 0, to);
        return;
    }
    }
}

} // namespace

namespace Transitions {

void paint(QPainter& painter, int kind, const QImage& from, const QImage& to, double t)
{
    const int index = ((kind % TRANSFORM_EFFECT_KINDS) + TRANSFORM_EFFECT_KINDS) % TRANSFORM_EFFECT_KINDS;
    paintKind(painter, Kinds[index], from, to, t);
}

} // namespace Transitions
