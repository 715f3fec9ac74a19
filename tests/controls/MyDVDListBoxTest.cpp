/*
 * Checks a list of picture rows with its own scroll bar: scrolling by wheel, drag and index, the
 * choice of row pictures, check and option boxes, and the signals. DvdListFixture builds a list in
 * which ten rows need 500 pixels and 200 are visible, so rows can scroll by 300 while the 40-pixel
 * block travels 160. Most expected numbers follow from that ratio. Rows carry fake pointers
 * starting at 100, which the tests compare to see which row a signal means. Check flags stay in
 * the caller's array, and the list writes to them through pointers.
 */
#include "ControlTestSupport.h"

#include "controls/MyDVDListBox.h"

#include <array>

using namespace ControlTest;

namespace {

const QColor kRowNormal(200, 200, 200), kRowOn(255, 255, 0), kSelected(0, 0, 255), kRowChecked(0, 255, 0);
const QColor kCheck(10, 10, 10), kTick(250, 0, 250), kShot(0, 128, 128), kOwnShot(128, 0, 0);
using List = Probe<TMyDVDListBox>;

// A 300 x 200 list of 50-pixel rows with a 12-pixel bar and an 8 x 40 block at x 290.
struct DvdListFixture {
    // With flags, the array needs at least as many elements as there are rows and must outlive the
    // fixture, so the tests declare it first. Without flags each row gets a null pointer.
    explicit DvdListFixture(int rows, bool* flags = nullptr)
    {
        window.resize(400, 300);
        window.show();
        list = new List(&window);
        list->SetpicTitleNormal(solid(300, 50, kRowNormal));
        list->SetpicTitleMouseOn(solid(300, 50, kRowOn));
        list->SetpicTitleSelected(solid(300, 50, kSelected));
        list->SetpicTitleChecked(solid(300, 50, kRowChecked));
        list->SetBar(solid(12, 200, QColor(90, 90, 90)));
        list->SetBlock(solid(8, 40, QColor(30, 30, 30)));
        // The window is already visible, and Qt does not show a child added to a visible parent
        // until it is asked to.
        list->show();
        for (int i = 0; i < rows; ++i)
            list->AddItem(reinterpret_cast<void*>(quintptr(100 + i)), flags ? &flags[i] : nullptr);
        // Lays out the rows once all of them are in.
        list->ResetCoordinates(false, 0);
    }

    QWidget window;
    List* list = nullptr;
};

int blockTop(const TMyDVDListBox& list)
{
    return list.ScrollBlockRect().top();
}

} // namespace

TEST(MyDVDListBox, WheelScrollsBlockAndRowsByWholeNotches)
{
    DvdListFixture f(10);
    EXPECT_EQ(f.list->size(), QSize(300, 200)) << "the row picture gives the width, the bar the height";
    EXPECT_EQ(f.list->ScrollBlockRect(), QRect(290, 0, 8, 40));
    struct Step {
        int delta, blockTop, offset;
    };
    // The steps build on each other. A notch is one row of 50, worth 50 * 160 / 300 = 26 whole
    // block pixels, and two notches are 53. The rows follow the block: 53 * 300 / 160 = 99. The
    // notch back gives 53 - 26 = 27 and offset 50. A delta of 60 is half a notch and moves
    // nothing; the large deltas stop at the ends.
    const Step steps[] = { { -240, 53, 99 }, { 120, 27, 50 }, { 60, 27, 50 }, { 2400, 0, 0 }, { -4800, 160, 300 } };
    for (const Step& s : steps) {
        wheel(f.list, { 100, 100 }, s.delta);
        EXPECT_EQ(blockTop(*f.list), s.blockTop) << s.delta;
        EXPECT_EQ(f.list->ScrollOffset(), s.offset) << s.delta;
        EXPECT_EQ(f.list->Item(0).ItemRect.top(), -s.offset) << s.delta;
    }
}

