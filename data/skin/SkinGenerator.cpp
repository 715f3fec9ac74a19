// Draws every image of the skin manifest into a stored image file and writes the resource list (skin.qrc)
// that compiles them into the program; a captioned image once per language, with the caption's text from
// that language's table. Usage: skin-generator <manifest> <output folder> [--font FILE]... en=TABLE
// [CODE=TABLE]...

#include "skin/SkinCaption.h"
#include "skin/SkinImageFile.h"
#include "skin/SkinManifest.h"

#include "LanguageTable.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// One flat, light look: white and pale grey surfaces, a single blue accent, grey outlines.
namespace Palette {
// The three-number QColor constructor gives full opacity, so drawers that need a see-through tint
// spell the numbers out again with an alpha, as drawRowFrame and drawEngineDecor do with this one.
// A new accent therefore has to be carried into those two by hand.
const QColor accent(0x2F, 0x80, 0xED);
const QColor accentHover(0x4A, 0x93, 0xF0);
const QColor accentDown(0x1C, 0x64, 0xC8);
const QColor accentPale(0xE8, 0xF1, 0xFD);
const QColor accentPaler(0xD3, 0xE4, 0xFB);
const QColor surface(0xFF, 0xFF, 0xFF);
const QColor surfaceAlt(0xF3, 0xF5, 0xF8);
const QColor border(0xCB, 0xD2, 0xDB);
const QColor track(0xDD, 0xE2, 0xE8);
const QColor buffered(0xB7, 0xCD, 0xEB);
const QColor icon(0x7D, 0x8A, 0x99);
const QColor muted(0x9A, 0xA3, 0xAF);
const QColor disabledFill(0xF1, 0xF2, 0xF4);
const QColor disabledBorder(0xE0, 0xE3, 0xE7);
const QColor disabledInk(0xC5, 0xCC, 0xD6);
const QColor danger(0xE5, 0x48, 0x4D);
const QColor text(0x1E, 0x24, 0x30);
} // namespace Palette

using Drawer = std::function<void(QPainter&, const QSize&, const QString& variant, const QString& caption)>;

// The QImage constructor leaves its pixels uninitialised, so the fill is what makes the parts a
// drawer does not touch transparent instead of random.
QImage blank(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Render hints belong to a painter and not to the image, so a painter made inside a drawer starts
// without them. cutPiece and drawPanel call this for their own painters; drawFormFrame does not
// need to, since drawWindow turns anti-aliasing off.
void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// A rounded box whose 1-pixel outline lies on the outermost pixels of the rectangle.
void roundedBox(QPainter& p, const QRectF& r, qreal radius, const QColor& fill, const QColor& outline)
{
    // An invalid colour stands for none: callers pass QColor() as the outline for a plain filled
    // shape, or as the fill for a bare ring that leaves what lies under it visible.
    p.setPen(outline.isValid() ? QPen(outline, 1.0) : Qt::NoPen);
    p.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
    // A pen of width 1 is centred on its path, half a pixel to each side. For a box from 0 to 10
    // the path runs from 0.5 to 9.5, so the stroke covers pixels 0 and 9 exactly; on whole
    // coordinates it would smear over two pixels and stick out. Without an outline the fill itself
    // has to reach the edge, so nothing is taken off.
    const QRectF inner = outline.isValid() ? r.adjusted(0.5, 0.5, -0.5, -0.5) : r;
    p.drawRoundedRect(inner, radius, radius);
}

struct StateColors {
    QColor fill;
    QColor outline;
};

StateColors buttonColors(const QString& state)
{
    if (state == QLatin1String("on"))
        return { Palette::accentPale, Palette::accent };
    if (state == QLatin1String("down"))
        return { Palette::accentPaler, Palette::accentDown };
    if (state == QLatin1String("dis"))
        return { Palette::disabledFill, Palette::disabledBorder };
    // Profile settings window: the rate mode in force, filled so that its white caption reads.
    if (state == QLatin1String("sel"))
        return { Palette::accent, Palette::accentDown };
    // Every state not named above ends here, nor included, so a misspelt state in the manifest
    // draws the resting look and raises no error.
    return { Palette::surfaceAlt, Palette::border };
}

// Three-part pieces are cut from one whole shape: the left cap from its left end, the right cap from its
// right end, the middle from its straight centre, so the pieces join seamlessly when stretched.
enum class Piece { Left, Middle, Right };

// Draws the whole shape once, at twice the piece's extent plus 32, and copies the wanted part out
// of it. A piece 10 wide gives a shape 52 wide: the left cap starts at 0, the middle at 21 and the
// right cap at 42. The result has exactly the requested size, which writeImage checks.
QImage cutPiece(const QSize& size, Piece piece, const std::function<void(QPainter&, const QSize&)>& whole,
    Qt::Orientation orientation = Qt::Horizontal)
{
    // Vertical pieces (top, middle, bottom) are cut the same way from a tall shape.
    const bool across = orientation == Qt::Horizontal;
    const int extent = across ? size.width() : size.height();
    // The middle starts at extent / 2 + 16, so rounding of up to 16 pixels at the ends stays out
    // of it even for a piece one pixel long. Rounding longer than the extent would not fit in a
    // cap and would be cut off at the joint.
    const int length = extent * 2 + 32;
    const QSize shapeSize = across ? QSize(length, size.height()) : QSize(size.width(), length);
    QImage shape = blank(shapeSize);
    {
        QPainter p(&shape);
        prepare(p);
        whole(p, shape.size());
    }
    int start = (length - extent) / 2;
    if (piece == Piece::Left)
        start = 0;
    else if (piece == Piece::Right)
        start = length - extent;
    return across ? shape.copy(start, 0, size.width(), size.height())
                  : shape.copy(0, start, size.width(), size.height());
}

// The same three values serve both directions: hbar-left and vbar-top both give Piece::Left, and
// cutPiece learns from its orientation whether to cut along x or y. A style without one of these
// endings counts as Middle.
Piece pieceOf(const QString& style)
{
    if (style.endsWith(QLatin1String("-left")) || style.endsWith(QLatin1String("-top")))
        return Piece::Left;
    if (style.endsWith(QLatin1String("-right")) || style.endsWith(QLatin1String("-bottom")))
        return Piece::Right;
    return Piece::Middle;
}

// A horizontal band of the given thickness centred at y, rounded at both ends.
void band(QPainter& p, int width, qreal centreY, qreal thickness, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(0, centreY - thickness / 2, width, thickness), thickness / 2, thickness / 2);
}

// Draws the caption centred in its room, at the largest size at which it fits. The captions of every
// language are checked to fit; one that does not is drawn at the smallest size.
void roomCaption(QPainter& p, const SkinCaption::Room& room, const QString& text, const QColor& colour)
{
    // fittingFont gives an optional, empty when no size fits; value_or then supplies the smallest
    // font, and drawText clips what still sticks out of the room, since TextDontClip is not among
    // its flags.
    p.setFont(SkinCaption::fittingFont(room, text).value_or(SkinCaption::font(room.smallest, room.bold)));
    p.setPen(colour);
    p.drawText(room.area, Qt::AlignCenter, text);
}

void drawPlayButton(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    QColor fill = Palette::accent;
    if (state == QLatin1String("on"))
        fill = Palette::accentHover;
    else if (state == QLatin1String("down"))
        fill = Palette::accentDown;
    else if (state == QLatin1String("dis"))
        fill = Palette::disabledInk;
    const qreal shift = state == QLatin1String("down") ? 1 : 0;
    roundedBox(p, QRectF(1, 1, s.width() - 2, s.height() - 2), 7, fill, QColor());
    // The triangle's corners lie at cx - 5, cx - 5 and cx + 7, which average to cx - 1. The extra
    // 1 puts that centre of mass on the middle of the button; without it the triangle would look
    // pushed to the left.
    const qreal cx = s.width() / 2.0 + 1 + shift;
    const qreal cy = s.height() / 2.0 + shift;
    QPainterPath triangle;
    triangle.moveTo(cx - 5, cy - 7);
    triangle.lineTo(cx + 7, cy);
    triangle.lineTo(cx - 5, cy + 7);
    triangle.closeSubpath();
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(triangle);
}

void drawCheckBox(QPainter& p, const QSize& s, const QString& variant, const QString&)
{
    const QRectF box(1, 1.5, 13, 13);
    if (variant == QLatin1String("check")) {
        roundedBox(p, box, 3, Palette::accent, Palette::accent);
        QPainterPath tick;
        tick.moveTo(box.left() + 3.2, box.center().y() + 0.2);
        tick.lineTo(box.left() + 5.6, box.center().y() + 2.6);
        tick.lineTo(box.right() - 3, box.top() + 3.8);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else if (variant == QLatin1String("on")) {
        roundedBox(p, box, 3, Palette::accentPale, Palette::accent);
    } else if (variant == QLatin1String("dis")) {
        roundedBox(p, box, 3, Palette::disabledFill, Palette::disabledBorder);
    } else {
        roundedBox(p, box, 3, Palette::surface, QColor(0xA9, 0xB3, 0xC0));
    }
    Q_UNUSED(s);
}

void drawScrollBar(QPainter& p, const QSize& s, const QString&, const QString&)
{
    const qreal w = 5;
    roundedBox(p, QRectF((s.width() - w) / 2, 0, w, s.height()), w / 2, Palette::track, QColor());
}

void drawScrollBlock(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    const QColor fill = state == QLatin1String("on") ? Palette::accent : QColor(0xAE, 0xB8, 0xC4);
    roundedBox(p, QRectF(0, 0, s.width(), s.height()), s.width() / 2.0, fill, QColor());
}

void drawProgressBackground(QPainter& p, const QSize& s, const QString&, const QString&)
{
    roundedBox(p, QRectF(0, 0, s.width(), s.height()), s.height() / 2.0, Palette::surfaceAlt, Palette::border);
}

void drawProgressFill(QPainter& p, const QSize& s, const QString&, const QString&)
{
    roundedBox(p, QRectF(0, 0, s.width(), s.height()), s.height() / 2.0, Palette::accent, QColor());
}

void drawSeekBuffer(QPainter& p, const QSize& s, const QString&, const QString&)
{
    p.fillRect(QRectF(0, (s.height() - 6) / 2.0, s.width(), 6), Palette::buffered);
}

// A round knob in the middle of its picture, whatever the picture's proportions: a wider picture only
// widens the place a press can take it.
void drawKnob(QPainter& p, const QSize& s, const QString&, const QString&)
{
    const int side = std::min(s.width(), s.height());
    // Integer division moves the circle by whole pixels, so a wider picture gets the same blended
    // edge as a square one. For 30 x 17 the side is 17 and the circle starts at 6 + 1.5 = 7.5 with
    // a diameter of 14. The 1.5 leaves room for the outline and the shadow.
    const QRectF circle((s.width() - side) / 2 + 1.5, (s.height() - side) / 2 + 1.5, side - 3, side - 3);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle.adjusted(-0.5, 0, 0.5, 1));
    p.setPen(QPen(Palette::accent, 2));
    p.setBrush(Palette::surface);
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
}

