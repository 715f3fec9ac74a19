/*
 * Fills the two catalogues of a category list by hand, builds its rows for a mode and checks their
 * order, heights, selection and messages. Rows are a recent row, the frequent categories, and then
 * a header with its categories for each section that has some. Building and pressing post to the
 * window set by SetNotifyWindow, and FindRow turns a message's row id back into the row. Clear
 * comes before each rebuild, while the catalogues stay as they were filled.
 */
#include "ChooserTestSupport.h"
#include "ControlTestSupport.h"
#include "support/LogCapture.h"

#include "ui/chooser/MajorMenu.h"
#include "ui/chooser/ProfileMajorManage.h"

#include <gtest/gtest.h>

using ChooserTest::major;
using ChooserTest::RecordingWindow;

namespace {

constexpr int HeaderHeight = 21;
constexpr int RowHeight = 35;

class CategoryList : public ::testing::Test {
protected:
    CategoryList()
    {
        list = new TProfileMajorManage(window.panel);
        list->setGeometry(0, 0, 214, 308);
        list->show();
        list->SetNotifyWindow(&window);
    }

    // Indexing adds the class if it is absent, so assigning {} leaves a class that is present but
    // empty.
    TProfielManager::MajorList& majors(TProfielManager& catalogue, const char* className)
    {
        return catalogue.MajorMenus[className];
    }

    // The rows as (top, height, title or caption).
    std::vector<std::tuple<int, int, QString>> rows() const
    {
        std::vector<std::tuple<int, int, QString>> shown;
        for (int i = 0; i < list->RowCount(); ++i) {
            TMajorMenu* row = list->Row(i);
            // A header has no category record, which is why its caption stands in for the title.
            const QString text = row->Major() ? QString::fromUtf8(row->Major()->Title) : row->Caption();
            shown.emplace_back(row->y(), row->height(), text);
        }
        return shown;
    }

    RecordingWindow window;
    TProfileMajorManage* list;
    // The record of category "G" in the press test points here, so it has to outlive the rows.
    TProfileSecondaryMenu group;
};

TEST_F(CategoryList, StacksRecentFrequentAndSectionRowsWithTheirHeights)
{
    majors(list->VideoCatalogue(), "Frequently_Profile_Class") = { major("000"), major("F1"), major("009") };
    majors(list->VideoCatalogue(), "Device_Profile_Class") = { major("009"), major("A"), major("009"), major("B") };
    // A class without categories gets no header: the expected rows hold no trace of this one.
    majors(list->VideoCatalogue(), "WebVideo_Profile_Class") = {};
    list->SetRecentCount(2);
    list->BuildCategories(TProfileMajorManage::VideoMode);

    using Row = std::tuple<int, int, QString>;
    // "009" is left out among the frequent categories and shown once in its section, though listed
    // twice there. Tops add up from the heights: two rows make 70, the header 91, then three rows
    // of 35 end at 196.
    const std::vector<Row> expected = {
        { 0, RowHeight, "Category 000" },
        { 35, RowHeight, "Category F1" },
        { 70, HeaderHeight, "Device Profile" },
        { 91, RowHeight, "Category 009" },
        { 126, RowHeight, "Category A" },
        { 161, RowHeight, "Category B" },
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(list->Row(0)->Selected());
    // The recent row takes its record from the first frequent category, "000", but carries a class
    // name of its own.
    EXPECT_EQ(list->Row(0)->ClassName(), "Recent_Profile_Class");
    EXPECT_EQ(list->Row(2)->ClassName(), "Device_Profile_Class");
    EXPECT_EQ(list->GetContentHeight(), 196);

    const auto messages = window.take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, WM_USER + 1703);
    EXPECT_EQ(list->FindRow(messages[0].row), list->Row(0));
}

TEST_F(CategoryList, WithoutFrequentClassThereIsNoRecentRow)
{
    // The recent row is made from the first frequent category, so an empty class gives none, and
    // the header moves up to 0. With no recent row nothing is posted either.
    majors(list->VideoCatalogue(), "Frequently_Profile_Class") = {};
    majors(list->VideoCatalogue(), "General_Profile_Class") = { major("G") };
    list->BuildCategories(TProfileMajorManage::VideoMode);
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Row(0)->y(), 0);
    EXPECT_EQ(list->Row(0)->Caption(), "Common Video / Music Profile");
    EXPECT_TRUE(window.take().empty());

