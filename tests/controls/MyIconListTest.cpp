/*
 * Checks a vertical list of captions with icons, group titles and disabled items: which row a
 * mouse position hits, what can be selected, which signals come and how rows are painted.
 * IconListFixture fills the list from short Entry values and writes each signal into one log, so
 * tests can compare the order of calls as well as their number. Row positions depend on the
 * selection, because with pictures the selected row is 30 pixels high and the others 24. The y
 * values in each test therefore hold for the selection at that moment.
 */
#include "ControlTestSupport.h"

#include "controls/MyIconList.h"

using namespace ControlTest;

namespace {

const QColor kSelectedRow(0, 0, 160), kHoverRow(255, 255, 160), kGrey(98, 112, 128);
using IconList = Probe<TMyIconList>;

struct Entry {
    const char* caption;
    bool title = false;
    bool enabled = true;
};

// A 200 x 300 list; with pictures, selected rows are 30 high and hovered ones 24.
struct IconListFixture {
    IconListFixture(std::initializer_list<Entry> entries, bool pictures = true)
    {
        window.resize(300, 400);
        window.show();
        list = new IconList(&window);
        list->setGeometry(0, 0, 200, 300);
        list->show();
        // Without this block the list has no background pictures and keeps its own row height,
        // which one test examines.
        if (pictures) {
            list->SetPictureSelected(solid(200, 30, kSelectedRow));
            list->SetPictureMouseOn(solid(200, 24, kHoverRow));
            list->SetItemHeight(24);
        }
        for (const Entry& e : entries) {
            auto item = std::make_unique<TMyIconItem>();
            item->Caption = QString::fromLatin1(e.caption);
            item->IsTitle = e.title;
            item->Enabled = e.enabled;
            // The list takes ownership of the item, so tests reach it afterwards through Item().
            list->AddItem(std::move(item));
        }
        QObject::connect(
            list, &TMyIconList::OnClickItem, [this](TMyIconItem* i) { log.append("click " + i->Caption); });
        QObject::connect(
            list, &TMyIconList::OnEnterItem, [this](TMyIconItem* i) { log.append("enter " + i->Caption); });
        QObject::connect(
            list, &TMyIconList::OnLeaveItem, [this](TMyIconItem* i) { log.append("leave " + i->Caption); });
    }

    QWidget window;
    IconList* list = nullptr;
    QStringList log;
};

// How many pixels of the band of rows [top, bottom) have exactly the colour.
int pixelsOf(const QImage& image, int top, int bottom, QColor colour)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

} // namespace

TEST(MyIconList, RowsAreHitBetweenTheirEdgesAndTheSelectedRowIsTaller)
{
    IconListFixture f({ { "A" }, { "B" }, { "C" }, { "D" } });
    struct Step {
        int y, selected;
    };
    // A row's edges belong to no row, so 0 and 24 select nothing. 25 selects B, which then reaches
    // from 24 to 54; 54 is its edge and changes nothing. 55 hits C, and 300 lies below all rows.
    const Step steps[] = { { 24, -1 }, { 0, -1 }, { 25, 1 }, { 54, 1 }, { 55, 2 }, { 300, 2 } };
    for (const Step& s : steps) {
        press(f.list, { 50, s.y });
        EXPECT_EQ(f.list->GetSelectedIndex(), s.selected) << s.y;
    }
    // Five presses in a row of six leave no trace beyond these two entries, since a press that
    // hits no row is not reported.
    EXPECT_EQ(f.log, QStringList({ "click B", "click C" }));
    const QImage image = f.list->offscreen();
    EXPECT_EQ(image.pixelColor(50, 50), kSelectedRow) << "row C is painted from 48 to 78";
    EXPECT_EQ(image.pixelColor(50, 77), kSelectedRow);
    EXPECT_EQ(image.pixelColor(0, 50), f.window.palette().color(QPalette::Window)) << "rows leave a pixel each side";
}

TEST(MyIconList, TitlesAndDisabledItemsIgnorePressesButDisabledOnesHover)
{
    // With nothing selected the title covers 0 to 24, B 24 to 48 and Off 48 to 72.
    IconListFixture f({ { "Group", true }, { "B" }, { "Off", false, false } });
    press(f.list, { 50, 10 });
    press(f.list, { 50, 60 });
    EXPECT_EQ(f.list->GetSelectedIndex(), -1);
    move(f.list, { 50, 10 });
    move(f.list, { 50, 60 });
    EXPECT_EQ(f.list->offscreen().pixelColor(50, 60), kHoverRow) << "a disabled item shows the hover background";
    // One move changes two items. B comes before Off in the list, so its enter is logged ahead of
    // the leave of Off.
    move(f.list, { 50, 30 });
    leave(f.list);
    EXPECT_EQ(f.log, QStringList({ "enter Off", "enter B", "leave Off", "leave B" })) << "reported in list order";
    EXPECT_FALSE(f.list->Item(0)->MouseOn) << "titles are never hovered";
}