void drawTrimHandle(QPainter& p, const QSize& s, const QString& variant, const QString&)
{
    // A bracket whose upright stands on the time mark and reaches up into the track, so it caps the range
    // band: the begin handle's upright is its right edge, the end handle's its left edge. The tab at the
    // foot is the grip, with one pixel-aligned notch.
    const bool begin = variant == QLatin1String("begin");
    const qreal w = s.width();
    const qreal h = s.height();
    const qreal tab = 10;
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::accentDown);
    // The upright runs one pixel down into the tab, so no seam shows between them. In a picture 11
    // wide the begin handle's upright covers x 9 to 11, the end handle's 0 to 2.
    p.drawRect(QRectF(begin ? w - 2 : 0, 0, 2, h - tab + 1));
    QPainterPath grip;
    grip.addRoundedRect(QRectF(0, h - tab, w, tab), 3, 3);
    QPainterPath square;
    // The square fills the tab's rounded top corner below the upright, and its 3 pixels match the
    // corner radius. united merges both outlines first; as two subpaths in one path, the odd-even
    // fill would leave their overlap empty.
    square.addRect(QRectF(begin ? w - 3 : 0, h - tab, 3, 3));
    p.drawPath(grip.united(square));
    p.setPen(QPen(QColor(255, 255, 255, 220), 1));
    // A 1-pixel pen fills exactly one column when it stands on a half coordinate: widths 10 and 11
    // both give 5.5, which is pixel column 5.
    const qreal notch = std::floor(w / 2) + 0.5;
    p.drawLine(QPointF(notch, h - tab + 3), QPointF(notch, h - 3));
}

void drawTrimCursor(QPainter& p, const QSize& s, const QString&, const QString&)
{
    const qreal cx = s.width() / 2.0;
    p.setPen(QPen(Palette::accentDown, 1.5));
    p.drawLine(QPointF(cx, 0), QPointF(cx, s.height()));
    p.setPen(QPen(Palette::accentDown, 1.5));
    p.setBrush(Palette::surface);
    // With the 1.5 pen the circle reaches cx - 1 + 0.75, a quarter pixel short of the picture's
    // side. The centre at 8.5 is the same line the trim band in drawPiecewise sits on, so the two
    // have to move together.
    p.drawEllipse(QPointF(cx, 8.5), cx - 1, cx - 1);
}

void drawPanel(QPainter& p, const QSize& s, const QString& part, const QString&)
{
    // The whole panel is a 17 x 17 rounded box; each piece is its share of it.
    QImage whole = blank(QSize(17, 17));
    {
        QPainter q(&whole);
        prepare(q);
        roundedBox(q, QRectF(0, 0, 17, 17), 6, Palette::surface, Palette::border);
    }
    // Column and row 8 form the one-pixel middle of the 17: pieces of 8, 1 and 8 pixels cover 0 to
    // 7, 8 and 9 to 16. The size itself comes from the manifest row, so a row with a larger size
    // takes pixels from its neighbour's share.
    static const QHash<QString, QPoint> origins = {
        { QStringLiteral("topleft"), { 0, 0 } },
        { QStringLiteral("top"), { 8, 0 } },
        { QStringLiteral("topright"), { 9, 0 } },
        { QStringLiteral("left"), { 0, 8 } },
        { QStringLiteral("middle"), { 8, 8 } },
        { QStringLiteral("right"), { 9, 8 } },
        { QStringLiteral("bottomleft"), { 0, 9 } },
        { QStringLiteral("bottom"), { 8, 9 } },
        { QStringLiteral("bottomright"), { 9, 9 } },
    };
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // A part missing from the table yields the default QPoint, so it is cut from the top left
    // corner; and QImage::copy fills whatever lies outside the box with transparent pixels.
    p.drawImage(QPoint(0, 0), whole.copy(QRect(origins.value(part), s)));
}

void drawBusyFrame(QPainter& p, const QSize& s, const QString& variant, const QString&)
{
    // Frames 0 to 11 make one full turn. Text that is not a number becomes 0 and so draws the
    // first frame.
    const int frame = variant.toInt();
    const QPointF centre(s.width() / 2.0, s.height() / 2.0);
    const qreal radius = s.width() * 0.32;
    for (int dot = 0; dot < 12; ++dot) {
        // The newest dot is the brightest; the tail fades over the following dots.
        const int age = (frame - dot + 12) % 12;
        // age says how many steps ago a dot was the leading one. In frame 2, dot 2 has age 0, dot
        // 1 age 1 and dot 3 age 11; adding 12 keeps the remainder from going negative.
        QColor colour = Palette::accent;
        // Each step takes 0.085 off the opacity: age 10 arrives at 0.15, and age 11, which would
        // be 0.065, is held there, so the oldest dot does not vanish.
        colour.setAlphaF(std::max(0.15, 1.0 - age * 0.085));
        // Twelve dots are 30 degrees apart. Taking off a quarter turn puts dot 0 at the top, and
        // since y grows downwards the numbers run clockwise.
        const qreal angle = dot * M_PI / 6 - M_PI / 2;
        const qreal size = 4.5 - std::min(age, 6) * 0.25;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * radius, size, size);
    }
}

void drawSettings(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    const QColor ink = state == QLatin1String("on") ? Palette::accent : Palette::icon;
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath gear;
    for (int tooth = 0; tooth < 8; ++tooth) {
        QPainterPath t;
        // The tooth is described once around the origin, pointing up, from y -9.5 to -4.5. It
        // reaches 2 pixels into the disc of radius 6.5 added below, so no gap shows at its foot.
        t.addRoundedRect(QRectF(-2, -9.5, 4, 5), 1, 1);
        QTransform rotation;
        // A QTransform applies the last call first: the tooth turns around the origin and is then
        // moved to the centre. Swapping the two lines would swing it around the picture's corner.
        rotation.translate(c.x(), c.y());
        rotation.rotate(tooth * 45);
        gear.addPath(rotation.map(t));
    }
    gear.addEllipse(c, 6.5, 6.5);
    // The teeth overlap the disc in one path. The default odd-even rule would count these overlaps
    // as outside, so the winding rule has to be set before simplified merges the outlines.
    gear.setFillRule(Qt::WindingFill);
    QPainterPath hole;
    hole.addEllipse(c, 2.6, 2.6);
    p.drawPath(gear.simplified().subtracted(hole));
}

// A profile, group or category icon: a solid tile with its short name in white. The default icon is a
// language image and draws its caption, which must fit at a size that reads; the others draw the row's
// variant, format and device names that are the same in every language, and shrink a long one further.
void drawProfileIcon(QPainter& p, const QSize& s, const QString& label, const QString& caption)
{
    roundedBox(p, QRectF(1, 1, s.width() - 2, s.height() - 2), 10, Palette::accent, QColor());
    SkinCaption::Room room = SkinCaption::profileIconRoom(s);
    // main passes an empty caption for rows without text, which is how the two cases are told
    // apart. The room is this call's own copy, so the lower limit stays with this icon.
    if (caption.isEmpty())
        room.smallest = 8;
    roomCaption(p, room, caption.isEmpty() ? label : caption, Qt::white);
}

void drawProfileIconSmall(QPainter& p, const QSize& s, const QString& label, const QString&)
{
    roundedBox(p, QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 4, Palette::accent, QColor());
    QFont font = SkinCaption::font(13, true);
    // Steps down from 13 pixel by pixel until the label leaves 2 pixels free on each side, and
    // stops at 7 even if it does not; a longer label is then clipped by drawText.
    while (font.pixelSize() > 7 && QFontMetrics(font).horizontalAdvance(label) > s.width() - 4)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, s.width(), s.height()), Qt::AlignCenter, label);
}

void drawChooserArrow(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    const QColor ink = state == QLatin1String("on") ? Palette::accent : Palette::muted;
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal cx = s.width() / 2.0;
    const qreal cy = s.height() / 2.0;
    p.drawPolyline(QPolygonF({ QPointF(cx - 2, cy - 4), QPointF(cx + 2, cy), QPointF(cx - 2, cy + 4) }));
}

