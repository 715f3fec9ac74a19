/*
 * Tests a time bar with a begin handle, an end handle and a current-time marker, using simulated
 * drags and the columns each colour occupies in the rendered image. Times map to x by trunc(t *
 * 319 / total + 9), and a drag maps back with truncation as well. The begin handle ends at its
 * time's x, the end handle starts there, and the marker is centred on it. Dragging moves the
 * picture first; the stored time follows through the change signals, so listeners matter to the
 * outcome.
 */
#include "ControlTestSupport.h"

#include "controls/MyTimerBar.h"

using namespace ControlTest;

namespace {

const QColor kSlot(200, 200, 200), kRange(0, 0, 255), kBegin(0, 160, 0), kEnd(160, 0, 160), kMarker(255, 0, 0);
using TimerBar = Probe<TMyTimerBar>;

// A bar 337 x 30 with a 9-wide begin handle and an 11-wide marker: m = 9, R = 328.
TimerBar* makeBar(QWidget* window)
{
    auto* bar = new TimerBar(window);
    // The begin handle's 9 pixels are reserved on the left and 9 more on the right, which leaves
    // 337 - 18 = 319 pixels of track from x 9 to 328.
    bar->resize(337, 30);
    bar->SetSlotLeftPic(solid(2, 6, kSlot));
    bar->SetSlotMiddlePic(solid(1, 6, kSlot));
    bar->SetSlotRightPic(solid(2, 6, kSlot));
    bar->SetTimerLeftPic(solid(2, 6, kRange));
    bar->SetTimerMiddlePic(solid(1, 6, kRange));
    bar->SetTimerRightPic(solid(2, 6, kRange));
    bar->SetBeginPic(solid(9, 10, kBegin));
    bar->SetEndPic(solid(9, 10, kEnd));
    bar->SetCurPic(solid(11, 14, kMarker));
    return bar;
}

// The rows are chosen so that each crosses one kind of part. The 10-high handles occupy rows 20 to
// 29, the 6-high track includes row 3, and row 10 is below the track but above the handles, where
// only the marker is found.
constexpr int kHandleRow = 25;
constexpr int kTrackRow = 3;
constexpr int kMarkerRow = 10;

} // namespace

TEST(MyTimerBar, LaysOutTrackHandlesAndMarkerByTime)
{
    QWidget window;
    TimerBar* bar = makeBar(&window);
    window.show();
    bar->ShowTimerCtrlPoint(true);
    bar->SetCurTime(50);
    const QImage image = bar->offscreen();
    EXPECT_EQ(columnsOf(image, kHandleRow, kBegin), std::pair(0, 8));
    EXPECT_EQ(columnsOf(image, kHandleRow, kEnd), std::pair(328, 336));
    // x(50) = trunc(159.5 + 9) = 168, and the 11-wide marker reaches 5 columns to either side.
    EXPECT_EQ(columnsOf(image, kMarkerRow, kMarker), std::pair(163, 173));
    EXPECT_EQ(columnsOf(image, 20, kBegin), std::pair(0, 8)) << "handles stand on the bottom edge";
    EXPECT_EQ(columnsOf(image, 19, kBegin), std::pair(-1, -1));
    const auto range = columnsOf(image, kTrackRow, kRange);
    EXPECT_EQ(range.first, 9);
    EXPECT_EQ(range.second, 327);

    bar->SetBeginTime(20);
    bar->SetEndTime(60);
    const QImage moved = bar->offscreen();
    // The begin handle is 9 wide and ends just before x 72, hence columns 63 to 71.
    EXPECT_EQ(columnsOf(moved, kHandleRow, kBegin), std::pair(63, 71)) << "x(20) = trunc(20 * 319 / 100 + 9) = 72";
    EXPECT_EQ(columnsOf(moved, kHandleRow, kEnd), std::pair(200, 208)) << "x(60) = 200";
}

TEST(MyTimerBar, TotalTimeCarriesAnEndThatReachedIt)
{
    struct Case {
        uint32_t end, expected;
    };
    // The total starts at 100. An end equal to it means "up to the end" and grows along to 200,
    // while an end of 80 is a chosen time and stays.
    for (const Case c : { Case { 100, 200 }, Case { 80, 80 } }) {
        TMyTimerBar bar;
        bar.SetEndTime(c.end);
        bar.SetTotalTime(200);
        EXPECT_EQ(bar.EndTime(), c.expected);
    }
}

