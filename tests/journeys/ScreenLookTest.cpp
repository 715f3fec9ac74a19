// How a journey looks at the screen: the grey levels it reads of a still part of a window are those that
// ffmpeg's x11grab read converted to "gray" gives, and the mouse pointer is never among them.

#include "support/JourneyProgram.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QRect>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Window = JourneyProgram::Window;

// A window's places are counted from the corner of its place; the screen's from its own corner.
const Window Screen;

constexpr QSize CornerSize { 48, 48 };

// ffmpeg's grey picture of the part of the screen (DISPLAY names the private server), with the mouse pointer
// drawn in wherever it covers the part; empty when ffmpeg failed.
QByteArray ffmpegGrey(const QRect& part)
{
    QByteArray pixels;
    const bool read = TestSupport::runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("x11grab"),
            QStringLiteral("-video_size"), QStringLiteral("%1x%2").arg(part.width()).arg(part.height()),
            QStringLiteral("-i"),
            QStringLiteral("%1+%2,%3").arg(QString::fromLocal8Bit(qgetenv("DISPLAY"))).arg(part.x()).arg(part.y()),
            QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-pix_fmt"), QStringLiteral("gray"),
            QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-") },
        TestSupport::HangTimeoutMs, &pixels);
    return read ? pixels : QByteArray();
}

QSize screenSize()
{
    QByteArray geometry;
    if (!TestSupport::runProgram(
            QStringLiteral("xdotool"), { QStringLiteral("getdisplaygeometry") }, TestSupport::HangTimeoutMs, &geometry))
        return {};
    const QList<QByteArray> sides = geometry.simplified().split(' ');
    return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

// A corner of the screen that no window covers, where the bare desktop shows; empty when every corner is
// covered.
QRect bareCorner(const JourneyProgram& user, QSize screen)
{
    const QList<Window> shown = user.windows();
    const int right = screen.width() - CornerSize.width();
    const int bottom = screen.height() - CornerSize.height();
    for (const QPoint corner : { QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom) }) {
        const QRect square(corner, CornerSize);
        if (std::none_of(
                shown.begin(), shown.end(), [&](const Window& window) { return window.place.intersects(square); }))
            return square;
    }
    return {};
}

qsizetype differing(const QByteArray& one, const QByteArray& other)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < std::min(one.size(), other.size()); ++i)
        count += one[i] != other[i];
    return count;
}

} // namespace

TEST(JourneyScreenLook, ReadsTheGreyLevelsFfmpegReadsOfAStillWindow)
{
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    const Window& main = user.mainWindow();
    const QRect bare = bareCorner(user, screenSize());
    ASSERT_FALSE(bare.isEmpty()) << "the main window covers every corner of the screen";
    user.pointAt(Screen, bare.center());
    // The whole window with its text and coloured controls; a part of odd size at an odd place; a part at the
    // bottom right corner.
    const QRect parts[] = { QRect(QPoint(0, 0), main.place.size()), QRect(37, 51, 301, 77),
        QRect(main.place.width() - 13, main.place.height() - 7, 13, 7) };
    for (const QRect& part : parts) {
        const QRect onScreen(main.at(part.topLeft()), part.size());
        QByteArray looked;
        QByteArray grabbed;
        // The window counts as still when ffmpeg grabbed the same before and after the look.
        ASSERT_TRUE(JourneyProgram::waitFor([&] {
            const QByteArray before = ffmpegGrey(onScreen);
            looked = user.greyPixels(main, part);
            grabbed = ffmpegGrey(onScreen);
            return !grabbed.isEmpty() && grabbed == before;
        })) << "the window never held still";
        ASSERT_EQ(looked.size(), grabbed.size());
        EXPECT_EQ(looked, grabbed) << differing(looked, grabbed) << " pixels of " << looked.size()
                                   << " differ in the part at " << part.x() << "," << part.y();
    }
}

TEST(JourneyScreenLook, LeavesTheMousePointerOut)
{
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    const QSize screen = screenSize();
    const QRect bare = bareCorner(user, screen);
    ASSERT_FALSE(bare.isEmpty()) << "the main window covers every corner of the screen";
    // The desktop shows no pointer's hover: only the pointer itself could change it.
    user.pointAt(Screen, QPoint(screen.width() - 1 - bare.center().x(), screen.height() - 1 - bare.center().y()));
    const QByteArray away = user.greyPixels(Screen, bare);
    ASSERT_FALSE(away.isEmpty());
    user.pointAt(Screen, bare.center());
    const QByteArray grabbed = ffmpegGrey(bare);
    ASSERT_FALSE(grabbed.isEmpty());
    ASSERT_NE(grabbed, away) << "the pointer does not show over the desktop";
    const QByteArray pointed = user.greyPixels(Screen, bare);
    EXPECT_EQ(pointed, away) << differing(pointed, away) << " pixels of " << away.size() << " differ";
}