void drawChooserBadge(QPainter& p, const QSize& s, const QString&, const QString& caption)
{
    // The badge sits flush with the right end of a section header, so the pill keeps to the right and
    // leaves the header's caption free.
    const SkinCaption::Room room = SkinCaption::chooserBadgeRoom(s);
    // The font is looked up here and not through roomCaption, because the width of the pill
    // depends on it.
    const QFont font = SkinCaption::fittingFont(room, caption).value_or(SkinCaption::font(room.smallest, room.bold));
    const int pill = QFontMetrics(font, p.device()).horizontalAdvance(caption) + room.margin;
    // The pill grows leftwards from a fixed right end: in an area from 0 to 100, a pill of 52
    // starts at 48. One wider than the area would begin left of it.
    const QRectF box(room.area.x() + room.area.width() - pill, room.area.y(), pill, room.area.height());
    roundedBox(p, box, box.height() / 2.0, Palette::accentPale, Palette::accent);
    p.setFont(font);
    p.setPen(Palette::accentDown);
    p.drawText(box, Qt::AlignCenter, caption);
}

void drawChooserBackground(QPainter& p, const QSize& s, const QString&, const QString&)
{
    p.fillRect(QRect(0, 0, s.width(), s.height()), Palette::surfaceAlt);
}

void drawRemove(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    const QColor ink = state == QLatin1String("down") ? Palette::danger : Palette::muted;
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
    p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
}

void drawWarning(QPainter& p, const QSize& s, const QString&, const QString&)
{
    // A rounded warning triangle with an exclamation mark, filling the picture.
    const qreal w = s.width(), h = s.height();
    p.setPen(QPen(QColor(0xC8, 0x8A, 0x10), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xF6, 0xB9, 0x2B));
    p.drawPolygon(QPolygonF({ QPointF(w / 2, 3), QPointF(w - 3, h - 3), QPointF(3, h - 3) }));
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::text);
    p.drawRoundedRect(QRectF(w / 2 - 3, h * 0.32, 6, h * 0.36), 3, 3);
    p.drawEllipse(QPointF(w / 2, h * 0.8), 3.5, 3.5);
}

void drawSeparator(QPainter& p, const QSize& s, const QString&, const QString&)
{
    // An etched line: a dark row over a light one.
    p.fillRect(QRect(0, 0, s.width(), s.height() - 1), Palette::border);
    p.fillRect(QRect(0, s.height() - 1, s.width(), 1), Palette::surface);
}

void drawTextButton(QPainter& p, const QSize& s, const QString& state, const QString& caption)
{
    // Normal looks like the caption button at rest; the mouse tints it; pressed is the solid accent.
    StateColors colors { Palette::accentPale, Palette::accent };
    // These starting values are the look under the mouse; any state other than down and nor keeps
    // them, an empty one included.
    QColor ink = Palette::accentDown;
    if (state == QLatin1String("down")) {
        colors = { Palette::accent, Palette::accentDown };
        ink = Qt::white;
    } else if (state == QLatin1String("nor")) {
        colors = buttonColors(state);
        ink = Palette::text;
    }
    roundedBox(p, QRectF(0, 0, s.width(), s.height()), 4, colors.fill, colors.outline);
    roomCaption(p, SkinCaption::textButtonRoom(s), caption, ink);
}

void drawListBlock(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    QColor fill(0xAE, 0xB8, 0xC4);
    if (state == QLatin1String("on"))
        fill = Palette::accentHover;
    else if (state == QLatin1String("down"))
        fill = Palette::accentDown;
    roundedBox(p, QRectF(0, 0, s.width(), s.height()), std::min(s.width(), s.height()) / 2.0, fill, QColor());
}

void drawDvdTitle(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    // Selected rows carry white captions, so they are the solid accent; checked rows are tinted.
    StateColors colors { Palette::surface, QColor(0xE6, 0xE9, 0xEE) };
    if (state == QLatin1String("on"))
        colors = { Palette::surfaceAlt, Palette::border };
    else if (state == QLatin1String("sel"))
        colors = { Palette::accent, Palette::accentDown };
    else if (state == QLatin1String("checked"))
        colors = { Palette::accentPale, Palette::accentPaler };
    // The list's bar column runs down the right edge of the rows: the row leaves it free.
    const int barColumn = 16;
    roundedBox(p, QRectF(1, 1, s.width() - 2 - barColumn, s.height() - 2), 5, colors.fill, colors.outline);
}

void drawDvdScreenshot(QPainter& p, const QSize& s, const QString&, const QString&)
{
    // A film frame: dark picture area with sprocket holes along both edges.
    roundedBox(p, QRectF(0, 0, s.width(), s.height()), 3, QColor(0x3A, 0x42, 0x50), QColor());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDD, 0xE2, 0xE8));
    // Holes are 5 wide and 9 apart. The test x + 4 < width lets a hole start only while all of it
    // fits: at width 40 they start at 4, 13, 22 and 31.
    for (qreal x = 4; x + 4 < s.width(); x += 9) {
        p.drawRoundedRect(QRectF(x, 2, 5, 3), 1, 1);
        p.drawRoundedRect(QRectF(x, s.height() - 5, 5, 3), 1, 1);
    }
    QPainterPath play;
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    play.moveTo(c + QPointF(-5, -7));
    play.lineTo(c + QPointF(7, 0));
    play.lineTo(c + QPointF(-5, 7));
    play.closeSubpath();
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 200));
    p.drawPath(play);
}

void drawDvdOption(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    const bool on = state == QLatin1String("on");
    roundedBox(p, QRectF(0, 0, s.width(), s.height()), 4, on ? Palette::accentPale : Palette::surface,
        on ? Palette::accent : Palette::border);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? Palette::accent : Palette::icon);
    for (int dot = -1; dot <= 1; ++dot)
        p.drawEllipse(QPointF(s.width() / 2.0 + dot * 4.5, s.height() / 2.0), 1.6, 1.6);
}

void drawGridSplit(QPainter& p, const QSize& s, const QString&, const QString&)
{
    p.fillRect(QRectF(0, 5, 1, s.height() - 10), Palette::border);
    p.fillRect(QRectF(1, 5, 1, s.height() - 10), Palette::surface);
}

void drawGridPatch(QPainter& p, const QSize& s, const QString&, const QString&)
{
    p.fillRect(QRect(0, 0, s.width(), s.height()), Palette::surfaceAlt);
}

void drawGridRow(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    QColor fill = Palette::surface;
    if (state == QLatin1String("stripe"))
        fill = QColor(0xF7, 0xF9, 0xFB);
    else if (state == QLatin1String("on"))
        fill = Palette::accentPale;
    else if (state == QLatin1String("sel"))
        fill = Palette::accentPaler;
    p.fillRect(QRect(0, 0, s.width(), s.height()), fill);
    // Painted after the fill, so every state keeps the line; as it lies inside the row's own
    // height, stacked rows show exactly one between each two.
    p.fillRect(QRect(0, s.height() - 1, s.width(), 1), QColor(0xE6, 0xE9, 0xEE));
}

void drawIconListRow(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    // The selected row carries a white caption and white icons.
    const bool selected = state == QLatin1String("sel");
    // There is no resting look: any state but sel gets the pale accent. One free pixel above and
    // below puts a gap of 2 between stacked rows.
    roundedBox(
        p, QRectF(0, 1, s.width(), s.height() - 2), 4, selected ? Palette::accent : Palette::accentPale, QColor());
}

void drawListIcon(QPainter& p, const QSize& s, const QString& variant, const QString&)
{
    // A variant such as video-sel carries two facts: the part before the first dash picks the
    // drawing, and the ending -sel turns the ink white, as a selected row's accent fill needs.
    const QString kind = variant.section(QLatin1Char('-'), 0, 0);
    const QColor ink = variant.endsWith(QLatin1String("-sel")) ? QColor(Qt::white) : Palette::icon;
    p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The box follows the picture's size, but the shapes drawn with it have fixed coordinates
    // around (8, 8), so frame and content match in a picture of 16 x 16.
    const QRectF box(1.5, 3.5, s.width() - 3, s.height() - 7);
    if (kind == QLatin1String("video")) {
        p.drawRoundedRect(box, 2, 2);
        QPainterPath play;
        play.moveTo(6.5, 6);
        play.lineTo(10.5, 8);
        play.lineTo(6.5, 10);
        play.closeSubpath();
        p.setBrush(ink);
        p.drawPath(play);
    } else if (kind == QLatin1String("music")) {
        p.drawLine(QPointF(6, 12), QPointF(6, 3));
        p.drawLine(QPointF(6, 3), QPointF(13, 2));
        p.drawLine(QPointF(13, 2), QPointF(13, 11));
        p.setBrush(ink);
        p.drawEllipse(QPointF(4.5, 12.5), 2, 1.6);
        p.drawEllipse(QPointF(11.5, 11.5), 2, 1.6);
    } else if (kind == QLatin1String("picture")) {
        p.drawRoundedRect(box, 2, 2);
        p.drawPolyline(
            QPolygonF({ QPointF(3, 11), QPointF(6.5, 7.5), QPointF(9, 10), QPointF(10.5, 8.5), QPointF(13, 11) }));
        p.setBrush(ink);
        p.drawEllipse(QPointF(11, 6), 1, 1);
    } else {
        p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
        p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
    }
}

