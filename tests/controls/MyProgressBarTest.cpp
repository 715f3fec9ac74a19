/*
 * Tests a percentage bar both in its plain drawn form and with pictures. Fill and outline are
 * checked at single pixels, the text by drawing the expected string separately and comparing the
 * two images. That comparison needs a font without antialiasing and a control that has its final
 * size, font and pen colour before the expected text is drawn.
 */
#include "ControlTestSupport.h"

#include "controls/MyProgressBar.h"

#include <QFontMetrics>

using namespace ControlTest;

namespace {

using ProgressBar = Probe<TMyProgressBar>;
const QColor kGreen(0, 0x80, 0);

// What the bar must show as its text: the text centred in the bar's font, in the pen colour.
QImage textAlone(const ProgressBar& bar, const QString& text)
{
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QFontMetrics metrics(bar.font());
    p.setFont(bar.font());
    p.setPen(bar.PenColor());
    // drawText() takes the y of the baseline, not of the top of the text, so the ascent is added
    // to the top of the centred line.
    p.drawText((bar.width() - metrics.horizontalAdvance(text)) / 2,
        (bar.height() - metrics.height()) / 2 + metrics.ascent(), text);
    return image;
}

// Every pixel of the text in its place is drawn in the pen colour.
bool showsText(const QImage& image, const ProgressBar& bar, const QString& text)
{
    // The comparison runs one way only: pixels outside the expected glyphs are ignored, because
    // fill, background and outline legitimately show there.
    const QImage expected = textAlone(bar, text);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (expected.pixelColor(x, y).alpha() == 255) {
                ++inked;
                if (image.pixelColor(x, y) != bar.PenColor())
                    return false;
            }
    // A font that draws next to nothing would match trivially, so a minimum of inked pixels is
    // required.
    return inked > 10;
}

} // namespace

TEST(MyProgressBar, PlainFormFillsInProportionAndCentresThePercentage)
{
    QWidget window;
    auto* bar = new ProgressBar(&window);
    QFont sharp = bar->font();
    // Antialiased glyph edges blend with whatever lies behind them and would not equal the pen
    // colour; without smoothing exact comparison works.
    sharp.setStyleStrategy(QFont::NoAntialias);
    bar->setFont(sharp);
    bar->resize(362, 16);
    window.show();
    // Half of 362 is 181, so the fill covers columns 0 to 180 and its own outline is the last of
    // them.
    bar->SetPosition(50);
    const QImage image = bar->offscreen();
    EXPECT_EQ(at(image, 90, 8), kGreen);
    EXPECT_EQ(at(image, 0, 8), QColor(Qt::black));
    EXPECT_EQ(at(image, 180, 3), QColor(Qt::black)) << "the fill's outline ends at x 180";
    EXPECT_NE(at(image, 181, 3), kGreen);
    EXPECT_EQ(at(image, 361, 8), QColor(Qt::black)) << "outline of the whole bar";
    EXPECT_EQ(at(image, 90, 0), QColor(Qt::black));

    EXPECT_TRUE(showsText(image, *bar, QStringLiteral("50%")));
    EXPECT_FALSE(showsText(image, *bar, QStringLiteral("51%")));
}

TEST(MyProgressBar, PositionIsClampedAndAnEmptyRangeShowsTheEmptyBar)
{
    QWidget window;
    auto* bar = new ProgressBar(&window);
    QFont sharp = bar->font();
    sharp.setStyleStrategy(QFont::NoAntialias);
    bar->setFont(sharp);
    bar->resize(200, 16);
    window.show();
    bar->SetPosition(150);
    EXPECT_EQ(bar->Position(), 100);
    const QImage full = bar->offscreen();
    EXPECT_EQ(at(full, 197, 8), kGreen);
    EXPECT_TRUE(showsText(full, *bar, QStringLiteral("100%")));
    bar->SetPosition(-5);
    EXPECT_EQ(bar->Position(), 0);

    // With a maximum of 0 there is no ratio to compute; the bar must show 0% and no fill.
    bar->SetMax(0);
    bar->SetPosition(0);
    const QImage empty = bar->offscreen();
    EXPECT_NE(at(empty, 50, 8), kGreen);
    EXPECT_TRUE(showsText(empty, *bar, QStringLiteral("0%")));
}

TEST(MyProgressBar, PicturesReplaceOutlineAndFill)
{
    QWidget window;
    auto* bar = new ProgressBar(&window);
    bar->SetBarBackground(solid(300, 20, Qt::gray));
    EXPECT_EQ(bar->size(), QSize(300, 20));
    bar->SetBar(solid(296, 16, Qt::blue));
    bar->SetBarX(2);
    bar->SetBarY(2);
    bar->SetPenColor(Qt::white);
    bar->SetPosition(25);
    window.show();
    const QImage image = bar->offscreen();
    // The right end is trunc(296 * 0.25 + 2) = 76, exclusive, so the 296-wide picture is shrunk
    // into columns 2 to 75. Row 3 is inside it because the picture starts at y 2.
    EXPECT_EQ(columnsOf(image, 3, Qt::blue), std::pair(2, 75)) << "squeezed to trunc(296 * 0.25 + 2)";
    EXPECT_EQ(at(image, 0, 0), QColor(Qt::gray));
    EXPECT_EQ(at(image, 200, 1), QColor(Qt::gray));
}