    list->Clear();
    // Mode 2 builds no rows, although the video catalogue is still filled.
    list->BuildCategories(2);
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->GetContentHeight(), 0);
}

TEST_F(CategoryList, RecentRowIsUnselectedWithoutRecentProfilesButStillReported)
{
    majors(list->DvdCatalogue(), "Frequently_Profile_Class") = { major("000") };
    majors(list->DvdCatalogue(), "DVDBackup_Profile_Class") = { major("D") };
    list->SetRecentCount(0);
    list->BuildCategories(TProfileMajorManage::DvdMode);
    ASSERT_EQ(list->RowCount(), 3);
    // Selection depends on the recent count, the message does not: the window is told about the
    // recent row even when nothing in it is recent.
    EXPECT_FALSE(list->Row(0)->Selected());
    EXPECT_EQ(list->Row(1)->Caption(), "DVD Backup Profile");
    EXPECT_EQ(window.take().size(), 1u);
}

// The remembered "008" category belongs to the catalogue it came from: a DVD build never ends with a row
// of the video catalogue.
TEST_F(CategoryList, RemembersTheLastCategoryPerCatalogue)
{
    majors(list->VideoCatalogue(), "Frequently_Profile_Class") = { major("000"), major("008") };
    majors(list->VideoCatalogue(), "Free_Profile_Class") = { major("V") };
    majors(list->DvdCatalogue(), "Frequently_Profile_Class") = { major("000") };
    majors(list->DvdCatalogue(), "Free_Profile_Class") = { major("D") };

    list->BuildCategories(TProfileMajorManage::VideoMode);
    ASSERT_EQ(list->RowCount(), 5);
    EXPECT_EQ(list->Row(1)->Major()->ID, "008");
    // "008" is shown twice, among the frequent categories and again after the last section. Both
    // rows point at the same record, and with the recent row, the header and "V" that makes five.
    EXPECT_EQ(list->Row(4)->Major(), list->Row(1)->Major());

    list->Clear();
    list->BuildCategories(TProfileMajorManage::DvdMode);
    // Recent row, header and "D": the "008" found in the video build adds nothing here.
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->Row(2)->Major()->ID, "D");

    list->Clear();
    list->BuildCategories(TProfileMajorManage::VideoMode);
    ASSERT_EQ(list->RowCount(), 5);
    EXPECT_EQ(list->Row(4)->Major()->ID, "008");
}

TEST_F(CategoryList, RecentRecordIsOnePerCatalogueAndSurvivesRebuilds)
{
    majors(list->VideoCatalogue(), "Frequently_Profile_Class") = { major("000") };
    majors(list->DvdCatalogue(), "Frequently_Profile_Class") = { major("X00") };
    list->BuildCategories(TProfileMajorManage::VideoMode);
    // The record is not part of the row, so its address may be kept across Clear and compared
    // after the next build.
    TProfileMajorMenu* video = list->Row(0)->Major();
    list->Clear();
    list->BuildCategories(TProfileMajorManage::DvdMode);
    TProfileMajorMenu* dvd = list->Row(0)->Major();
    list->Clear();
    list->BuildCategories(TProfileMajorManage::VideoMode);
    EXPECT_EQ(list->Row(0)->Major(), video);
    EXPECT_NE(video, dvd);
    // Each recent record takes its id from the first frequent category of its own catalogue, hence
    // "X00" for DVD.
    EXPECT_EQ(video->ID, "000");
    EXPECT_EQ(dvd->ID, "X00");
    EXPECT_TRUE(dvd->Profiles.isEmpty());
}