// Video edit window, crop page: the eight handles and the four lines around the crop rectangle. They lie
// outside the rectangle, so the side of a handle that faces the rectangle is filled like the lines and the
// handles continue them; the rest is a white grip with an accent outline.
void drawCropHandle(QPainter& p, const QSize& s, const QString& place, const QString&)
{
    // prepare has switched anti-aliasing on; with whole coordinates it would spread the 1-pixel
    // outline over two half-tinted pixels. The painter ends with this picture, so nothing has to
    // be switched back.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(QPoint(0, 0), s), Palette::surface);
    p.setPen(Palette::accent);
    p.setBrush(Qt::NoBrush);
    // Without anti-aliasing a 1-pixel pen also paints the column at x + width and the row at y +
    // height, hence the - 1 that keeps the right and bottom lines inside the picture.
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
    const int halfW = s.width() / 2;
    const int halfH = s.height() / 2;
    // A handle left of the rectangle faces it with its right half, one above it with its bottom half.
    const bool left = place.startsWith(QLatin1Char('l'));
    const bool right = place.startsWith(QLatin1Char('r'));
    const bool top = place.endsWith(QLatin1Char('t'));
    const bool bottom = place.endsWith(QLatin1Char('b'));
    // Side and corner handles share this arithmetic: in a 10 x 10 picture lt fills the square from
    // (5, 5) to (10, 10), l the right half at full height and t the bottom half at full width. A
    // place that names no side would be filled completely.
    const int x = left ? halfW : 0;
    const int w = left || right ? halfW : s.width();
    const int y = top ? halfH : 0;
    const int h = top || bottom ? halfH : s.height();
    p.fillRect(QRect(x, y, w, h), Palette::accent);
}

void drawCropLine(QPainter& p, const QSize& s, const QString&, const QString&)
{
    p.fillRect(QRect(QPoint(0, 0), s), Palette::accent);
}

// Skinned forms: one whole-window look, a rounded outline, a pale title strip and a light body, with the
// key colour fuchsia outside the outline, which the forms make see-through. The outline is drawn without
// anti-aliasing: a blended edge pixel would be neither the key colour nor the frame.
namespace FormLook {
const QColor key(255, 0, 255);
const QColor strip(0xE4, 0xEC, 0xF7);
const QColor stripLine(0xCF, 0xD9, 0xE6);
const QColor body(0xF6, 0xF7, 0xF9);
const QColor outline(0xA7, 0xB2, 0xC1);
// Counts the dividing line as well: 26 rows of strip and 1 of line. The side pieces in
// drawFormFrame start at y 27, just below it, so a new height has to be entered there too.
constexpr int titleHeight = 27;
constexpr int radius = 5;
// The slim frame: the whole window the pieces are cut from, and each piece's place in it. The bottom pieces
// reach two rows below the window, as the form lays them out.
const QSize frameWindow(578, 393);
// No drawing reaches the two rows below the window, so they keep the key colour drawFormFrame
// fills in first.
const QSize frameImage(578, 395);
} // namespace FormLook

void drawWindow(QPainter& p, const QSize& s, bool titled)
{
    // save and restore give the caller its painter back, as the hint, the composition mode and the
    // clip path changed here would otherwise hold for whatever it paints next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(QPoint(0, 0), s), FormLook::key);
    p.setPen(Qt::NoPen);
    p.setBrush(FormLook::outline);
    // The outline is not stroked: the full shape is filled in the outline colour, and the body
    // drawn one pixel inside covers all but a 1-pixel rim.
    p.drawRoundedRect(QRect(QPoint(0, 0), s), FormLook::radius, FormLook::radius);
    QPainterPath inside;
    inside.addRoundedRect(QRect(1, 1, s.width() - 2, s.height() - 2), FormLook::radius - 1, FormLook::radius - 1);
    // With the clip in place the body, the strip and its line can be plain rectangles; without it
    // they would paint over the rim and square off the corners.
    p.setClipPath(inside);
    p.fillRect(QRect(QPoint(0, 0), s), FormLook::body);
    if (titled) {
        p.fillRect(QRect(0, 0, s.width(), FormLook::titleHeight - 1), FormLook::strip);
        p.fillRect(QRect(0, FormLook::titleHeight - 1, s.width(), 1), FormLook::stripLine);
    }
    p.restore();
}

void drawFormWindow(QPainter& p, const QSize& s, const QString& variant, const QString&)
{
    drawWindow(p, s, variant == QLatin1String("titled"));
}

void drawFormFrame(QPainter& p, const QSize& s, const QString& part, const QString&)
{
    // The columns start at 0, 16 and 562, where 562 is the window's width of 578 less 16; the rows
    // start at 0, 27 and 348. They fit frameWindow and titleHeight as they are now, so a change
    // there has to be followed here.
    static const QHash<QString, QPoint> origins = {
        { QStringLiteral("lt"), { 0, 0 } },
        { QStringLiteral("mt"), { 16, 0 } },
        { QStringLiteral("rt"), { 562, 0 } },
        { QStringLiteral("l"), { 0, 27 } },
        { QStringLiteral("m"), { 16, 27 } },
        { QStringLiteral("r"), { 562, 27 } },
        { QStringLiteral("lb"), { 0, 348 } },
        { QStringLiteral("mb"), { 16, 348 } },
        { QStringLiteral("rb"), { 562, 348 } },
    };
    QImage whole(FormLook::frameImage, QImage::Format_ARGB32);
    whole.fill(FormLook::key);
    {
        QPainter q(&whole);
        drawWindow(q, FormLook::frameWindow, true);
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), whole.copy(QRect(origins.value(part), s)));
}

void drawFormTitle(QPainter& p, const QSize& s, const QString&, const QString&)
{
    p.setFont(SkinCaption::font(12, true));
    p.setPen(Palette::text);
    // QStringLiteral joins its argument to a prefix at compile time, so the macro has to expand to
    // a string literal. The size is fixed at 12 here: a name too long for the picture is clipped
    // and not made smaller.
    p.drawText(QRect(QPoint(0, 0), s), Qt::AlignCenter, QStringLiteral(VELT_PRODUCT_NAME));
}

// The title-strip buttons: a glyph, tinted under the mouse, filled when pressed (red for close).
void drawTitleButton(QPainter& p, const QSize& s, const QString& state, bool close)
{
    QColor ink = Palette::icon;
    if (state == QLatin1String("dis")) {
        ink = Palette::disabledInk;
    } else if (state == QLatin1String("on")) {
        roundedBox(p, QRectF(1, 1, s.width() - 2, s.height() - 2), 3, Palette::accentPaler, QColor());
        ink = Palette::accentDown;
    } else if (state == QLatin1String("down")) {
        roundedBox(
            p, QRectF(1, 1, s.width() - 2, s.height() - 2), 3, close ? Palette::danger : Palette::accent, QColor());
        ink = Qt::white;
    }
    const QPointF c(s.width() / 2.0, s.height() / 2.0 + 0.5);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    if (close) {
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
    } else {
        p.drawLine(c + QPointF(-4, 3), c + QPointF(4, 3));
    }
}

// drawTitleButton takes a flag where a Drawer takes the caption, so it cannot stand in drawImage's
// table; this wrapper and drawFormClose settle the flag.
void drawFormMin(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    drawTitleButton(p, s, state, false);
}

void drawFormClose(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    drawTitleButton(p, s, state, true);
}

void drawStopButton(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    QColor fill = Palette::danger;
    QColor ink = Qt::white;
    if (state == QLatin1String("on")) {
        fill = QColor(0xEC, 0x65, 0x69);
    } else if (state == QLatin1String("down")) {
        fill = QColor(0xC7, 0x37, 0x3C);
    } else if (state == QLatin1String("dis")) {
        fill = Palette::disabledFill;
        ink = Palette::disabledInk;
    }
    const qreal shift = state == QLatin1String("down") ? 1 : 0;
    const QRectF ring(4, 4, s.width() - 8, s.height() - 8);
    // darker(112) divides the brightness by 1.12, so the rim follows the fill through the states.
    // The disabled button uses the shared border grey in its place.
    p.setPen(QPen(state == QLatin1String("dis") ? Palette::disabledBorder : fill.darker(112), 1.5));
    p.setBrush(fill);
    p.drawEllipse(ring.translated(0, shift));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const qreal side = s.width() * 0.26;
    p.drawRoundedRect(QRectF((s.width() - side) / 2, (s.height() - side) / 2 + shift, side, side), 3, 3);
}

