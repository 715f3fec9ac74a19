#include "skin/SkinCaption.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>

namespace SkinCaption {

bool addFonts(const QStringList& fontFiles)
{
    return std::all_of(fontFiles.begin(), fontFiles.end(),
        [](const QString& file) { return QFontDatabase::addApplicationFont(file) >= 0; });
}

QFont font(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({ QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei") });
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

Room textButtonRoom(const QSize& size)
{
    // Captions keep the controls' text size on taller buttons; below 9 pixels they no longer read.
    return Room { QRect(QPoint(0, 0), size), std::clamp(size.height() - 5, 9, 12), 9, false, 6 };
}

Room sourceButtonRoom(const QSize& size)
{
    // The pressed state draws the caption one pixel lower, which the button's height allows. The strip's
    // captions read as one row at one size, and keep clear of the dividers that stand on the buttons' edges.
    return Room { QRect(0, 29, size.width(), 16), 11, 11, true, 12 };
}

Room profileIconRoom(const QSize& size)
{
    // Icons are drawn smaller than the tile in the lists, so a word below 14 pixels no longer reads there.
    return Room { QRect(QPoint(0, 0), size), 20, 14, true, 8 };
}

Room chooserBadgeRoom(const QSize& size)
{
    // The pill is 14 pixels high, 3 below the badge's top, and ends 6 before its right edge; its word has 7
    // pixels on either side. The badge's left 40 pixels stay clear for the longest section caption.
    constexpr int clear = 40;
    return Room { QRect(clear, 3, size.width() - clear - 6, size.height() - 6), 10, 10, true, 14 };
}

std::optional<Room> roomOf(const SkinImageRow& row)
{
    if (row.style == QLatin1String("text-button"))
        return textButtonRoom(row.size);
    if (row.style.startsWith(QLatin1String("source-")))
        return sourceButtonRoom(row.size);
    if (row.style == QLatin1String("profile-icon"))
        return profileIconRoom(row.size);
    if (row.style == QLatin1String("chooser-badge"))
        return chooserBadgeRoom(row.size);
    return std::nullopt;
}

std::optional<QFont> fittingFont(const Room& room, const QString& text)
{
    // Measured on an image, as the pictures are drawn: the screen's hinting gives other widths.
    static const QImage picture(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (int size = room.largest; size >= room.smallest; --size) {
        const QFont candidate = font(size, room.bold);
        const QFontMetrics metrics(candidate, &picture);
        if (metrics.horizontalAdvance(text) <= room.area.width() - room.margin
            && metrics.height() <= room.area.height())
            return candidate;
    }
    return std::nullopt;
}

} // namespace SkinCaption
