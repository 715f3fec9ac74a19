/*
 * Drives a group list in a recording window and checks wheel steps, the limits of the offset and
 * the reset on clearing. Rows are added first, since the content height that sets step and limit
 * comes from them; each change of offset is then seen both in the callback and in the rows'
 * positions.
 */
#include "ChooserTestSupport.h"

#include "ui/chooser/ChooserRow.h"
#include "ui/chooser/ProfileSecondaryManage.h"

#include <gtest/gtest.h>

using ChooserTest::RecordingWindow;

namespace {

constexpr int Notch = 120;

// The wheel and scroll mechanics are shared by the three lists; the group list shows them with rows of
// 35 pixels.
class ScrollingList : public ::testing::Test {
protected:
    ScrollingList()
    {
        // The window is already shown, so the new child needs its own show(). Qt deletes it with
        // the panel.
        list = new TProfileSecondaryManage(window.panel);
        list->setGeometry(0, 0, 214, 308);
        list->show();
        list->SetScrollCallback([this](int offset) { reported.push_back(offset); });
    }

    void fill(int rows)
    {
        // The vector gets its full size before rows are added, because rows keep the addresses of
        // its elements.
        groups.resize(static_cast<size_t>(rows));
        for (TProfileSecondaryMenu& group : groups)
            list->AddGroupRow(&group);
    }

    RecordingWindow window;
    TProfileSecondaryManage* list;
    std::vector<TProfileSecondaryMenu> groups;
    std::vector<int> reported;
};

TEST_F(ScrollingList, WheelScrollsByAHundredthOfTheContentAndStopsAtTheEnd)
{
    // 750 pixels of content: 20 rows of 35 and a last one moved down by 50.
    fill(21);
    // The last row goes from 700 to 715 and so ends at 750.
    list->RowAt(20)->move(0, 750 - 35);
    ASSERT_EQ(list->GetContentHeight(), 750);

    for (int i = 0; i < 70; ++i)
        list->MouseWheel(-Notch);
    ASSERT_EQ(reported.size(), 70u);
    EXPECT_EQ(reported[0], 7);
    EXPECT_EQ(reported[1], 14);
    // A notch moves 750 / 100 = 7 pixels, so 63 notches give 441. The next would give 448 but
    // stops at 750 - 308 = 442, and later notches still report 442.
    EXPECT_EQ(reported[62], 441);
    EXPECT_EQ(reported[63], 442);
    EXPECT_EQ(reported.back(), 442);
    EXPECT_EQ(list->ScrollOffset(), 442);
    EXPECT_EQ(list->RowAt(0)->y(), -442);
    EXPECT_EQ(list->GetContentHeight(), 750);

    list->MouseWheel(3 * Notch);
    EXPECT_EQ(list->ScrollOffset(), 442 - 21);
    list->MouseWheel(100 * Notch);
    EXPECT_EQ(list->ScrollOffset(), 0);
    EXPECT_EQ(list->RowAt(1)->y(), 35);
}

TEST_F(ScrollingList, ShortOrEmptyContentDoesNotScroll)
{
    list->MouseWheel(-Notch);
    fill(3);
    list->MouseWheel(-Notch);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(list->ScrollOffset(), 0);

    list->Clear();
    EXPECT_EQ(list->GetContentHeight(), 0);
    list->MouseWheel(-Notch);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ScrollingList, ClearingResetsTheOffset)
{
    fill(20);
    list->ScrollTo(100);
    EXPECT_EQ(list->RowAt(0)->y(), -100);
    list->Clear();
    EXPECT_EQ(list->ScrollOffset(), 0);
    fill(1);
    EXPECT_EQ(list->RowAt(0)->y(), 0);
}

} // namespace