TEST(MyDVDListBox, ScrollToTitleShowsTheRowFirstOrTheLastRowsFlush)
{
    DvdListFixture f(10);
    struct Case {
        unsigned index;
        int blockTop, offset;
    };
    // Row 8 would need offset 400 and is held at 300. Row 3 gets 3 * 50 = 150 with the block at
    // 48, which is 3 * 160 / 10, whereas the ratio used for wheel and drag would give 80. Index 10
    // is one past the last row and leaves the list at the top.
    for (const Case& c : { Case { 8, 160, 300 }, Case { 3, 48, 150 }, Case { 0, 0, 0 }, Case { 10, 0, 0 } }) {
        f.list->ScrollToTitle(c.index);
        EXPECT_EQ(blockTop(*f.list), c.blockTop) << c.index;
        EXPECT_EQ(f.list->ScrollOffset(), c.offset) << c.index;
    }
    f.list->ScrollToTitle(9);
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1 to get the
    // edge.
    EXPECT_EQ(f.list->Item(9).ItemRect.bottom() + 1, 200) << "the last row ends flush with the bottom";
}

TEST(MyDVDListBox, DraggingInTheBarColumnMovesBlockAndHoldsAtTheEnds)
{
    DvdListFixture f(10);
    // x 289 is inside the bar, which starts at 288, but left of the block at 290; the drag starts
    // all the same.
    press(f.list, { 289, 10 });
    struct Step {
        int y, blockTop, offset;
    };
    // From y 10 to 50 the block moves 40, and the rows 40 * 300 / 160 = 75. The move to 400 is
    // held at 160 and leaves 50 as the reference, so going to 10 moves the block back by 40 to
    // 120.
    for (const Step& s : { Step { 50, 40, 75 }, Step { 400, 160, 300 }, Step { 10, 120, 225 } }) {
        move(f.list, { 289, s.y }, Qt::LeftButton);
        EXPECT_EQ(blockTop(*f.list), s.blockTop) << s.y;
        EXPECT_EQ(f.list->ScrollOffset(), s.offset) << s.y;
    }
    release(f.list, { 289, 10 });
    move(f.list, { 289, 100 });
    EXPECT_EQ(blockTop(*f.list), 120) << "the drag ended with the release";
}

TEST(MyDVDListBox, TooFewRowsNeitherWheelNorDrag)
{
    struct Case {
        int rows;
        int blockAfterDrag;
    };
    // Three rows are fewer than H / IH; four fill the list exactly: the block moves, the rows stay.
    for (const Case& c : { Case { 3, 0 }, Case { 4, 30 } }) {
        DvdListFixture f(c.rows);
        wheel(f.list, { 100, 100 }, -240);
        EXPECT_EQ(blockTop(*f.list), 0) << c.rows;
        press(f.list, { 294, 10 });
        move(f.list, { 294, 40 }, Qt::LeftButton);
        EXPECT_EQ(blockTop(*f.list), c.blockAfterDrag) << c.rows;
        EXPECT_EQ(f.list->ScrollOffset(), 0) << c.rows;
        EXPECT_EQ(f.list->Item(0).ItemRect.top(), 0) << c.rows;
        // The row picture is as wide as the list, so it shows in the bar's place when no bar is
        // painted. y 100 is in the third row, which both cases have.
        EXPECT_EQ(f.list->offscreen().pixelColor(294, 100), kRowNormal) << "no bar while rows fit";
    }
}

TEST(MyDVDListBox, RowPicturePriorityIsSelectedThenCheckedThenHover)
{
    std::array<bool, 10> flags {};
    // Row 0 will be selected as well as checked, and row 1 hovered as well as checked, so each
    // pair of competing pictures meets in one row.
    flags[0] = flags[1] = true;
    DvdListFixture f(10, flags.data());
    move(f.list, { 100, 25 });
    press(f.list, { 100, 25 });
    release(f.list, { 100, 25 });
    move(f.list, { 100, 75 });
    QImage image = f.list->offscreen();
    EXPECT_EQ(image.pixelColor(100, 25), kSelected) << "selected wins over checked";
    EXPECT_EQ(image.pixelColor(100, 75), kRowChecked) << "checked wins over hover";
    EXPECT_EQ(image.pixelColor(100, 125), kRowNormal);
    move(f.list, { 100, 125 });
    image = f.list->offscreen();
    EXPECT_EQ(image.pixelColor(100, 125), kRowOn);
    EXPECT_EQ(image.pixelColor(100, 75), kRowChecked);
    f.list->SetpicTitleSelected(QImage());
    // Row 0 is still checked, so the fallback goes straight to the normal picture and not on to
    // the checked one.
    EXPECT_EQ(f.list->offscreen().pixelColor(100, 25), kRowNormal) << "a missing selected picture shows the normal one";
    move(f.list, { 294, 125 });
    EXPECT_EQ(f.list->offscreen().pixelColor(100, 125), kRowNormal) << "the bar column hovers no row";
    leave(f.list);
    EXPECT_FALSE(f.list->Item(2).MouseOn);
}