TEST(MyTimerBar, HidingTheHandlesResetsTheRangeAndKeepsTheMarker)
{
    QWidget window;
    TimerBar* bar = makeBar(&window);
    window.show();
    bar->ShowTimerCtrlPoint(true);
    bar->SetBeginTime(30);
    bar->SetEndTime(70);
    // Hiding the handles also drops the chosen range: 30 to 70 becomes the full 0 to 100, and the
    // drawn range reaches the track's end again.
    bar->ShowTimerCtrlPoint(false);
    EXPECT_EQ(bar->BeginTime(), 0u);
    EXPECT_EQ(bar->EndTime(), 100u);
    const QImage image = bar->offscreen();
    EXPECT_EQ(columnsOf(image, kHandleRow, kBegin), std::pair(-1, -1));
    EXPECT_EQ(columnsOf(image, kHandleRow, kEnd), std::pair(-1, -1));
    EXPECT_EQ(columnsOf(image, kTrackRow, kRange).second, 327);
    EXPECT_EQ(columnsOf(image, kMarkerRow, kMarker), std::pair(4, 14));
}

TEST(MyTimerBar, DraggedHandlesStopAtEachOtherAndAtTheTrackEnds)
{
    QWidget window;
    TimerBar* bar = makeBar(&window);
    window.show();
    bar->ShowTimerCtrlPoint(true);
    bar->SetEndTime(60);
    QList<QString> reports;
    // The listener reads the time back from the bar, so the new value has to be in place by the
    // time the slot runs.
    QObject::connect(bar, &TMyTimerBar::OnBeginTimerChange,
        [&] { reports.append(QStringLiteral("begin %1").arg(bar->BeginTime())); });
    QObject::connect(
        bar, &TMyTimerBar::OnEndTimerChange, [&] { reports.append(QStringLiteral("end %1").arg(bar->EndTime())); });

    // The begin handle (0..9) is dragged right past the end handle, whose left edge is x(60) = 200.
    move(bar, { 4, kHandleRow });
    press(bar, { 4, kHandleRow });
    // The handle was grabbed 4 pixels from its left edge, so it moves to 100 and its right edge to
    // 109: trunc(100 * 100 / 319) = 31.
    move(bar, { 104, kHandleRow }, Qt::LeftButton);
    // The right edge stops at 200, which gives trunc(191 * 100 / 319) = 59, not 60. The release
    // then reports 59 once more.
    move(bar, { 304, kHandleRow }, Qt::LeftButton);
    release(bar, { 304, kHandleRow });
    EXPECT_EQ(columnsOf(bar->offscreen(), kHandleRow, kBegin), std::pair(191, 199));
    EXPECT_EQ(reports, QList<QString>({ "begin 31", "begin 59", "begin 59" }));

    // Back fully left: 0 is reported once, a further report at the left end fires nothing.
    reports.clear();
    // The handle is still at 191 to 199, where the drag left it. Placing it anew from time 59
    // would give 188 to 196, since truncation loses the exact pixel.
    move(bar, { 195, kHandleRow });
    press(bar, { 195, kHandleRow });
    move(bar, { -300, kHandleRow }, Qt::LeftButton);
    release(bar, { -300, kHandleRow });
    EXPECT_EQ(reports, QList<QString>({ "begin 0" }));

    // The end handle fully right reports the total once.
    reports.clear();
    move(bar, { 204, kHandleRow });
    press(bar, { 204, kHandleRow });
    // The left edge stops at 328, the x of the total, and the release adds no second report there.
    move(bar, { 600, kHandleRow }, Qt::LeftButton);
    release(bar, { 600, kHandleRow });
    EXPECT_EQ(reports, QList<QString>({ "end 100" }));
    EXPECT_EQ(columnsOf(bar->offscreen(), kHandleRow, kEnd), std::pair(328, 336));
}

