/*
 * Checks the pixels, states and click signal of a button assembled from pictures, by painting it
 * off screen and sending it mouse events. givePieces supplies a left cap, a one-pixel middle and a
 * right cap for all four states; the tests then read colours back from the image that offscreen()
 * returns. Normal and pressed pieces share their colours, so a press is recognised by State(), by
 * the icon's position or by the caption's font instead.
 */
#include "ControlTestSupport.h"

#include "controls/MyChangeButton.h"

using namespace ControlTest;

namespace {

const QColor kLeft(255, 0, 0), kMiddle(0, 255, 0), kRight(0, 0, 255), kIcon(255, 255, 0), kHover(0, 128, 0);

using ChangeButton = Probe<TChangeButton>;

// The hover set is one green and the disabled set one grey, so a single pixel tells these two
// states from the others. The caps are 4 pixels wide, which the column numbers in the tests rely
// on.
void givePieces(ChangeButton& b, QColor left, QColor middle, QColor right)
{
    b.SetLNormal(solid(4, 20, left));
    b.SetMNormal(solid(1, 20, middle));
    b.SetRNormal(solid(4, 20, right));
    b.SetLMouseOn(solid(4, 20, kHover));
    b.SetMMouseOn(solid(1, 20, kHover));
    b.SetRMouseOn(solid(4, 20, kHover));
    b.SetLMouseDown(solid(4, 20, left));
    b.SetMMouseDown(solid(1, 20, middle));
    b.SetRMouseDown(solid(4, 20, right));
    b.SetLDisable(solid(4, 20, Qt::gray));
    b.SetMDisable(solid(1, 20, Qt::gray));
    b.SetRDisable(solid(4, 20, Qt::gray));
}

} // namespace

TEST(ChangeButton, CapsKeepTheirWidthAndTheMiddleStretchesBetween)
{
    struct Case {
        int width;
        std::pair<int, int> left, middle, right;
    };
    // At width 80 the right cap starts at 80 - 4 = 76, leaving 4 to 75 for the middle. At width 6
    // it starts at 6 - 4 = 2 and hides the last two columns of the left cap. The pair of -1 stands
    // for a colour that does not occur.
    const Case cases[] = {
        { 80, { 0, 3 }, { 4, 75 }, { 76, 79 } },
        { 6, { 0, 1 }, { -1, -1 }, { 2, 5 } }, // narrower than both caps: no middle, right cap over left
    };
    QWidget window;
    for (const Case& c : cases) {
        ChangeButton b(&window);
        givePieces(b, kLeft, kMiddle, kRight);
        b.resize(c.width, 20);
        const QImage image = b.offscreen();
        EXPECT_EQ(columnsOf(image, 10, kLeft), c.left) << c.width;
        EXPECT_EQ(columnsOf(image, 10, kMiddle), c.middle) << c.width;
        EXPECT_EQ(columnsOf(image, 10, kRight), c.right) << c.width;
    }
}

TEST(ChangeButton, StatesFollowTheMouseAndEnabling)
{
    QWidget window;
    auto* b = new ChangeButton(&window);
    givePieces(*b, kLeft, kMiddle, kRight);
    b->resize(80, 20);
    window.show();
    // Paints anew on each call, so it shows the state of that moment; x 40 is well inside the
    // stretched middle.
    const auto middle = [&] { return b->offscreen().pixelColor(40, 10); };
    EXPECT_EQ(b->State(), TChangeButton::Normal);
    enter(b);
    EXPECT_EQ(middle(), kHover);
    press(b, { 10, 10 });
    EXPECT_EQ(b->State(), TChangeButton::Down);
    release(b, { 10, 10 });
    EXPECT_EQ(b->State(), TChangeButton::MouseOn);
    b->SetEnabled(false);
    EXPECT_EQ(middle(), QColor(Qt::gray)) << "disabling under the mouse shows the disabled set at once";
    EXPECT_FALSE(b->GetEnabled());
    b->SetEnabled(true);
    EXPECT_EQ(middle(), kMiddle) << "enabled again: the normal set until the next mouse event";
    b->setEnabled(false);
    EXPECT_EQ(b->State(), TChangeButton::Disabled) << "the widget's own switch goes the same way";
}

