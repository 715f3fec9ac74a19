/*
 * Tests a seek bar by sending it mouse events and measuring coloured columns in its rendered
 * image. Each picture has its own plain colour, so the first and last column of a colour give the
 * extent of the track, fill, knob or buffer. The pixel checks all rest on one scale, width divided
 * by maximum, which turns positions into x coordinates and presses back into positions. User input
 * is reported through OnVolumeChange, while SetPosition stays silent.
 */
#include "ControlTestSupport.h"

#include "controls/MyMusicProgressBar.h"

using namespace ControlTest;

namespace {

const QColor kMusicTrack(200, 200, 200), kFill(0, 0, 255), kKnob(255, 0, 0), kBuffer(0, 200, 0);
using SeekBar = Probe<TMyMusicProgressBar>;

SeekBar* makeSeekBar(QWidget* window, int width, int max)
{
    // The caps are 3 wide and the middle pieces 1, so a middle has to stretch to cover a longer
    // stretch of bar. The knob is 16 high, more than the 10 asked for here, and that decides the
    // final height.
    auto* bar = new SeekBar(window);
    bar->resize(width, 10);
    bar->SetBlockLeft(solid(3, 6, kMusicTrack));
    bar->SetBlockMid(solid(1, 6, kMusicTrack));
    bar->SetBlockRight(solid(3, 6, kMusicTrack));
    bar->SetBarLeft(solid(3, 6, kFill));
    bar->SetBarMid(solid(1, 6, kFill));
    bar->SetBarRight(solid(3, 6, kFill));
    bar->SetCirclePicture(solid(16, 16, kKnob));
    bar->SetMax(max);
    bar->offscreen();
    return bar;
}

} // namespace

TEST(MyMusicProgressBar, APressOnTheTrackJumpsThereAndDragsReportEachChange)
{
    QWidget window;
    SeekBar* bar = makeSeekBar(&window, 400, 100);
    EXPECT_EQ(bar->height(), 16) << "the knob gives the bar its height";
    window.show();
    bar->offscreen();
    QList<int> reports;
    QObject::connect(bar, &TMyMusicProgressBar::OnVolumeChange,
        [&](QWidget* sender) { reports.append(static_cast<TMyMusicProgressBar*>(sender)->Position()); });

    // The scale is 400 / 100 = 4 pixels per step, so x 200 means 50. The knob is then centred
    // there, over columns 192 to 207, which makes the next press at 200 land on it.
    press(bar, { 200, 8 });
    release(bar, { 200, 8 });
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_EQ(reports, QList<int>({ 50 }));

    bar->offscreen();
    press(bar, { 200, 8 });
    EXPECT_EQ(reports.size(), 1) << "a press on the knob only starts dragging";
    move(bar, { 203, 8 }, Qt::LeftButton);
    EXPECT_EQ(reports.size(), 1) << "trunc(203 / 4) is still 50";
    move(bar, { 204, 8 }, Qt::LeftButton);
    EXPECT_EQ(reports, QList<int>({ 50, 51 }));
    move(bar, { 500, 8 }, Qt::LeftButton);
    move(bar, { 520, 8 }, Qt::LeftButton);
    EXPECT_EQ(reports, QList<int>({ 50, 51, 100, 100 })) << "beyond the end every move reports again";
    release(bar, { 520, 8 });
    // The release ended the drag, so this move without a button must not take the position to 25.
    move(bar, { 100, 8 });
    EXPECT_EQ(bar->Position(), 100);

    bar->SetPosition(10);
    EXPECT_EQ(reports.size(), 4) << "code changes are silent";
}

TEST(MyMusicProgressBar, KnobFillAndBufferFollowTheScale)
{
    QWidget window;
    SeekBar* bar = makeSeekBar(&window, 141, 20);
    window.show();
    bar->SetBuffer(solid(1, 16, kBuffer));
    bar->SetPosition(10);
    bar->SetPosition2(14);
    QImage image = bar->offscreen();
    EXPECT_EQ(columnsOf(image, 8, kFill), std::pair(0, 61)) << "fill to trunc(10 * 7.05) = 70 under the knob at 62";
    EXPECT_EQ(columnsOf(image, 8, kKnob), std::pair(62, 77));
    // Row 1 is above the 6-high fill, so only the buffer and the knob reach it. The knob
    // interrupts the buffer at 62 to 77, but the first and last columns still give the buffer's
    // extent.
    EXPECT_EQ(columnsOf(image, 1, kBuffer), std::pair(0, 97)) << "buffer to trunc(14 * 7.05) = 98, full height";

    bar->SetPosition2(3);
    EXPECT_EQ(bar->Position2(), 10) << "never below Position";

    // Centred on x 0 the knob would start at -8, so it is held inside the bar: it starts at 0 here
    // and ends at the last column, 140, for the maximum.
    bar->SetPosition(0);
    EXPECT_EQ(columnsOf(bar->offscreen(), 8, kKnob).first, 0);
    bar->SetPosition(20);
    EXPECT_EQ(columnsOf(bar->offscreen(), 8, kKnob).second, 140);

    bar->offscreen();
    press(bar, { 71, 8 });
    EXPECT_EQ(bar->Position(), 10) << "71 / 7.05";
}

TEST(MyMusicProgressBar, AShortFillIsNotDrawnAndMissingTrackPiecesShowTheDefaultRectangle)
{
    QWidget window;
    SeekBar* bar = makeSeekBar(&window, 400, 100);
    window.show();
    bar->SetPosition(1);
    // Position 1 gives a fill of 4 pixels, while the two 3-wide caps need 6.
    EXPECT_EQ(columnsOf(bar->offscreen(), 8, kFill), std::pair(-1, -1)) << "4 pixels do not hold the caps";

    auto* bare = new SeekBar(&window);
    bare->resize(50, 10);
    const QImage image = bare->offscreen();
    EXPECT_EQ(at(image, 0, 0), QColor(Qt::black));
    EXPECT_EQ(at(image, 25, 5), QColor(Qt::white));
}

TEST(MyMusicProgressBar, AZeroRangeShowsTheEmptyBarAndIgnoresPresses)
{
    QWidget window;
    SeekBar* bar = makeSeekBar(&window, 400, 100);
    bar->SetPosition(40);
    // A zero maximum leaves no scale to divide by. The stored position stays 40, yet the bar is
    // drawn as if at 0.
    bar->SetMax(0);
    window.show();
    const QImage image = bar->offscreen();
    EXPECT_EQ(columnsOf(image, 8, kKnob).first, 0);
    EXPECT_EQ(columnsOf(image, 8, kFill), std::pair(-1, -1));
    int reports = 0;
    QObject::connect(bar, &TMyMusicProgressBar::OnVolumeChange, [&] { ++reports; });
    press(bar, { 200, 8 });
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(bar->Position(), 40);
}
