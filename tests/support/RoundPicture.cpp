#include "support/RoundPicture.h"

#include "support/TestMedia.h"

#include <QRect>

namespace RoundPicture {

namespace {

// Grey levels: the white around the disc, and the disc, whatever a codec and scaling made of them.
constexpr uchar LeastWhite = 200;
constexpr uchar MostBlack = 100;
// Pixels inside the white part's edge that are left out, where a scaled picture blends into what is around.
constexpr int EdgeInset = 3;
// A disc that is fewer pixels high cannot tell its shape.
constexpr int SmallestDisc = 20;

QSize storedSize(Standard standard)
{
    return standard == Standard::Ntsc ? QSize(720, 480) : QSize(720, 576);
}

QString rate(Standard standard)
{
    return standard == Standard::Ntsc ? QStringLiteral("30000/1001") : QStringLiteral("25");
}

// The bounding box of the pixels within `inside` whose grey passes the test.
template <typename Test> QRect boundsOf(const QByteArray& grey, int width, const QRect& inside, Test passes)
{
    QRect bounds;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (passes(uchar(grey[qsizetype(y) * width + x])))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

QStringList input(int seconds, Standard standard, QSize aspect)
{
    const QSize stored = storedSize(standard);
    // Drawn once at the display shape (an even width), then repeated and squeezed to the stored size; the
    // square moves 160 pixels a second.
    const int shownWidth = (stored.height() * aspect.width() / aspect.height() + 1) / 2 * 2;
    const QString picture
        = QStringLiteral("color=c=white:s=%1x%2:r=1:d=1,format=gray,"
                         "geq=lum='if(lt(hypot(X-W/2\\,Y-H/2)\\,H*3/8)\\,0\\,255)',loop=loop=-1:size=1,"
                         "fps=%3,trim=duration=%4,scale=%5:%2,format=yuv420p[disc];"
                         // The square is laid over by the overlay filter, whose `t` is the picture's time:
                         // drawbox has no time, and its `t` is the line thickness.
                         "color=c=0xC0C0C0:s=40x40:r=%3[square];"
                         "[disc][square]overlay=x='mod(t*160\\,main_w-overlay_w)':y=main_h-48:shortest=1,"
                         "setdar=%6/%7")
              .arg(shownWidth)
              .arg(stored.height())
              .arg(rate(standard))
              .arg(seconds)
              .arg(stored.width())
              .arg(aspect.width())
              .arg(aspect.height());
    return { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), picture };
}

QString dvClip(Standard standard, QSize aspect, int seconds)
{
    const QString target = standard == Standard::Ntsc ? QStringLiteral("ntsc-dv") : QStringLiteral("pal-dv");
    return TestMedia::ffmpegFixture(
        QStringLiteral("round-%1-%2x%3-%4s.dv").arg(target).arg(aspect.width()).arg(aspect.height()).arg(seconds),
        input(seconds, standard, aspect) + QStringList { QStringLiteral("-target"), target, QStringLiteral("-an") });
}

double discShape(const QByteArray& grey, int width)
{
    if (width <= 0 || grey.size() < width)
        return 0;
    const QRect whole(0, 0, width, int(grey.size() / width));
    const QRect white = boundsOf(grey, width, whole, [](uchar level) { return level >= LeastWhite; });
    const QRect inside = white.adjusted(EdgeInset, EdgeInset, -EdgeInset, -EdgeInset);
    if (inside.isEmpty())
        return 0;
    const QRect disc = boundsOf(grey, width, inside, [](uchar level) { return level <= MostBlack; });
    if (disc.height() < SmallestDisc)
        return 0;
    return double(disc.width()) / disc.height();
}

} // namespace RoundPicture