TEST(MyDVDListBox, ScreenshotsCheckAndOptionBoxesSitAtTheirOffsets)
{
    std::array<bool, 10> flags {};
    DvdListFixture f(10, flags.data());
    f.list->SetpicCheck(solid(16, 16, kCheck));
    f.list->SetpicChecked(solid(16, 16, kTick));
    f.list->SetpicOptionNormal(solid(20, 20, QColor(1, 2, 3)));
    f.list->SetpicOptionOn(solid(20, 20, QColor(4, 5, 6)));
    f.list->SetpicDefaultScreenShot(solid(60, 40, kShot));
    f.list->SetCheckOffsetX(10);
    f.list->SetCheckOffsetY(17);
    f.list->SetScreenShotOffsetX(40);
    f.list->SetScreenShotOffsetY(5);
    f.list->SetOptionOffsetX(250);
    f.list->SetOptionOffsetY(15);
    f.list->SetScreenShot(1, solid(60, 40, kOwnShot));
    // There is no row 10, and the call must leave the others as they are.
    f.list->SetScreenShot(10, solid(60, 40, kOwnShot));
    // Comes after the offsets are set, so the rectangles read below belong to a layout that
    // includes them. Row 1 starts at 50, which puts its check box at 50 + 17 = 67 and its option
    // box at 50 + 15 = 65.
    f.list->ScrollToTitle(0);
    EXPECT_EQ(f.list->Item(1).CheckRect, QRect(10, 67, 16, 16));
    EXPECT_EQ(f.list->Item(1).OptionRect, QRect(250, 65, 20, 20));
    const QImage image = f.list->offscreen();
    EXPECT_EQ(image.pixelColor(70, 25), kShot);
    EXPECT_EQ(image.pixelColor(70, 75), kOwnShot);
    EXPECT_EQ(image.pixelColor(15, 75), kCheck);

    QList<std::pair<void*, bool>> checks;
    QObject::connect(f.list, &TMyDVDListBox::OnChecked, [&](void* data, bool value) {
        checks.append({ data, value });
    });
    move(f.list, { 15, 75 });
    click(f.list, { 15, 75 });
    EXPECT_TRUE(flags[1]);
    EXPECT_EQ(f.list->offscreen().pixelColor(15, 75), kTick);
    click(f.list, { 15, 75 });
    EXPECT_FALSE(flags[1]);
    EXPECT_EQ(checks,
        (QList<std::pair<void*, bool>> {
            { reinterpret_cast<void*>(101), true }, { reinterpret_cast<void*>(101), false } }));
    move(f.list, { 255, 70 });
    EXPECT_EQ(f.list->offscreen().pixelColor(255, 70), QColor(4, 5, 6));
}

TEST(MyDVDListBox, PressSelectsAndReportsClickDoubleClickAndOwnerDraw)
{
    DvdListFixture f(10);
    QList<void*> clicks, doubles;
    QObject::connect(f.list, &TMyDVDListBox::OnClickItem, [&](void* data) { clicks.append(data); });
    QObject::connect(f.list, &TMyDVDListBox::OnDblClickItem, [&](void* data) { doubles.append(data); });
    move(f.list, { 100, 125 });
    click(f.list, { 100, 125 });
    doubleClick(f.list, { 100, 125 });
    // A click followed by a double click gives one report of each kind; the double click does not
    // count as a second click.
    EXPECT_EQ(clicks, QList<void*> { reinterpret_cast<void*>(102) });
    EXPECT_EQ(doubles, QList<void*> { reinterpret_cast<void*>(102) });

    QList<std::pair<void*, QColor>> drawn;
    QObject::connect(f.list, &TMyDVDListBox::OwnerDraw, [&](QPainter& canvas, const QRect&, void* data) {
        drawn.append({ data, canvas.pen().color() });
    });
    f.list->offscreen();
    // Row 4 starts at y 200, just past the last visible line, and still gets its call. The
    // assertion also stops the test before drawn is indexed beyond its end.
    ASSERT_EQ(drawn.size(), 5) << "rows 0 to 4 reach into the list";
    EXPECT_EQ(drawn[2], std::pair(reinterpret_cast<void*>(102), QColor(Qt::white)));
    EXPECT_EQ(drawn[1], std::pair(reinterpret_cast<void*>(101), QColor(Qt::black)));

    move(f.list, { 100, 300 });
    press(f.list, { 100, 199 });
    EXPECT_FALSE(f.list->Item(2).Selected) << "a press beside every row clears the selection";
}

