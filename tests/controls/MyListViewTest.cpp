/*
 * Checks a grid view with a title row, resizable columns, two scroll bars and cells that handle
 * their own painting and mouse calls. Fixture fills it with Recorder cells, which write the calls
 * they get into the same log as the view's signals, so tests can compare the exact order between
 * cells and view. By default 20 rows of 19 pixels make 380 in a data area of 164, giving a scroll
 * range of 216, and columns of 440 in a width of 388 give a range of 52. The vertical block
 * travels 134 pixels and the horizontal one 348. Other tests use few rows, no pictures or
 * irregular rows.
 */
#include "ControlTestSupport.h"

#include "controls/MyListView.h"

using namespace ControlTest;

namespace {

const QColor kRow(250, 250, 250), kStripe(240, 240, 255), kViewRowOn(255, 255, 200), kRowSelected(200, 220, 255);
const QColor kVBlock(0, 0, 200), kHBlock(0, 150, 0);
using View = Probe<TMyListView>;

// A cell that reports every call the view makes to it.
class Recorder : public TMyCell {
public:
    // Keeps references to the log and the counter, so both must exist for as long as the view may
    // call the cell.
    Recorder(TMyListView* view, QStringList& log, QString name, int& draws)
        : TMyCell(view)
        , m_log(log)
        , m_name(std::move(name))
        , m_draws(draws)
    {
    }

    // Painting is counted and not logged, so repaints do not disturb the order of the mouse calls.
    void Draw(QPainter&, const QRect&) override { ++m_draws; }
    void MouseMove(int, int) override { m_log.append("move " + m_name); }
    void MouseUp(int, int) override { m_log.append("up " + m_name); }
    void MouseLeave() override { m_log.append("leave " + m_name); }
    void DblClick() override { m_log.append("dbl " + m_name); }

private:
    QStringList& m_log;
    QString m_name;
    int& m_draws;
};

// A 400 x 200 grid with a 24-pixel title, 12-pixel bars, blocks of 8 x 30 and 40 x 8, columns of 160, 160
// and 120 and rows of 19 pixels whose cells record their calls as "row.column".
struct Fixture {
    explicit Fixture(int rows = 20, bool pictures = true)
    {
        window.resize(500, 300);
        window.show();
        view = new View(&window);
        view->setGeometry(0, 0, 400, 200);
        view->show();
        // The sizes of these pictures set the title height and the bar widths, so leaving them out
        // changes the layout and not just the colours.
        if (pictures) {
            view->SetTitleBG(solid(1, 24, QColor(230, 230, 230)));
            view->SetSplitLine(solid(2, 24, QColor(120, 120, 120)));
            view->SetVScrollBarTop(solid(12, 4, QColor(210, 210, 210)));
            view->SetVScrollBar(solid(12, 1, QColor(220, 220, 220)));
            view->SetVScrollBarBottom(solid(12, 4, QColor(210, 210, 210)));
            view->SetVScrollBlock(solid(8, 30, kVBlock));
            view->SetHScrollBarLeft(solid(4, 12, QColor(210, 210, 210)));
            view->SetHScrollBar(solid(1, 12, QColor(220, 220, 220)));
            view->SetHScrollBarRight(solid(4, 12, QColor(210, 210, 210)));
            view->SetHScrollBlock(solid(40, 8, kHBlock));
            view->SetItemNormal(solid(4, 19, kRow));
            view->SetItemNormal2(solid(4, 19, kStripe));
            view->SetItemMouseOn(solid(4, 19, kViewRowOn));
            view->SetItemSelected(solid(4, 19, kRowSelected));
        }
        for (int width : { 160, 160, 120 }) {
            auto title = std::make_unique<TMyTitle>();
            title->ColumnWidth = width;
            title->Caption = QStringLiteral("Name");
            view->AddTitle(std::move(title));
        }
        for (int r = 0; r < rows; ++r) {
            TMyRow row;
            for (int c = 0; c < 3; ++c)
                row.push_back(std::make_unique<Recorder>(view, log, QStringLiteral("%1.%2").arg(r).arg(c), draws));
            view->AddItem(std::move(row));
        }
        // Called once after the whole batch, before a test reads the layout.
        view->FinishAddItem();
        // Connected after filling, so the log holds nothing from the setup.
        QObject::connect(
            view, &TMyListView::OnMyListViewSelect, [this](int i) { log.append(QString("select %1").arg(i)); });
        QObject::connect(view, &TMyListView::OnMouseRightUp,
            [this](QObject* sender) { log.append(sender == view ? "right up" : "right up from elsewhere"); });
    }

    QWidget window;
    View* view = nullptr;
    QStringList log;
    int draws = 0;
};

} // namespace