// Job row glyphs: the expand button, the hover frames, the download badge, the move arrows, the stream
// icons, the list arrow, the default thumbnail and the list background.
void drawRowExpand(QPainter& p, const QSize& s, const QString& variant, const QString&)
{
    roundedBox(p, QRectF(4, 4, s.width() - 8, s.height() - 8), 3, Palette::surface, Palette::border);
    p.setPen(QPen(Palette::icon, 1.8, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    p.drawLine(c + QPointF(-4, 0), c + QPointF(4, 0));
    // The upright stroke turns the minus into a plus, so collapsed shows a plus and any other
    // variant a minus.
    if (variant == QLatin1String("collapsed"))
        p.drawLine(c + QPointF(0, -4), c + QPointF(0, 4));
}

void drawRowFrame(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    const QColor outline = state == QLatin1String("nor") ? Palette::border : Palette::accent;
    // Apart from down the fill is an invalid colour, which roundedBox takes as none: the picture
    // is empty inside the outline, and what lies under it stays visible. The pressed tint is the
    // accent at an alpha of 60 out of 255.
    const QColor fill = state == QLatin1String("down") ? QColor(0x2F, 0x80, 0xED, 60) : QColor();
    roundedBox(p, QRectF(0, 0, s.width(), s.height()), 8, fill, outline);
}

void drawDownloadBadge(QPainter& p, const QSize& s, const QString&, const QString&)
{
    roundedBox(p, QRectF(1, 6, s.width() - 2, s.height() - 12), 6, Palette::danger, QColor());
    QPainterPath play;
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    play.moveTo(c + QPointF(-4, -6));
    play.lineTo(c + QPointF(6, 0));
    play.lineTo(c + QPointF(-4, 6));
    play.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(play);
}

void drawMoveArrow(QPainter& p, const QSize& s, const QString& variant, const QString&)
{
    // The start of the variant gives the direction, its end the press: up-down is the upward arrow
    // pressed, down-down the downward one. A bare down would count as pressed as well.
    const bool up = variant.startsWith(QLatin1String("up"));
    p.setPen(Qt::NoPen);
    p.setBrush(variant.endsWith(QLatin1String("down")) ? Palette::accentDown : Palette::icon);
    QPainterPath arrow;
    const qreal w = s.width(), h = s.height();
    arrow.moveTo(1, up ? h - 2 : 2);
    arrow.lineTo(w - 1, up ? h - 2 : 2);
    arrow.lineTo(w / 2.0, up ? 2 : h - 2);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void drawStreamIcon(QPainter& p, const QSize& s, const QString& variant, const QString&)
{
    p.setPen(QPen(Palette::icon, 1.2));
    p.setBrush(Qt::NoBrush);
    if (variant == QLatin1String("video")) {
        p.drawRect(QRectF(0.5, 2.5, s.width() - 1, s.height() - 5));
        p.setBrush(Palette::icon);
        p.drawRect(QRectF(2.5, 4.5, 2, 2));
    } else if (variant == QLatin1String("audio")) {
        p.setBrush(Palette::icon);
        p.drawEllipse(QPointF(3.5, s.height() - 3.5), 2.2, 2);
        p.drawLine(QPointF(5.6, s.height() - 3.5), QPointF(5.6, 1.5));
        p.drawLine(QPointF(5.6, 1.5), QPointF(s.width() - 1, 3.5));
    } else {
        p.drawRoundedRect(QRectF(0.5, 2.5, s.width() - 1, s.height() - 5), 2, 2);
        p.drawLine(QPointF(2.5, 6.5), QPointF(s.width() - 2.5, 6.5));
        p.drawLine(QPointF(2.5, 8.5), QPointF(s.width() - 4.5, 8.5));
    }
}

void drawComboArrow(QPainter& p, const QSize& s, const QString&, const QString&)
{
    QPainterPath arrow;
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    arrow.moveTo(c + QPointF(-3.5, -1.5));
    arrow.lineTo(c + QPointF(3.5, -1.5));
    arrow.lineTo(c + QPointF(0, 2.5));
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::icon);
    p.drawPath(arrow);
}

void drawPlayLogo(QPainter& p, const QSize& s, const QString&, const QString&)
{
    p.fillRect(QRect(0, 0, s.width(), s.height()), QColor(0x3A, 0x42, 0x50));
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    const qreal r = std::min(s.width(), s.height()) / 4.0;
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 180), r / 8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    QPainterPath play;
    play.moveTo(c + QPointF(-r / 3, -r / 2));
    play.lineTo(c + QPointF(r / 2, 0));
    play.lineTo(c + QPointF(-r / 3, r / 2));
    play.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 200));
    p.drawPath(play);
}

void drawListBackground(QPainter& p, const QSize& s, const QString&, const QString&)
{
    // The same grey is written out in drawListFrame for the area inside the frame, so both places
    // have to change together.
    p.fillRect(QRect(0, 0, s.width(), s.height()), QColor(0xEC, 0xEF, 0xF3));
}

// Main window: the top strip, its dividers, the worded source buttons, the corner buttons, the centre add
// button, the list frame and scroll strip, the engine panel's lines and decoration, Run and the preview's
// media buttons. Glyphs are drawn in a box of side g centred on c.
enum class Glyph { Film, Link, Clear, Options, Photo, Disc, Info, Mail, Help, Stop, Pause, Continue, Shot, Folder };

// Positions are fractions of the side g or its half h, apart from a few fixed corner radii and
// margins, so one drawing serves the 15-pixel preview buttons as well as the 64-pixel centre
// button. The pen and brush it leaves behind are its own; callers that go on painting set theirs
// again.
void drawGlyph(QPainter& p, Glyph glyph, const QPointF& c, qreal g, const QColor& ink)
{
    const qreal h = g / 2;
    // The stroke is g / 12 but at least 1.5: glyphs up to 18 keep 1.5, while 64 gives about 5.3.
    QPen pen(ink, std::max<qreal>(1.5, g / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Each enumerator has its case and there is no default, so a compiler with the switch warning
    // on reports a new Glyph that is not drawn yet.
    switch (glyph) {
    case Glyph::Film: {
        const QRectF body(c.x() - h, c.y() - h * 0.7, g, g * 0.7);
        p.drawRoundedRect(body, 2, 2);
        for (int i = 0; i < 4; ++i) {
            const qreal x = body.left() + g * (0.14 + 0.24 * i);
            p.drawPoint(QPointF(x, body.top() + g * 0.1));
            p.drawPoint(QPointF(x, body.bottom() - g * 0.1));
        }
        QPainterPath play;
        play.moveTo(c + QPointF(-g * 0.1, -g * 0.15));
        play.lineTo(c + QPointF(g * 0.16, 0));
        play.lineTo(c + QPointF(-g * 0.1, g * 0.15));
        play.closeSubpath();
        p.setBrush(ink);
        p.drawPath(play.translated(0, -g * 0.02));
        break;
    }
    case Glyph::Link:
        p.drawEllipse(c + QPointF(-h * 0.35, h * 0.35), h * 0.45, h * 0.3);
        p.drawEllipse(c + QPointF(h * 0.35, -h * 0.35), h * 0.45, h * 0.3);
        p.drawLine(c + QPointF(-h * 0.3, h * 0.3), c + QPointF(h * 0.3, -h * 0.3));
        break;
    case Glyph::Clear:
        p.drawRect(QRectF(c.x() - h * 0.6, c.y() - h * 0.5, h * 1.2, h * 1.4));
        p.drawLine(c + QPointF(-h * 0.85, -h * 0.5), c + QPointF(h * 0.85, -h * 0.5));
        p.drawLine(c + QPointF(-h * 0.25, -h * 0.8), c + QPointF(h * 0.25, -h * 0.8));
        p.drawLine(c + QPointF(-h * 0.2, -h * 0.2), c + QPointF(-h * 0.2, h * 0.6));
        p.drawLine(c + QPointF(h * 0.2, -h * 0.2), c + QPointF(h * 0.2, h * 0.6));
        break;
    case Glyph::Options:
        p.drawEllipse(c, h * 0.35, h * 0.35);
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            p.drawLine(
                c + QPointF(std::cos(a), std::sin(a)) * h * 0.6, c + QPointF(std::cos(a), std::sin(a)) * h * 0.9);
        }
        break;
    case Glyph::Photo: {
        const QRectF frame(c.x() - h, c.y() - h * 0.75, g, g * 0.75);
        p.drawRoundedRect(frame, 2, 2);
        QPainterPath hills;
        hills.moveTo(frame.left() + 2, frame.bottom() - 2);
        hills.lineTo(c.x() - h * 0.2, c.y());
        hills.lineTo(c.x() + h * 0.2, c.y() + h * 0.3);
        hills.lineTo(c.x() + h * 0.55, c.y() - h * 0.1);
        hills.lineTo(frame.right() - 2, frame.bottom() - 2);
        p.drawPath(hills);
        p.drawEllipse(QPointF(c.x() + h * 0.45, c.y() - h * 0.45), h * 0.12, h * 0.12);
        break;
    }
    case Glyph::Disc:
        p.drawEllipse(c, h, h);
        p.drawEllipse(c, h * 0.25, h * 0.25);
        break;
    case Glyph::Info:
        p.drawEllipse(c, h, h);
        p.drawLine(c + QPointF(0, -h * 0.05), c + QPointF(0, h * 0.5));
        p.drawPoint(c + QPointF(0, -h * 0.45));
        break;
    case Glyph::Mail:
        p.drawRect(QRectF(c.x() - h, c.y() - h * 0.65, g, g * 0.65));
        p.drawPolyline(QPolygonF({ c + QPointF(-h, -h * 0.65), c + QPointF(0, h * 0.05), c + QPointF(h, -h * 0.65) }));
        break;
    case Glyph::Help: {
        QPainterPath hook;
        hook.moveTo(c + QPointF(-h * 0.45, -h * 0.35));
        hook.cubicTo(
            c + QPointF(-h * 0.45, -h * 1.0), c + QPointF(h * 0.55, -h * 1.0), c + QPointF(h * 0.45, -h * 0.35));
        hook.cubicTo(c + QPointF(h * 0.4, h * 0.0), c + QPointF(0, h * 0.0), c + QPointF(0, h * 0.35));
        p.drawPath(hook);
        p.drawPoint(c + QPointF(0, h * 0.8));
        break;
    }
    case Glyph::Stop:
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(c.x() - h * 0.7, c.y() - h * 0.7, h * 1.4, h * 1.4), 2, 2);
        break;
    case Glyph::Pause:
        p.setBrush(ink);
        p.drawRect(QRectF(c.x() - h * 0.65, c.y() - h * 0.75, h * 0.45, h * 1.5));
        p.drawRect(QRectF(c.x() + h * 0.2, c.y() - h * 0.75, h * 0.45, h * 1.5));
        break;
    case Glyph::Continue: {
        QPainterPath play;
        play.moveTo(c + QPointF(-h * 0.6, -h * 0.8));
        play.lineTo(c + QPointF(h * 0.8, 0));
        play.lineTo(c + QPointF(-h * 0.6, h * 0.8));
        play.closeSubpath();
        p.setBrush(ink);
        p.drawPath(play);
        break;
    }
    case Glyph::Shot:
        p.drawRoundedRect(QRectF(c.x() - h, c.y() - h * 0.55, g, g * 0.7), 2, 2);
        p.drawRect(QRectF(c.x() - h * 0.35, c.y() - h * 0.8, h * 0.7, h * 0.25));
        p.drawEllipse(c + QPointF(0, h * 0.12), h * 0.3, h * 0.3);
        break;
    case Glyph::Folder: {
        QPainterPath folder;
        folder.moveTo(c + QPointF(-h, -h * 0.6));
        folder.lineTo(c + QPointF(-h * 0.3, -h * 0.6));
        folder.lineTo(c + QPointF(-h * 0.1, -h * 0.35));
        folder.lineTo(c + QPointF(h, -h * 0.35));
        folder.lineTo(c + QPointF(h, h * 0.7));
        folder.lineTo(c + QPointF(-h, h * 0.7));
        folder.closeSubpath();
        p.drawPath(folder);
        break;
    }
    }
}