TEST(MyTimerBar, ReportsNobodyListensToLeaveTheTimesAlone)
{
    QWidget window;
    TimerBar* bar = makeBar(&window);
    window.show();
    bar->ShowTimerCtrlPoint(true);
    move(bar, { 4, kHandleRow });
    press(bar, { 4, kHandleRow });
    // The handle follows the mouse to column 50, but with no slot connected to OnBeginTimerChange
    // the begin time remains 0. Picture and stored time may therefore differ after a drag.
    move(bar, { 54, kHandleRow }, Qt::LeftButton);
    release(bar, { 54, kHandleRow });
    EXPECT_EQ(columnsOf(bar->offscreen(), kHandleRow, kBegin), std::pair(50, 58));
    EXPECT_EQ(bar->BeginTime(), 0u);
}

TEST(MyTimerBar, TheMarkerDragsAlongTheTrackAndIgnoresSetCurTimeMeanwhile)
{
    QWidget window;
    TimerBar* bar = makeBar(&window);
    window.show();
    QList<uint32_t> reports;
    QObject::connect(bar, &TMyTimerBar::OnCurTimerChange, [&] { reports.append(bar->CurTime()); });
    move(bar, { 9, kMarkerRow });
    press(bar, { 9, kMarkerRow });
    move(bar, { 168, kMarkerRow }, Qt::LeftButton);
    // Time 10 would centre the marker on x 40. While the user holds the marker the call must not
    // pull it away, so it stays around 168.
    bar->SetCurTime(10);
    EXPECT_EQ(columnsOf(bar->offscreen(), kMarkerRow, kMarker), std::pair(163, 173));
    // Past the right end the time is held at 100. The move reports it, and so does the release,
    // hence two entries.
    move(bar, { 900, kMarkerRow }, Qt::LeftButton);
    release(bar, { 900, kMarkerRow });
    EXPECT_EQ(reports, QList<uint32_t>({ 49, 100, 100 })) << "trunc(100 * 159 / 319), then the right end";
    EXPECT_EQ(columnsOf(bar->offscreen(), kMarkerRow, kMarker), std::pair(322, 332)) << "its centre stops at R";

    reports.clear();
    move(bar, { 328, kMarkerRow });
    press(bar, { 328, kMarkerRow });
    release(bar, { 328, kMarkerRow });
    EXPECT_EQ(reports, QList<uint32_t>({ 100 })) << "a click on the marker reports the current time";
}

TEST(MyTimerBar, WithoutItsPicturesOrTotalTheBarShowsOnlyTheBackground)
{
    QWidget window;
    auto* bare = new TimerBar(&window);
    bare->resize(200, 30);
    // One of the three track pieces is not enough to draw a track, and the marker does not appear
    // on its own either.
    bare->SetSlotLeftPic(solid(2, 6, kSlot));
    bare->SetCurPic(solid(11, 14, kMarker));
    window.show();
    const QImage image = bare->offscreen();
    EXPECT_EQ(columnsOf(image, kTrackRow, kSlot), std::pair(-1, -1));
    EXPECT_EQ(columnsOf(image, kMarkerRow, kMarker), std::pair(-1, -1));

    TimerBar* bar = makeBar(&window);
    // The end equalled the old total of 100, so it follows down to 0. A total of 0 cannot scale
    // the current time of 40, and the marker is drawn as for time 0, centred on x 9.
    bar->SetTotalTime(0);
    bar->SetCurTime(40);
    EXPECT_EQ(bar->EndTime(), 0u);
    EXPECT_EQ(columnsOf(bar->offscreen(), kMarkerRow, kMarker), std::pair(4, 14)) << "everything at the start";
}

TEST(MyTimerBar, SetCurTimeDuringAHandleDragStoresTheTimeButLeavesTheMarker)
{
    QWidget window;
    TimerBar* bar = makeBar(&window);
    window.show();
    bar->ShowTimerCtrlPoint(true);
    move(bar, { 4, kHandleRow });
    press(bar, { 4, kHandleRow });
    move(bar, { 54, kHandleRow }, Qt::LeftButton);
    // Unlike during a marker drag, only the picture is held back here: the time becomes 50 at
    // once.
    bar->SetCurTime(50);
    EXPECT_EQ(bar->CurTime(), 50u);
    EXPECT_EQ(columnsOf(bar->offscreen(), kMarkerRow, kMarker), std::pair(4, 14));
    release(bar, { 54, kHandleRow });
    // The same value is set again after the release. It must not be skipped as unchanged, because
    // the marker has yet to move to it.
    bar->SetCurTime(50);
    EXPECT_EQ(columnsOf(bar->offscreen(), kMarkerRow, kMarker), std::pair(163, 173));
}