TEST(MyListView, LaysOutTitleBarsBlocksAndDataArea)
{
    Fixture f;
    EXPECT_EQ(f.view->TitleRect(), QRect(0, 0, 400, 24));
    // The bars take 12 pixels at the right and the bottom: 400 - 12 = 388 wide and 200 - 24 - 12 =
    // 164 high. The 8-pixel blocks are centred in the bars, hence 390 and 190 below.
    EXPECT_EQ(f.view->DataRect(), QRect(0, 24, 388, 164));
    EXPECT_EQ(f.view->VScrollBarRect(), QRect(388, 24, 12, 164));
    EXPECT_EQ(f.view->HScrollBarRect(), QRect(0, 188, 388, 12));
    EXPECT_EQ(f.view->VScrollBlockRect(), QRect(390, 24, 8, 30));
    EXPECT_EQ(f.view->HScrollBlockRect(), QRect(0, 190, 40, 8));
}

TEST(MyListView, WheelScrollsOneRowPerNotchWithinTheRows)
{
    Fixture f;
    struct Step {
        int delta, offset, blockTop;
    };
    // Each step starts where the last one ended. The block follows the offset: 19 * 134 / 216 =
    // 11, added to the bar's top of 24, gives 35. Half a notch does nothing, -2400 stops at 216
    // with the block at 24 + 134 = 158, and one notch back gives 197 and 146.
    const Step steps[] = { { -120, 19, 35 }, { 60, 19, 35 }, { -2400, 216, 158 }, { 120, 197, 146 }, { 2400, 0, 24 } };
    for (const Step& s : steps) {
        wheel(f.view, { 100, 100 }, s.delta);
        EXPECT_EQ(f.view->VOffset(), s.offset) << s.delta;
        EXPECT_EQ(f.view->VScrollBlockRect().top(), s.blockTop) << s.delta;
    }
    Fixture few(5);
    wheel(few.view, { 100, 100 }, -120);
    EXPECT_EQ(few.view->VOffset(), 0) << "rows that fit do not scroll";
}

TEST(MyListView, RevealItemScrollsTheRowIntoViewAndSelectsIt)
{
    Fixture f;
    struct Case {
        unsigned index;
        int offset;
    };
    // Row 10 starts at 190, so offset 114 shows it 76 pixels down in the data area and not at its
    // top. Row 19 would go past the end and is held at 216. Index 20 has no row: the offset stays
    // and no selection is logged.
    for (const Case& c : { Case { 0, 0 }, Case { 19, 216 }, Case { 10, 114 }, Case { 20, 114 } }) {
        f.view->RevealItem(c.index);
        EXPECT_EQ(f.view->VOffset(), c.offset) << c.index;
    }
    EXPECT_EQ(f.log, QStringList({ "select 0", "select 19", "select 10" }));
    EXPECT_EQ(f.view->GetSelectedIndex(), 10);
}

TEST(MyListView, TheMouseFindsRowAndColumnBetweenTheGridLines)
{
    Fixture f;
    // y 86 is 62 below the title, and 62 / 19 gives row 3.
    move(f.view, { 50, 86 });
    EXPECT_EQ(f.view->HoveredRow(), 3);
    move(f.view, { 160, 86 });
    move(f.view, { 161, 86 });
    move(f.view, { 161, 87 });
    doubleClick(f.view, { 161, 87 });
    move(f.view, { 161, 10 });
    EXPECT_EQ(f.view->HoveredRow(), -1);
    EXPECT_EQ(
        f.log, QStringList({ "move 3.0", "leave 3.0", "leave 3.0", "move 3.1", "move 3.1", "dbl 3.1", "leave 3.1" }))
        << "x 160 lies on the grid line and hits no column";
    f.log.clear();
    move(f.view, { 161, 86 });
    leave(f.view);
    EXPECT_EQ(f.log, QStringList({ "move 3.1", "leave 3.1" }));
}

TEST(MyListView, ReleasesSelectTheRowAndReportTheRightButton)
{
    Fixture f;
    move(f.view, { 50, 86 });
    press(f.view, { 50, 86 }, Qt::RightButton);
    release(f.view, { 50, 86 }, Qt::RightButton);
    // The cell hears of the release first, then the selection is reported, then the right button.
    // The right press itself logs nothing.
    EXPECT_EQ(f.log, QStringList({ "move 3.0", "up 3.0", "select 3", "right up" }));
    f.log.clear();
    move(f.view, { 50, 106 });
    click(f.view, { 50, 106 });
    EXPECT_EQ(f.log, QStringList({ "leave 3.0", "move 4.0", "move 4.0", "up 4.0", "select 4" }))
        << "a left press passes the mouse to the cell again";
    const QImage image = f.view->offscreen();
    // The pointer is still over row 4, so the selected picture takes precedence over the
    // mouse-over one.
    EXPECT_EQ(image.pixelColor(60, 100), kRowSelected);
    EXPECT_EQ(image.pixelColor(60, 30), kStripe) << "row 0 is striped";
    EXPECT_EQ(image.pixelColor(60, 50), kRow);
    move(f.view, { 50, 30 });
    EXPECT_EQ(f.view->offscreen().pixelColor(60, 30), kViewRowOn);
}