TEST(MyDVDListBox, RemoveItemTakesTheRowOutAndLaysOut)
{
    std::array<bool, 10> flags {};
    DvdListFixture f(10, flags.data());
    move(f.list, { 100, 75 });
    click(f.list, { 100, 75 });
    f.list->RemoveItem(1);
    // An index without a row is ignored, so the count drops by one and not by two.
    f.list->RemoveItem(42);
    ASSERT_EQ(f.list->Count(), 9);
    EXPECT_EQ(f.list->Item(1).UserData, reinterpret_cast<void*>(102));
    EXPECT_EQ(f.list->Item(1).ItemRect.top(), 50);
    // The removed row was the selected one, and its selection must not pass to the row that takes
    // its index.
    for (int i = 0; i < f.list->Count(); ++i)
        EXPECT_FALSE(f.list->Item(i).Selected);
    f.list->ClearItem();
    EXPECT_EQ(f.list->Count(), 0);
}

TEST(MyDVDListBox, GuardedCasesDrawTheEmptyStateAndNeverDivideByZero)
{
    struct Case {
        const char* name;
        int rows;
        int blockHeight;
        int itemHeight;
    };
    // The cases bring the two divisors to zero: the scroll range, rows * height - 200, and the
    // block's travel, 200 - block height.
    const Case cases[] = {
        { "empty list", 0, 40, 50 },
        { "block as tall as the list", 10, 200, 50 },
        { "rows exactly fill the list", 4, 40, 50 },
        { "item height 0", 3, 40, 0 },
    };
    for (const Case& c : cases) {
        DvdListFixture f(c.rows);
        f.list->SetBlock(solid(8, c.blockHeight, QColor(30, 30, 30)));
        f.list->SetItemHeight(c.itemHeight);
        f.list->ScrollToTitle(0);
        wheel(f.list, { 100, 100 }, -360);
        press(f.list, { 294, 10 });
        move(f.list, { 294, 150 }, Qt::LeftButton);
        release(f.list, { 294, 150 });
        // Without the max, an empty list would turn -1 into a huge unsigned index.
        f.list->ScrollToTitle(unsigned(std::max(0, c.rows - 1)));
        EXPECT_GE(f.list->ScrollOffset(), 0) << c.name;
        // Reads the height back from the list instead of using the value passed in, so the bound
        // fits whatever the list made of 0.
        EXPECT_LE(f.list->ScrollOffset(), std::max(0, c.rows * f.list->ItemHeight() - 200)) << c.name;
        if (c.rows == 0 || c.blockHeight == 200) {
            EXPECT_EQ(f.list->ScrollOffset(), 0) << c.name;
        }
        // No result is compared; the paint just has to get through each of these layouts.
        f.list->offscreen();
    }
    DvdListFixture empty(0);
    EXPECT_EQ(empty.list->offscreen().pixelColor(294, 100), empty.window.palette().color(QPalette::Window));
}

TEST(MyDVDListBox, NullCheckFlagPaintsUncheckedAndNeverToggles)
{
    DvdListFixture f(2);
    f.list->SetpicCheck(solid(16, 16, kCheck));
    f.list->SetpicChecked(solid(16, 16, kTick));
    f.list->ScrollToTitle(0);
    int checked = 0;
    QObject::connect(f.list, &TMyDVDListBox::OnChecked, [&] { ++checked; });
    move(f.list, { 5, 5 });
    // With no flag there is nothing to store the state in, so the click on the box gives neither a
    // tick nor a report.
    click(f.list, { 5, 5 });
    EXPECT_EQ(f.list->offscreen().pixelColor(5, 5), kCheck);
    EXPECT_EQ(checked, 0);
}