// on and down share one ink; what tells them apart is the box colour from buttonColors.
QColor glyphInk(const QString& state)
{
    if (state == QLatin1String("dis"))
        return Palette::disabledInk;
    if (state == QLatin1String("on") || state == QLatin1String("down"))
        return Palette::accentDown;
    return Palette::icon;
}

// A source button of the top strip: glyph above, caption below, on the strip without a box at rest.
void drawSourceButton(QPainter& p, const QSize& s, const QString& state, const QString& caption, Glyph glyph)
{
    if (state == QLatin1String("on") || state == QLatin1String("down")) {
        const StateColors colors = buttonColors(state);
        roundedBox(p, QRectF(0, 0, s.width(), s.height()), 6, colors.fill, colors.outline);
    }
    const qreal shift = state == QLatin1String("down") ? 1 : 0;
    drawGlyph(p, glyph, QPointF(s.width() / 2.0, 16 + shift), 20, glyphInk(state));
    SkinCaption::Room room = SkinCaption::sourceButtonRoom(s);
    // The room is a copy, so moving it leaves the next button alone; glyph and caption drop by one
    // pixel together while the box stays.
    room.area.translate(0, int(shift));
    roomCaption(p, room, caption, state == QLatin1String("dis") ? Palette::disabledInk : Palette::text);
}

// A round button with a glyph (the corner buttons).
void drawRoundButton(QPainter& p, const QSize& s, const QString& state, Glyph glyph)
{
    const StateColors colors = buttonColors(state);
    p.setPen(QPen(colors.outline, 1));
    p.setBrush(colors.fill);
    p.drawEllipse(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1));
    drawGlyph(p, glyph, QPointF(s.width() / 2.0, s.height() / 2.0), s.height() * 0.5, glyphInk(state));
}

// The accent fill of the play button, Run and the preview buttons in a state.
QColor accentFill(const QString& state)
{
    // drawPlayButton makes the same choice in its own code, so a change to these fills has to be
    // made there as well.
    if (state == QLatin1String("on"))
        return Palette::accentHover;
    if (state == QLatin1String("down"))
        return Palette::accentDown;
    if (state == QLatin1String("dis"))
        return Palette::disabledInk;
    return Palette::accent;
}

// A preview button: the accent box of the play button with a white glyph.
void drawMediaButton(QPainter& p, const QSize& s, const QString& state, Glyph glyph)
{
    const QColor fill = accentFill(state);
    const qreal shift = state == QLatin1String("down") ? 1 : 0;
    roundedBox(p, QRectF(1, 1, s.width() - 2, s.height() - 2), 7, fill, QColor());
    drawGlyph(p, glyph, QPointF(s.width() / 2.0 + shift, s.height() / 2.0 + shift), 15, Qt::white);
}

// The video edit preview's skip button: the media button's box with a forward double arrow.
void drawMediaSkip(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    const QColor fill = accentFill(state);
    const qreal shift = state == QLatin1String("down") ? 1 : 0;
    roundedBox(p, QRectF(1, 1, s.width() - 2, s.height() - 2), 7, fill, QColor());
    const QPointF c(s.width() / 2.0 + shift, s.height() / 2.0 + shift);
    const qreal h = s.height() * 0.2;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The arrow spans offset - 0.1 h to offset + 0.9 h, so the two run from -h to 0 and from 0 to
    // h: the first tip touches the second base and the pair is centred on c.
    for (const qreal offset : { -h * 0.9, h * 0.1 }) {
        QPainterPath arrow;
        arrow.moveTo(c + QPointF(offset - h * 0.1, -h));
        arrow.lineTo(c + QPointF(offset + h * 0.9, 0));
        arrow.lineTo(c + QPointF(offset - h * 0.1, h));
        arrow.closeSubpath();
        p.drawPath(arrow);
    }
}

void drawRunButton(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    const QColor fill = accentFill(state);
    const qreal shift = state == QLatin1String("down") ? 1 : 0;
    const QRectF ring(6, 6 + shift, s.width() - 12, s.height() - 12);
    p.setPen(QPen(fill.darker(115), 2));
    p.setBrush(fill);
    p.drawEllipse(ring);
    // The triangle's centre of mass lies 0.13 of its half side left of the point it is drawn
    // around; moving it right by 4 percent of the button's width makes up for that.
    drawGlyph(p, Glyph::Continue, ring.center() + QPointF(s.width() * 0.04, 0), s.width() * 0.36, Qt::white);
}

void drawCenterAdd(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    const bool lit = state == QLatin1String("on") || state == QLatin1String("down");
    p.setPen(QPen(lit ? Palette::accent : Palette::border, 2, Qt::DashLine));
    p.setBrush(lit ? Palette::accentPale : QColor(0xF7, 0xF9, 0xFB));
    p.drawRoundedRect(QRectF(2, 2, s.width() - 4, s.height() - 4), 12, 12);
    // The film moves up by 14 to make room for the plus, whose centre is 44 above the lower edge.
    // They stay apart as long as the picture is at least about 140 high.
    const QPointF c(s.width() / 2.0, s.height() / 2.0 - 14);
    drawGlyph(p, Glyph::Film, c, 64, lit ? Palette::accentDown : Palette::icon);
    // drawGlyph has left its own pen on the painter, so the plus needs this one set anew.
    p.setPen(QPen(lit ? Palette::accentDown : Palette::icon, 4, Qt::SolidLine, Qt::RoundCap));
    const QPointF plus(s.width() / 2.0, s.height() - 44);
    p.drawLine(plus + QPointF(-12, 0), plus + QPointF(12, 0));
    p.drawLine(plus + QPointF(0, -12), plus + QPointF(0, 12));
}

void drawMainStrip(QPainter& p, const QSize& s, const QString&, const QString&)
{
    QLinearGradient fill(0, 0, 0, s.height());
    fill.setColorAt(0, QColor(0xF7, 0xF8, 0xFA));
    fill.setColorAt(1, QColor(0xE3, 0xE7, 0xEC));
    p.fillRect(QRect(0, 0, s.width(), s.height()), fill);
    // The last row overpaints the gradient, so the line takes the strip's lowest pixel and adds
    // nothing to its height.
    p.fillRect(QRect(0, s.height() - 1, s.width(), 1), Palette::border);
}

void drawLine(QPainter& p, const QSize& s, const QString&, const QString&)
{
    p.fillRect(QRect(0, 0, s.width(), s.height()), Palette::border);
}

void drawListFrame(QPainter& p, const QSize& s, const QString&, const QString&)
{
    p.fillRect(QRect(0, 0, s.width(), s.height()), QColor(0xD9, 0xDD, 0xE3));
    p.fillRect(QRect(8, 7, s.width() - 8, s.height() - 17), QColor(0xEC, 0xEF, 0xF3));
}

void drawScrollStrip(QPainter& p, const QSize& s, const QString&, const QString&)
{
    // The same grey as the border of drawListFrame, repeated as numbers; the two match as long as
    // both are edited.
    p.fillRect(QRect(0, 0, s.width(), s.height()), QColor(0xD9, 0xDD, 0xE3));
}

void drawEngineDecor(QPainter& p, const QSize& s, const QString&, const QString&)
{
    // Pale rings around Run's place, open to the lower right.
    const QPointF c(s.width() - 68, s.height() - 77);
    // Three rings of radius 76, 85 and 94 with alpha 40, 28 and 16, fading outwards. The centre is
    // 68 from the right edge, so that edge cuts all of them. No brush is set, as a new painter has
    // none.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(0x2F, 0x80, 0xED, 40 - i * 12), 1.5));
        p.drawEllipse(c, 76.0 + i * 9, 76.0 + i * 9);
    }
}

// Wraps a drawer that wants a glyph and no caption into the table's signature. Both arguments are
// captured by value, because the returned function lives on in the static table of drawImage.
Drawer glyphDrawer(void (*draw)(QPainter&, const QSize&, const QString&, Glyph), Glyph glyph)
{
    return
        [draw, glyph](QPainter& p, const QSize& s, const QString& state, const QString&) { draw(p, s, state, glyph); };
}

Drawer sourceDrawer(Glyph glyph)
{
    return [glyph](QPainter& p, const QSize& s, const QString& state, const QString& caption) {
        drawSourceButton(p, s, state, caption, glyph);
    };
}