TEST(MyListView, SplitLineDragStopsAtWidthTwentyOne)
{
    Fixture f;
    // x 160 is the line after the first column, where the title offers the resize cursor.
    move(f.view, { 160, 10 });
    EXPECT_EQ(f.view->cursor().shape(), Qt::SplitHCursor);
    press(f.view, { 160, 10 });
    struct Step {
        int x, width;
    };
    // The first column starts at 0, so the pointer's x is also the new width until the lower limit
    // of 21 holds it.
    for (const Step& s : { Step { 100, 100 }, Step { 21, 21 }, Step { 20, 21 }, Step { 5, 21 } }) {
        move(f.view, { s.x, 10 }, Qt::LeftButton);
        EXPECT_EQ(f.view->GetTitle(0)->ColumnWidth, s.width) << s.x;
    }
    release(f.view, { 5, 10 });
    EXPECT_TRUE(f.log.filter("select").isEmpty());
    move(f.view, { 100, 100 });
    EXPECT_EQ(f.view->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(f.view->GetTitle(0)->ColumnWidth, 21) << "the release ends the resize";
}

TEST(MyListView, BlockDragsScrollBothWays)
{
    Fixture f;
    move(f.view, { 10, 192 });
    press(f.view, { 10, 192 });
    move(f.view, { 184, 192 }, Qt::LeftButton);
    EXPECT_EQ(f.view->HScrollBlockRect().left(), 174);
    // The block moved 184 - 10 = 174 of its 348 pixels, so the columns move 174 * 52 / 348 = 26.
    EXPECT_EQ(f.view->HOffset(), 26);
    move(f.view, { 600, 192 }, Qt::LeftButton);
    EXPECT_EQ(f.view->HOffset(), 52);
    release(f.view, { 600, 192 });

    press(f.view, { 394, 30 });
    move(f.view, { 394, 97 }, Qt::LeftButton);
    EXPECT_EQ(f.view->VScrollBlockRect().top(), 91);
    // The pointer went from 30 to 97, so the block moved 67 of 134 pixels, half its way, and the
    // offset is 108.
    EXPECT_EQ(f.view->VOffset(), 216 * 67 / 134);
    EXPECT_EQ(f.view->offscreen().pixelColor(394, 100), kVBlock);
    move(f.view, { 394, 900 }, Qt::LeftButton);
    EXPECT_EQ(f.view->VOffset(), 216);
    release(f.view, { 394, 900 });

    Fixture few(5);
    press(few.view, { 394, 30 });
    move(few.view, { 394, 60 }, Qt::LeftButton);
    // Five rows need 95 of the 164 pixels, so there is nothing to scroll.
    EXPECT_EQ(few.view->VOffset(), 0) << "a press on the block when all rows fit starts no drag";
    EXPECT_NE(few.view->offscreen().pixelColor(394, 30), kVBlock) << "no block while rows fit";
}

TEST(MyListView, WithoutPicturesPaintsRowsInFlatColoursWithStripesBelow)
{
    // With no title picture the title takes no height, so rows start at y 0: row 0 covers 0 to 18,
    // row 1 19 to 37 and row 2 38 to 56.
    Fixture f(3, false);
    move(f.view, { 50, 5 });
    click(f.view, { 50, 5 });
    move(f.view, { 50, 24 });
    const QImage image = f.view->offscreen();
    struct Case {
        int y;
        QColor colour;
    };
    // y 5 is the clicked row, 25 the hovered one and 45 an ordinary one. 19 and 37 are the first
    // and last lines of the hovered row, which differ from its fill. 65 and 195 lie below the last
    // row and are painted all the same.
    const Case cases[] = {
        { 5, QColor(214, 221, 227) },
        { 25, QColor(200, 200, 200) },
        { 45, QColor(238, 242, 245) },
        { 65, QColor(238, 242, 245) },
        { 19, QColor(251, 252, 252) },
        { 37, QColor(190, 194, 196) },
        { 195, QColor(238, 242, 245) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.pixelColor(100, c.y), c.colour) << c.y;
    EXPECT_EQ(image.pixelColor(0, 100), QColor(200, 200, 200)) << "grid line at the left edge";
    EXPECT_EQ(image.pixelColor(160, 100), QColor(200, 200, 200)) << "grid line after the first column";
    // One paint of three rows with three cells each makes nine calls; the stripes below add none.
    EXPECT_EQ(f.draws, 9) << "cells are drawn for real rows only";
}

TEST(MyListView, CheckBoxCellsDrawCentredAndToggle)
{
    Fixture f(0);
    f.view->SetCheck(solid(16, 16, QColor(10, 10, 10)));
    f.view->SetChecked(solid(16, 16, QColor(250, 0, 250)));
    for (int r = 0; r < 3; ++r) {
        TMyRow row;
        row.push_back(std::make_unique<TMyCheckBoxCell>(f.view));
        row.push_back(std::make_unique<TMyTextCell>(f.view, QStringLiteral("Title %1").arg(r)));
        f.view->AddItem(std::move(row));
    }
    f.view->FinishAddItem();
    // The view owns the cell, so this pointer is valid only while the row stays in the list.
    auto* first = dynamic_cast<TMyCheckBoxCell*>(f.view->GetCell(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(f.view->offscreen().pixelColor(80, 33), QColor(10, 10, 10)) << "centred in 0..160 x 24..43";
    f.view->CheckItem(0, true);
    EXPECT_TRUE(first->Checked);
    EXPECT_EQ(f.view->offscreen().pixelColor(80, 33), QColor(250, 0, 250));
    move(f.view, { 80, 33 });
    click(f.view, { 80, 33 });
    EXPECT_FALSE(first->Checked) << "a release over the cell toggles it";
    // There is no row 7, so the call has no effect.
    f.view->CheckItem(7, true);
    f.view->CheckItem(1, false);
    EXPECT_EQ(f.view->GetCell(1, 2), nullptr) << "a short row's missing cells count as null";
}

TEST(MyListView, ShortRowsNullCellsAndSurplusCellsAreSkipped)
{
    Fixture f(0);
    // The null entry keeps the Recorder in the second column, while the third column of this row
    // has no cell at all.
    TMyRow shortRow;
    shortRow.push_back(nullptr);
    shortRow.push_back(std::make_unique<Recorder>(f.view, f.log, "short.1", f.draws));
    f.view->AddItem(std::move(shortRow));
    TMyRow longRow;
    // Four cells for three columns; the last one has no column to be drawn in.
    for (int c = 0; c < 4; ++c)
        longRow.push_back(std::make_unique<Recorder>(f.view, f.log, QString("long.%1").arg(c), f.draws));
    f.view->AddItem(std::move(longRow));
    f.view->FinishAddItem();
    f.view->offscreen();
    EXPECT_EQ(f.draws, 4) << "one cell of the short row, three of the long one";
    for (int x : { 50, 200, 350 })
        move(f.view, { x, 30 });
    click(f.view, { 350, 30 });
    doubleClick(f.view, { 350, 30 });
    move(f.view, { 350, 50 });
    // x 50 meets the null cell and 350 the missing one, so neither logs a move. The click at 350
    // still selects row 0, but no cell gets the release or the double click.
    EXPECT_EQ(f.log, QStringList({ "move short.1", "leave short.1", "select 0", "move long.2" }));
    f.view->Clear();
    EXPECT_EQ(f.view->GetItemCount(), 0);
    EXPECT_EQ(f.view->GetSelectedIndex(), -1);
    EXPECT_EQ(f.view->GetTitleCount(), 3) << "the columns stay";
}

TEST(MyListView, GuardedCasesNeverDivideByZero)
{
    struct Case {
        const char* name;
        int rows;
        int itemHeight;
        int blockHeight;
    };
    // Each case makes a divisor vanish or the content disappear: 4 * 41 = 164 leaves no scroll
    // range, and a block of 164 in a bar of 164 has no travel.
    const Case cases[] = {
        { "empty list", 0, 19, 30 },
        { "rows exactly fill the data area", 4, 41, 30 },
        { "item height 0", 3, 0, 30 },
        { "block as long as its bar", 20, 19, 164 },
    };
    for (const Case& c : cases) {
        Fixture f(c.rows);
        f.view->SetItemHeight(c.itemHeight);
        f.view->SetVScrollBlock(solid(8, c.blockHeight, kVBlock));
        wheel(f.view, { 100, 100 }, -360);
        press(f.view, { 394, 30 });
        move(f.view, { 394, 120 }, Qt::LeftButton);
        release(f.view, { 394, 120 });
        // The max keeps an empty list from turning -1 into a huge unsigned index.
        f.view->RevealItem(unsigned(std::max(0, c.rows - 1)));
        // Lays the view out again in a smaller window, so the bounds below are taken from the new
        // data area.
        f.view->resize(300, 150);
        EXPECT_GE(f.view->VOffset(), 0) << c.name;
        EXPECT_LE(f.view->VOffset(), std::max(0, c.rows * f.view->ItemHeight() - f.view->DataRect().height()))
            << c.name;
        f.view->offscreen();
    }
}