TEST(MyIconList, WithoutPicturesHitRowsAreTwentyHigh)
{
    IconListFixture f({ { "A" }, { "B" }, { "C" } }, false);
    press(f.list, { 50, 21 });
    EXPECT_EQ(f.list->GetSelectedIndex(), 1);
    // The third row still starts at 40 although the second is selected, so without pictures a
    // selected row is not taller. The press at 60 falls on the bottom edge and misses.
    press(f.list, { 50, 41 });
    EXPECT_EQ(f.list->GetSelectedIndex(), 2);
    press(f.list, { 50, 60 });
    EXPECT_EQ(f.list->GetSelectedIndex(), 2);
}

TEST(MyIconList, SetSelectedIndexSelectsEvenDisabledItemsButNoTitle)
{
    IconListFixture f({ { "Group", true }, { "B" }, { "Off", false, false } });
    f.list->SetSelectedIndex(2);
    EXPECT_EQ(f.list->GetSelectedIndex(), 2);
    // Selecting the current item again, a title, an index past the end or -1 has no effect and
    // adds nothing to the log.
    for (int index : { 2, 0, 3, -1 })
        f.list->SetSelectedIndex(index);
    EXPECT_EQ(f.list->GetSelectedIndex(), 2);
    EXPECT_EQ(f.log, QStringList({ "click Off" }));
    f.list->EnableItem(2, true);
    // Neither an index without an item nor a null item, as added below, may change the list.
    f.list->EnableItem(7, false);
    EXPECT_TRUE(f.list->Item(2)->Enabled);
    f.list->AddItem(nullptr);
    EXPECT_EQ(f.list->Count(), 3);
    f.list->Clear();
    EXPECT_EQ(f.list->GetSelectedIndex(), -1);
    // Painting must also work once the items are gone.
    f.list->offscreen();
}

TEST(MyIconList, TitlesAreEmbossedAndDisabledTextIsGrey)
{
    IconListFixture f({ { "MMMM", true }, { "MMMM" }, { "MMMM", false, false } });
    // Makes the middle row 30 high, so the bands counted below are 0 to 24, 24 to 54 and 54 to 78.
    f.list->SetSelectedIndex(1);
    const QImage image = f.list->offscreen();
    EXPECT_GT(pixelsOf(image, 0, 24, kGrey), 0);
    EXPECT_GT(pixelsOf(image, 0, 24, QColor(Qt::white)), 0) << "the white copy shows below and right of the grey";
    EXPECT_GT(pixelsOf(image, 24, 54, QColor(Qt::white)), 0) << "selected text is white";
    EXPECT_GT(pixelsOf(image, 54, 78, kGrey), 0);
    EXPECT_EQ(pixelsOf(image, 54, 78, QColor(Qt::white)), 0);
}

TEST(MyIconList, IconsSitBeforeTheCaption)
{
    IconListFixture f({ { "Group", true }, { "B" } });
    f.list->Item(0)->Icon = solid(16, 16, QColor(1, 2, 3));
    f.list->Item(1)->Icon = solid(16, 16, QColor(4, 5, 6));
    f.list->Item(1)->SelectedIcon = solid(16, 16, QColor(7, 8, 9));
    QImage image = f.list->offscreen();
    EXPECT_EQ(image.pixelColor(5, 4), QColor(1, 2, 3));
    // Row B starts at 24 and its 16-pixel icon at 24 + (24 - 16) / 2 = 28, so this is the icon's
    // top line. Once selected, the row is 30 high and the icon starts at 24 + 7 = 31.
    EXPECT_EQ(image.pixelColor(20, 28), QColor(4, 5, 6));
    f.list->SetSelectedIndex(1);
    image = f.list->offscreen();
    EXPECT_EQ(image.pixelColor(20, 31), QColor(7, 8, 9));
    EXPECT_EQ(image.pixelColor(20, 30), kSelectedRow) << "the icon is centred in the 30-pixel row";
}