// Slideshow editor: the strip's arrows (white on the black film) and the square Stop button
void drawStripArrow(QPainter& p, const QSize& s, const QString& variant, const QString&)
{
    const bool back = variant == QLatin1String("back");
    const qreal w = s.width(), h = s.height();
    QPainterPath arrow;
    arrow.moveTo(back ? w - 2 : 2, 3);
    arrow.lineTo(back ? 2 : w - 2, h / 2.0);
    arrow.lineTo(back ? w - 2 : 2, h - 3);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

void drawSlideStop(QPainter& p, const QSize& s, const QString& state, const QString&)
{
    QColor fill = Palette::danger;
    if (state == QLatin1String("on"))
        fill = QColor(0xEC, 0x65, 0x69);
    else if (state == QLatin1String("down"))
        fill = QColor(0xC7, 0x37, 0x3C);
    else if (state == QLatin1String("dis"))
        fill = Palette::disabledInk;
    const qreal shift = state == QLatin1String("down") ? 1 : 0;
    roundedBox(p, QRectF(1, 1, s.width() - 2, s.height() - 2), 7, fill, QColor());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(s.width() / 2.0 - 6 + shift, s.height() / 2.0 - 6 + shift, 12, 12), 2, 2);
}

// Handles the styles whose pictures are cut from a longer shape. The style splits in two:
// button-left gives the family button, which picks the drawing, and the ending left, which pieceOf
// turns into the part to cut. The drawing is kept in whole and run by cutPiece.
QImage drawPiecewise(const SkinImageRow& row)
{
    const QString family = row.style.section(QLatin1Char('-'), 0, 0);
    const QString variant = row.variant;
    const Piece piece = pieceOf(row.style);
    // cutPiece calls this with the size of the long shape, not the row's, so the functions below
    // work from the size they are given.
    std::function<void(QPainter&, const QSize&)> whole;
    if (family == QLatin1String("button")) {
        whole = [variant](QPainter& p, const QSize& s) {
            const StateColors c = buttonColors(variant);
            roundedBox(p, QRectF(0, 0, s.width(), s.height()), 4, c.fill, c.outline);
        };
    } else if (family == QLatin1String("edit")) {
        whole = [variant](QPainter& p, const QSize& s) {
            const bool focused = variant == QLatin1String("on");
            roundedBox(p, QRectF(0, 0, s.width(), s.height()), 4, Palette::surface,
                focused ? Palette::accent : Palette::border);
            // The focus ring lies on the second pixel from the edge with a radius one smaller, so
            // it runs parallel to the outline; the invalid fill keeps the white surface.
            if (focused)
                roundedBox(p, QRectF(1, 1, s.width() - 2, s.height() - 2), 3, QColor(), Palette::accentPale);
        };
    } else if (family == QLatin1String("bar")) {
        whole = [variant](QPainter& p, const QSize& s) {
            band(p, s.width(), s.height() / 2.0, s.height(),
                variant == QLatin1String("fill") ? Palette::accent : Palette::track);
        };
    } else if (family == QLatin1String("trim")) {
        // The band sits on the knob's centre line (y 8.5), the knob itself hangs from the top.
        whole = [variant](QPainter& p, const QSize& s) {
            // Centred at 8.5 with a thickness of 5, the band covers y 6 to 11 and its edges fall
            // on whole pixels.
            band(p, s.width(), 8.5, 5, variant == QLatin1String("fill") ? Palette::accent : Palette::track);
        };
    } else if (family == QLatin1String("cell")) {
        // Job rows: white at rest, grey under the mouse, tinted when selected, paler tint for a ticked title.
        QColor fill = Palette::surface;
        // The colour is settled here and captured by value. The fill has no corners, so left,
        // middle and right come out alike.
        if (variant == QLatin1String("on"))
            fill = Palette::surfaceAlt;
        else if (variant == QLatin1String("sel"))
            fill = Palette::accentPaler;
        else if (variant == QLatin1String("checked"))
            fill = Palette::accentPale;
        whole = [fill](QPainter& p, const QSize& s) {
            p.fillRect(QRect(0, 0, s.width(), s.height()), fill);
            p.fillRect(QRect(0, s.height() - 1, s.width(), 1), QColor(0xE6, 0xE9, 0xEE));
        };
    } else if (family == QLatin1String("infoframe")) {
        whole = [](QPainter& p, const QSize& s) {
            roundedBox(p, QRectF(0, 0, s.width(), s.height()), 3, Palette::accentPale, Palette::accent);
        };
    } else if (family == QLatin1String("hbar") || family == QLatin1String("vbar")) {
        whole = [](QPainter& p, const QSize& s) {
            const qreal thickness = std::min(s.width(), s.height());
            roundedBox(p, QRectF(0, 0, s.width(), s.height()), thickness / 2, Palette::surfaceAlt, QColor());
        };
    } else if (family == QLatin1String("thumb")) {
        whole = [variant](QPainter& p, const QSize& s) {
            const QColor fill = variant == QLatin1String("on") ? Palette::accent : QColor(0xAE, 0xB8, 0xC4);
            roundedBox(p, QRectF(2, 0, s.width() - 4, s.height()), (s.width() - 4) / 2.0, fill, QColor());
        };
    } else if (family == QLatin1String("chooserhead")) {
        // Section captions of the profile chooser: a pale band with a hairline below.
        whole = [](QPainter& p, const QSize& s) {
            p.fillRect(QRect(0, 0, s.width(), s.height()), Palette::surfaceAlt);
            p.fillRect(QRect(0, s.height() - 1, s.width(), 1), Palette::border);
        };
    } else if (family == QLatin1String("chooserrow") || family == QLatin1String("choosertile")) {
        // Chooser rows and tiles: white at rest, tinted under the mouse, accent-tinted when chosen.
        const bool tile = family == QLatin1String("choosertile");
        whole = [variant, tile](QPainter& p, const QSize& s) {
            QColor fill = Palette::surface;
            if (variant == QLatin1String("on"))
                fill = Palette::accentPale;
            else if (variant == QLatin1String("down"))
                fill = Palette::accentPaler;
            const QColor line = variant == QLatin1String("down") ? Palette::accent : QColor(0xE6, 0xE9, 0xEE);
            p.fillRect(QRect(0, 0, s.width(), s.height()), fill);
            p.fillRect(QRect(0, s.height() - 1, s.width(), 1), line);
            // A chosen tile gets the accent line above as well as below; a chosen row has it below
            // alone.
            if (tile && variant == QLatin1String("down"))
                p.fillRect(QRect(0, 0, s.width(), 1), line);
        };
    } else if (family == QLatin1String("gridtitle")) {
        whole = [](QPainter& p, const QSize& s) {
            // The box is 4 taller than the shape, as much as its radius, so its lower corners and
            // bottom line fall outside: the title is rounded at the top alone.
            roundedBox(p, QRectF(0, 0, s.width(), s.height() + 4), 4, Palette::surfaceAlt, Palette::border);
        };
    } else {
        // A null image is the sign for a family nobody draws; writeImage turns it into the unknown
        // style error.
        return QImage();
    }
    // These two are cut along y and every other family along x, whichever pair of endings the
    // style uses.
    const bool vertical = family == QLatin1String("vbar") || family == QLatin1String("thumb");
    return cutPiece(row.size, piece, whole, vertical ? Qt::Vertical : Qt::Horizontal);
}