TEST_F(CategoryList, PressPostsByCategoryKindAndDeselectsTheOthers)
{
    majors(list->VideoCatalogue(), "Frequently_Profile_Class") = { major("000"), major("G", &group), major("P") };
    list->SetRecentCount(1);
    list->BuildCategories(TProfileMajorManage::VideoMode);
    // Drops the message that building posted for the recent row.
    window.take();

    // A category with a group posts 1700, a plain one 1704 and the recent row 1703. The recent row
    // is selected after the build, so pressing it last shows it losing the selection and getting
    // it back.
    const std::vector<std::pair<int, unsigned>> presses
        = { { 1, WM_USER + 1700 }, { 2, WM_USER + 1704 }, { 0, WM_USER + 1703 } };
    for (const auto& [index, number] : presses) {
        ControlTest::press(list->Row(index), QPoint(50, 10));
        const auto messages = window.take();
        ASSERT_EQ(messages.size(), 1u) << index;
        EXPECT_EQ(messages[0].number, number) << index;
        EXPECT_EQ(messages[0].row, list->Row(index)->Id());
        for (int other = 0; other < list->RowCount(); ++other)
            EXPECT_EQ(list->Row(other)->Selected(), other == index) << index << " " << other;
    }
}

TEST_F(CategoryList, HeaderPressPostsNothingAndRowsOfAClearedListAreGone)
{
    majors(list->VideoCatalogue(), "Device_Profile_Class") = { major("A") };
    list->BuildCategories(TProfileMajorManage::VideoMode);
    // Without frequent categories row 0 is the section header and row 1 the category.
    ControlTest::press(list->Row(0), QPoint(5, 5));
    EXPECT_TRUE(window.take().empty());
    EXPECT_FALSE(list->Row(0)->Selected());

    ControlTest::press(list->Row(1), QPoint(5, 5));
    const auto messages = window.take();
    ASSERT_EQ(messages.size(), 1u);
    list->Clear();
    list->BuildCategories(TProfileMajorManage::VideoMode);
    // The rebuilt row shows the same category but has a new id. A message that arrives after Clear
    // therefore finds no row, instead of reaching a deleted or a different one.
    EXPECT_EQ(list->FindRow(messages[0].row), nullptr);
}

TEST_F(CategoryList, RowOnAnotherParentLogsTheCastErrorAndPostsNothing)
{
    TestSupport::LogCapture log;
    majors(list->VideoCatalogue(), "Device_Profile_Class") = { major("A") };
    list->BuildCategories(TProfileMajorManage::VideoMode);
    TMajorMenu* row = list->Row(1);
    QWidget stranger;
    // A row looks for its list through its parent, and a plain widget is not one. The row still
    // selects itself, but the post is replaced by a log line.
    row->setParent(&stranger);
    ControlTest::press(row, QPoint(5, 5));
    EXPECT_TRUE(window.take().empty());
    EXPECT_TRUE(row->Selected());
    EXPECT_TRUE(log.text().contains("..\\..\\common\\ProfileList\\ProfileListManage:883 dynamic cast error"))
        << log.text().toStdString();
    // Qt deletes children with their parent. Left on the stranger, the row would be destroyed at
    // the end of this test while the list still holds it.
    row->setParent(list);
}

TEST_F(CategoryList, RowGeometryFollowsThePictureSizes)
{
    majors(list->VideoCatalogue(), "Device_Profile_Class") = { major("A") };
    list->BuildCategories(TProfileMajorManage::VideoMode);
    TMajorMenu* row = list->Row(1);
    // The row is wider than the 214 pixel list, so the arrow at 520 lies beyond the visible part.
    EXPECT_EQ(row->width(), 540);
    // Pictures are centred in the 35 pixel row with the half pixel dropped: (35 - 20) / 2 = 7 for
    // the icon and (35 - 13) / 2 = 11 for the arrow. The title starts 8 pixels after the icon, at
    // 15 + 20 + 8 = 43.
    EXPECT_EQ(row->IconRect(), QRect(15, 7, 20, 20));
    EXPECT_EQ(row->ArrowRect(), QRect(540 - 13 - 7, 11, 13, 13));
    EXPECT_EQ(row->TitleRect(), QRect(43, 11, 150, 20));
}

} // namespace
