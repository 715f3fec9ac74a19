/*
 * Checks a check box whose look comes from three 13 x 13 pictures: how clicks toggle it, when it
 * reports, and what it paints. makeBox gives each picture its own colour, so one pixel inside the
 * box reveals which picture was chosen. The tests drive the control with mouse events, compare
 * Checked() with the reports collected from OnChecked, and read the rest from offscreen().
 */
#include "ControlTestSupport.h"

#include "controls/MyCheckBox.h"

using namespace ControlTest;

namespace {

const QColor kUnchecked(255, 0, 0), kMouseOn(0, 255, 0), kChecked(0, 0, 255);
using CheckBox = Probe<TMyCheckBox>;

// The window passed in is the parent and deletes the box, so callers keep a plain pointer. A
// height of 22 puts the box at (22 - 13) / 2 = 4, rows 4 to 16.
CheckBox* makeBox(QWidget* window)
{
    auto* box = new CheckBox(window);
    box->SetCheckBoxPicture(solid(13, 13, kUnchecked));
    box->SetCheckBoxMouseOn(solid(13, 13, kMouseOn));
    box->SetCheckedBoxPicture(solid(13, 13, kChecked));
    box->resize(120, 22);
    return box;
}

} // namespace

TEST(MyCheckBox, AClickTogglesAndReportsOnceButSetCheckedIsSilent)
{
    QWidget window;
    CheckBox* box = makeBox(&window);
    window.show();
    QList<bool> reports;
    QObject::connect(box, &TMyCheckBox::OnChecked, [&](bool value) { reports.append(value); });
    enter(box);
    click(box, { 5, 5 });
    EXPECT_TRUE(box->Checked());
    click(box, { 5, 5 });
    EXPECT_EQ(reports, QList<bool>({ true, false }));

    // The first call changes nothing and the second changes the state; neither may add to the two
    // reports already collected.
    box->SetChecked(false);
    box->SetChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(reports.size(), 2);

    press(box, { 5, 5 });
    move(box, { 300, 5 }, Qt::LeftButton);
    release(box, { 300, 5 });
    EXPECT_TRUE(box->Checked()) << "a release after the pointer left does nothing";
}

TEST(MyCheckBox, PicturesFollowTheStateAndTheMouse)
{
    QWidget window;
    CheckBox* box = makeBox(&window);
    window.show();
    const auto shown = [&] { return box->offscreen().pixelColor(5, 10); };
    EXPECT_EQ(shown(), kUnchecked);
    // x 50 lies beyond the 13-pixel box, so hovering counts over the whole control and not just
    // over the picture.
    move(box, { 50, 10 });
    EXPECT_EQ(shown(), kMouseOn);
    // The pointer is still over the control here, so the checked picture takes precedence over the
    // mouse-over one.
    box->SetChecked(true);
    EXPECT_EQ(shown(), kChecked);
    leave(box);
    EXPECT_EQ(shown(), kChecked);
    EXPECT_EQ(columnsOf(box->offscreen(), 4, kChecked), std::pair(0, 12));
    EXPECT_NE(box->offscreen().pixelColor(5, 3), kChecked) << "a 13-pixel box in 22 starts at y 4";
    EXPECT_EQ(box->offscreen().pixelColor(5, 16), kChecked);
    EXPECT_NE(box->offscreen().pixelColor(5, 17), kChecked);
}

TEST(MyCheckBox, OwnDisablingGreysTheCaptionAndBlocksClicks)
{
    QWidget window;
    CheckBox* box = makeBox(&window);
    box->SetCaption(QStringLiteral("Deinterlace"));
    window.show();
    int reports = 0;
    QObject::connect(box, &TMyCheckBox::OnChecked, [&] { ++reports; });
    box->SetEnalbed(false);
    enter(box);
    click(box, { 5, 5 });
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(reports, 0);
    const QImage image = box->offscreen();
    EXPECT_EQ(image.pixelColor(5, 10), kMouseOn) << "the mouse-over picture still shows";
    bool grey = false, black = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 18; x < image.width(); ++x) {
            grey |= image.pixelColor(x, y) == QColor(0x80, 0x80, 0x80);
            black |= image.pixelColor(x, y) == QColor(Qt::black);
        }
    EXPECT_TRUE(grey);
    EXPECT_FALSE(black);
}

TEST(MyCheckBox, WithoutPicturesTheCaptionStartsAtFive)
{
    QWidget window;
    auto* box = new CheckBox(&window);
    box->SetCaption(QStringLiteral("III"));
    box->resize(100, 22);
    window.show();
    const QImage image = box->offscreen();
    int first = -1;
    // Column by column, the first pixel that differs from the corner marks the caption's left
    // edge; the corner must therefore stay background. Setting first also ends the outer loop.
    for (int x = 0; x < image.width() && first < 0; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != image.pixelColor(0, 0)) {
                first = x;
                break;
            }
    EXPECT_NEAR(first, 5, 1);
}