// Looks the whole style up in the table first and falls back on drawPiecewise, so an entry here
// wins over a family with the same first word. The table is static and built on the first call.
// Each drawer starts on a transparent image of the row's size, with anti-aliasing on and no brush
// set.
QImage drawImage(const SkinImageRow& row, const QString& caption)
{
    static const QHash<QString, Drawer> drawers = {
        { QStringLiteral("play-button"), drawPlayButton },
        { QStringLiteral("form-frame"), drawFormFrame },
        { QStringLiteral("form-window"), drawFormWindow },
        { QStringLiteral("form-title"), drawFormTitle },
        { QStringLiteral("form-min"), drawFormMin },
        { QStringLiteral("form-close"), drawFormClose },
        { QStringLiteral("stop-button"), drawStopButton },
        { QStringLiteral("checkbox"), drawCheckBox },
        { QStringLiteral("scrollbar-bar"), drawScrollBar },
        { QStringLiteral("scrollbar-block"), drawScrollBlock },
        { QStringLiteral("progress-background"), drawProgressBackground },
        { QStringLiteral("progress-fill"), drawProgressFill },
        { QStringLiteral("seek-buffer"), drawSeekBuffer },
        { QStringLiteral("knob"), drawKnob },
        { QStringLiteral("profile-icon-small"), drawProfileIconSmall },
        { QStringLiteral("trim-handle"), drawTrimHandle },
        { QStringLiteral("trim-cursor"), drawTrimCursor },
        { QStringLiteral("panel"), drawPanel },
        // Video edit window, crop page
        { QStringLiteral("crop-handle"), drawCropHandle },
        { QStringLiteral("crop-line"), drawCropLine },
        { QStringLiteral("busy"), drawBusyFrame },
        { QStringLiteral("settings"), drawSettings },
        { QStringLiteral("remove"), drawRemove },
        { QStringLiteral("text-button"), drawTextButton },
        { QStringLiteral("list-block"), drawListBlock },
        { QStringLiteral("dvd-title"), drawDvdTitle },
        { QStringLiteral("dvd-screenshot"), drawDvdScreenshot },
        { QStringLiteral("dvd-option"), drawDvdOption },
        { QStringLiteral("grid-split"), drawGridSplit },
        { QStringLiteral("grid-patch"), drawGridPatch },
        { QStringLiteral("grid-row"), drawGridRow },
        { QStringLiteral("iconlist-row"), drawIconListRow },
        { QStringLiteral("list-icon"), drawListIcon },
        { QStringLiteral("profile-icon"), drawProfileIcon },
        { QStringLiteral("warning"), drawWarning },
        { QStringLiteral("separator"), drawSeparator },
        { QStringLiteral("row-expand"), drawRowExpand },
        { QStringLiteral("row-frame"), drawRowFrame },
        { QStringLiteral("download-badge"), drawDownloadBadge },
        { QStringLiteral("move-arrow"), drawMoveArrow },
        { QStringLiteral("stream-icon"), drawStreamIcon },
        { QStringLiteral("combo-arrow"), drawComboArrow },
        { QStringLiteral("play-logo"), drawPlayLogo },
        { QStringLiteral("list-background"), drawListBackground },
        { QStringLiteral("chooser-arrow"), drawChooserArrow },
        { QStringLiteral("chooser-badge"), drawChooserBadge },
        { QStringLiteral("chooser-background"), drawChooserBackground },
        // Main window
        { QStringLiteral("main-strip"), drawMainStrip },
        { QStringLiteral("main-line"), drawLine },
        { QStringLiteral("main-list-frame"), drawListFrame },
        { QStringLiteral("main-scroll-strip"), drawScrollStrip },
        { QStringLiteral("main-engine-decor"), drawEngineDecor },
        { QStringLiteral("main-run"), drawRunButton },
        { QStringLiteral("main-center-add"), drawCenterAdd },
        { QStringLiteral("source-video"), sourceDrawer(Glyph::Film) },
        { QStringLiteral("source-url"), sourceDrawer(Glyph::Link) },
        { QStringLiteral("source-clear"), sourceDrawer(Glyph::Clear) },
        { QStringLiteral("source-option"), sourceDrawer(Glyph::Options) },
        { QStringLiteral("source-photo"), sourceDrawer(Glyph::Photo) },
        // "DVD" is the same in every language, so the DVD button is one picture.
        { QStringLiteral("source-dvd"),
            [](QPainter& p, const QSize& s, const QString& state, const QString&) {
                // The caption is fixed here because the one handed in is empty for a row without
                // text.
                drawSourceButton(p, s, state, QStringLiteral("DVD"), Glyph::Disc);
            } },
        { QStringLiteral("corner-about"), glyphDrawer(drawRoundButton, Glyph::Info) },
        { QStringLiteral("corner-mail"), glyphDrawer(drawRoundButton, Glyph::Mail) },
        { QStringLiteral("corner-help"), glyphDrawer(drawRoundButton, Glyph::Help) },
        { QStringLiteral("media-stop"), glyphDrawer(drawMediaButton, Glyph::Stop) },
        { QStringLiteral("media-pause"), glyphDrawer(drawMediaButton, Glyph::Pause) },
        { QStringLiteral("media-continue"), glyphDrawer(drawMediaButton, Glyph::Continue) },
        { QStringLiteral("media-shot"), glyphDrawer(drawMediaButton, Glyph::Shot) },
        { QStringLiteral("media-folder"), glyphDrawer(drawMediaButton, Glyph::Folder) },
        // Video edit window: the preview's skip button
        { QStringLiteral("media-skip"), drawMediaSkip },
        // Slideshow editor
        { QStringLiteral("strip-arrow"), drawStripArrow },
        { QStringLiteral("slide-stop"), drawSlideStop },
    };
    const auto drawer = drawers.constFind(row.style);
    if (drawer == drawers.constEnd())
        return drawPiecewise(row);
    QImage image = blank(row.size);
    QPainter p(&image);
    prepare(p);
    (*drawer)(p, row.size, row.variant, caption);
    return image;
}

// Stores the image as the program reads it: exactly the pixels and format a decoded PNG of it has.
bool writeStoredImage(const QImage& image, const QString& path)
{
    // The picture goes through PNG in memory and it is the decoded copy that gets encoded;
    // encoding the drawn image directly could store another pixel format.
    QBuffer png;
    if (!png.open(QIODevice::WriteOnly) || !image.save(&png, "PNG"))
        return false;
    const QImage decoded = QImage::fromData(png.data(), "PNG");
    QFile file(path);
    // The order matters: opening truncates the file, so a picture that fails to decode leaves an
    // older file as it was.
    return !decoded.isNull() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(EncodeSkinImage(decoded)) >= 0;
}

// The translations of the captions, per language code, from the program's language tables.
struct Languages {
    QList<QString> codes; // English first
    // Language code, then text key, then the text in that language.
    QHash<QString, QHash<QString, QString>> texts;
};

bool readLanguages(const QStringList& pairs, Languages& languages, QString& error)
{
    for (const QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // Covers both a missing equals sign, where indexOf gives -1, and an empty code, where it
        // gives 0.
        if (equals <= 0) {
            error = QStringLiteral("%1: not a language code and table").arg(pair);
            return false;
        }
        QList<LanguageTable::Text> table;
        // The split is at the first equals sign, so a table path may hold further ones: de=a=b
        // names the table a=b.
        if (!LanguageTable::read(pair.mid(equals + 1), table, error))
            return false;
        const QString code = pair.left(equals);
        // The operator creates an empty inner table for a new code and finds the old one when a
        // code comes again, so texts are then merged and the later one wins.
        QHash<QString, QString>& texts = languages.texts[code];
        for (const LanguageTable::Text& text : table)
            texts.insert(text.key, text.text);
        languages.codes.append(code);
    }
    // value(0) gives an empty string for an empty list instead of failing, so a call without
    // tables ends in this error too.
    if (languages.codes.value(0) != QLatin1String("en")) {
        error = QStringLiteral("the English table must come first");
        return false;
    }
    return true;
}

// The caption of a language image in one language: the manifest's English caption must be the English
// table's text, so that the table stays the one source of every language's wording. A language without
// the text gets no image of its own and shows the English one.
bool captionIn(
    const Languages& languages, const QString& code, const SkinImageRow& row, QString& caption, QString& error)
{
    // A missing language or key gives an empty string. For English that fails the comparison below
    // when the manifest has a caption; for the others main takes it as no image.
    caption = languages.texts.value(code).value(row.textKey);
    if (code == QLatin1String("en") && caption != row.caption) {
        // The four values go into one arg call, which replaces all the markers in a single pass;
        // chained calls could take a %1 inside a caption for a marker.
        error = QStringLiteral("%1: the caption \"%2\" is not the English text of %3 (\"%4\")")
                    .arg(row.name, row.caption, row.textKey, caption);
        return false;
    }
    return true;
}

bool writeImage(
    const SkinImageRow& row, const QString& name, const QString& caption, const QDir& out, QString& qrc, QString& error)
{
    const QImage image = drawImage(row, caption);
    // A null image means that neither the table nor drawPiecewise knew the style.
    if (image.isNull() || image.size() != row.size) {
        error = QStringLiteral("%1: unknown style %2").arg(name, row.style);
        return false;
    }
    const QString file = name + QStringLiteral(".skin");
    if (!writeStoredImage(image, out.filePath(file))) {
        error = QStringLiteral("cannot write %1").arg(out.filePath(file));
        return false;
    }
    // Added after the image is written, so the list names no file that failed. The file name is
    // relative to skin.qrc, which main puts in the same folder, and the alias leaves the ending
    // off.
    qrc += QStringLiteral("  <file alias=\"%1\">%2</file>\n").arg(name, file);
    return true;
}

} // namespace

// Reads fonts, manifest and language tables first, then draws, and writes skin.qrc last. Each
// failure prints a message and stops with 1, wrong usage with 2, so a run that fails on an image
// leaves an earlier skin.qrc in place while some images may already be replaced.
int main(int argc, char** argv)
{
    // Fonts and font metrics need a QGuiApplication, so it has to exist before addFonts and before
    // any caption is measured.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    QStringList fonts;
    // Index 3 is the first place after manifest and folder. Taking each pair out moves the next
    // option there, so the language tables start at index 3 once the loop ends. A last --font
    // without a file stays in the list and is refused by readLanguages, since it has no equals
    // sign.
    while (args.size() > 4 && args[3] == QLatin1String("--font")) {
        fonts.append(args[4]);
        args.remove(3, 2);
    }
    if (args.size() < 4) {
        QTextStream(stderr)
            << "usage: skin-generator <manifest> <output folder> [--font FILE]... en=TABLE [CODE=TABLE]...\n";
        return 2;
    }
    if (!SkinCaption::addFonts(fonts)) {
        QTextStream(stderr) << "cannot read the fonts " << fonts.join(QLatin1Char(' ')) << "\n";
        return 1;
    }
    QList<SkinImageRow> rows;
    QString error;
    if (!readSkinManifest(args[1], rows, error)) {
        QTextStream(stderr) << args[1] << ": " << error << "\n";
        return 1;
    }
    Languages languages;
    if (!readLanguages(args.mid(3), languages, error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    const QDir out(args[2]);
    // mkpath with a dot creates the folder itself and its parents, and also succeeds when it
    // exists.
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << args[2] << "\n";
        return 1;
    }

    QString qrc = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/skin\">\n");
    for (const SkinImageRow& row : rows) {
        if (!row.hasText()) {
            if (!writeImage(row, row.name, QString(), out, qrc, error)) {
                QTextStream(stderr) << error << "\n";
                return 1;
            }
            continue;
        }
        for (const QString& code : languages.codes) {
            QString caption;
            // Three outcomes: a wrong English caption or a failed write stops the run, an empty
            // caption skips this language, and otherwise the image is written. As English comes
            // first, a wrong caption stops the run before any image of that row is written.
            if (!captionIn(languages, code, row, caption, error)
                || (!caption.isEmpty() && !writeImage(row, row.resourceName(code), caption, out, qrc, error))) {
                QTextStream(stderr) << error << "\n";
                return 1;
            }
        }
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");

    QFile qrcFile(out.filePath(QStringLiteral("skin.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrcFile.write(qrc.toUtf8()) < 0) {
        QTextStream(stderr) << "cannot write " << qrcFile.fileName() << "\n";
        return 1;
    }
    return 0;
}
