/*
 * Checks the list of profile groups: how rows stack, which icon they show and what a press does.
 * The fixture adds three groups, one with a known icon, one with an unknown icon and one with
 * none. A press selects its row, deselects the others and posts the row's id to the notify window,
 * where FindRow resolves it until the list is cleared.
 */
#include "ChooserTestSupport.h"
#include "ControlTestSupport.h"
#include "support/LogCapture.h"

#include "controls/SkinImages.h"
#include "ui/chooser/ProfileSecondaryManage.h"
#include "ui/chooser/SecondaryMenu.h"

#include <gtest/gtest.h>

using ChooserTest::RecordingWindow;

namespace {

class GroupList : public ::testing::Test {
protected:
    GroupList()
    {
        list = new TProfileSecondaryManage(window.panel);
        list->setGeometry(0, 0, 214, 308);
        list->show();
        list->SetNotifyWindow(&window);
        groups[0].IconID = "PROFILE_ICON_AAC";
        groups[1].IconID = "NO_SUCH_ICON";
        for (TProfileSecondaryMenu& group : groups) {
            group.Title = "Group";
            list->AddGroupRow(&group);
        }
    }

    RecordingWindow window;
    TProfileSecondaryManage* list;
    // Rows refer to these records by address, which the tests compare to tell the groups apart.
    TProfileSecondaryMenu groups[3];
};

TEST_F(GroupList, RowsStackInGroupOrderWithTheirIcons)
{
    ASSERT_EQ(list->RowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->Row(i)->y(), 35 * i);
        EXPECT_EQ(list->Row(i)->height(), 35);
        EXPECT_EQ(list->Row(i)->Group(), &groups[i]);
    }
    const QImage defaultIcon = LoadPngFromResource(QStringLiteral("EN_DEFAULT_ICON_NOR"));
    // Null images compare equal, so a missing default picture would let the icon checks below pass
    // for nothing.
    ASSERT_FALSE(defaultIcon.isNull());
    EXPECT_EQ(list->Row(0)->Icon(), LoadPngFromResource(QStringLiteral("PROFILE_ICON_AAC")));
    EXPECT_EQ(list->Row(1)->Icon(), defaultIcon);
    EXPECT_EQ(list->Row(2)->Icon(), defaultIcon);
    EXPECT_EQ(list->Row(0)->ArrowRect(), QRect(540 - 13 - 15, 11, 13, 13));
    EXPECT_EQ(list->Row(0)->TitleRect(), QRect(50, 11, 150, 20));
}

TEST_F(GroupList, PressPostsTheGroupRowAndDeselectsTheOther)
{
    ControlTest::press(list->Row(0), QPoint(20, 10));
    ControlTest::press(list->Row(2), QPoint(20, 10));
    const auto messages = window.take();
    // Both messages were still queued and arrive in the order of the presses, so the second
    // belongs to row 2.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].number, WM_USER + 1701);
    EXPECT_EQ(list->FindRow(messages[1].row)->Group(), &groups[2]);
    EXPECT_FALSE(list->Row(0)->Selected());
    EXPECT_TRUE(list->Row(2)->Selected());

    list->Clear();
    EXPECT_EQ(list->FindRow(messages[1].row), nullptr);
}

TEST_F(GroupList, RowOnAnotherParentLogsTheCastError)
{
    TestSupport::LogCapture log;
    QWidget stranger;
    list->Row(1)->setParent(&stranger);
    ControlTest::press(list->Row(1), QPoint(5, 5));
    EXPECT_TRUE(window.take().empty());
    EXPECT_TRUE(log.text().contains("ProfileListManage:694 dynamic cast error"));
    // The row goes back to its list before the stranger is destroyed, which would delete it as a
    // child.
    list->Row(1)->setParent(list);
}

} // namespace

TEST_F(GroupList, AnIconWithASmallRenditionShowsThatOneAtTheListsSize)
{
    TProfileSecondaryMenu phone;
    phone.Title = "iPhone";
    phone.IconID = "PROFILE_ICON_IPHONE";
    list->AddGroupRow(&phone);
    const QImage small = LoadPngFromResource(QStringLiteral("PROFILE_ICON_IPHONE_SMALL"));
    ASSERT_FALSE(small.isNull());
    // The picture named after the icon with "_SMALL" added wins over the plain one.
    // "PROFILE_ICON_AAC" in the stacking test is loaded under its own name.
    EXPECT_EQ(list->Row(3)->Icon(), small);
    EXPECT_EQ(small.size(), QSize(20, 20));
}