TEST(ChangeButton, ClickFiresOnlyWhileEnabled)
{
    QWidget window;
    auto* b = new ChangeButton(&window);
    givePieces(*b, kLeft, kMiddle, kRight);
    b->resize(80, 20);
    window.show();
    int clicks = 0;
    // The comparison binds tighter than +=, so a signal that names another sender adds 0 and fails
    // the count below.
    QObject::connect(b, &TChangeButton::OnClick, [&](QWidget* sender) { clicks += sender == b; });
    click(b, { 10, 10 });
    b->SetEnabled(false);
    click(b, { 10, 10 });
    EXPECT_EQ(clicks, 1);
}

TEST(ChangeButton, AMissingPieceShowsTheDefaultRectangleOnlyInItsState)
{
    QWidget window;
    auto* b = new ChangeButton(&window);
    givePieces(*b, kLeft, kMiddle, kRight);
    // A null image takes away one piece of the hover set, while the normal set stays complete for
    // the check after leave().
    b->SetMMouseOn(QImage());
    b->SetCaption(QStringLiteral("OK"));
    b->resize(80, 20);
    window.show();
    enter(b);
    QImage image = b->offscreen();
    EXPECT_EQ(at(image, 0, 0), QColor(Qt::black));
    EXPECT_EQ(at(image, 1, 1), QColor(Qt::white));
    EXPECT_EQ(columnsOf(image, 10, Qt::black), std::pair(0, 79)) << "no caption over the default rectangle";
    leave(b);
    EXPECT_EQ(b->offscreen().pixelColor(20, 10), kMiddle);
}

TEST(ChangeButton, IconSitsAfterTheLeftCapAndDropsOnePixelWhenDown)
{
    QWidget window;
    auto* b = new ChangeButton(&window);
    givePieces(*b, kLeft, kMiddle, kRight);
    b->SetIconNormal(solid(6, 6, kIcon));
    b->SetIconMouseDown(solid(6, 6, kIcon));
    b->SetIconX(3);
    b->SetIconY(-2);
    b->resize(80, 20);
    window.show();
    const auto iconTop = [&] {
        const QImage image = b->offscreen();
        for (int y = 0; y < 20; ++y)
            if (image.pixelColor(9, y) == kIcon)
                return y;
        return -1;
    };
    // The left cap of 4 plus the icon offset of 3 puts the 6-pixel icon in columns 7 to 12. Its
    // top is 7 - 2 = 5, so row 8 crosses it.
    EXPECT_EQ(columnsOf(b->offscreen(), 8, kIcon), std::pair(7, 12));
    EXPECT_EQ(iconTop(), (20 - 6) / 2 - 2);
    press(b, { 40, 10 });
    EXPECT_EQ(iconTop(), (20 - 6) / 2 - 2 + 1);
}

TEST(ChangeButton, CaptionIsCentredOrStartsAtCaptionXInTheStatesFont)
{
    QWidget window;
    auto* b = new ChangeButton(&window);
    // With white pieces, each pixel that is not white belongs to the caption, which is what
    // inked() measures.
    givePieces(*b, Qt::white, Qt::white, Qt::white);
    b->SetCaption(QStringLiteral("Cancel"));
    b->SetNormalFont({ b->font(), QColor(200, 0, 0) });
    b->resize(100, 24);
    window.show();
    const auto inked = [&] {
        const QImage image = b->offscreen();
        int first = image.width(), last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    first = std::min(first, x), last = std::max(last, x);
        return std::pair(first, last);
    };
    const auto [first, last] = inked();
    // Compares the left margin with the right one, 99 being the last column; a few pixels of
    // tolerance cover glyph bearings and rounding.
    EXPECT_LE(std::abs(first - (99 - last)), 3);
    b->SetCaptionX(5);
    EXPECT_NEAR(inked().first, 5, 1);
    b->SetCaptionX(-2);
    EXPECT_LE(inked().first, 0) << "only -1 centres";
    b->MouseDownFont().color = QColor(0, 0, 200);
    press(b, { 40, 10 });
    const QImage down = b->offscreen();
    bool blue = false;
    // Edge pixels blended with the white ground keep a high red value, so the limit on red accepts
    // only strongly blue ones.
    for (int x = 0; x < 100 && !blue; ++x)
        for (int y = 0; y < 24 && !blue; ++y)
            blue = down.pixelColor(x, y).blue() > 150 && down.pixelColor(x, y).red() < 100;
    EXPECT_TRUE(blue) << "a font changed in place shows at the next repaint";
}
