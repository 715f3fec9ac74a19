// Renders the three chooser lists filled from the shipped video catalogue into
// <build>/gallery/profile-lists.png, so that a person can look at them; in every language.

#include "ChooserTestSupport.h"

#include "support/widgets/GalleryLanguage.h"
#include "support/widgets/TextFit.h"
#include "ui/chooser/MajorMenu.h"
#include "ui/chooser/ProfileItemManage.h"
#include "ui/chooser/ProfileMajorManage.h"
#include "ui/chooser/ProfileSecondaryManage.h"
#include "ui/chooser/SecondaryMenu.h"

#include <gtest/gtest.h>

namespace {

// Section headers are rows too but have no category record, so the pointer is tested before its
// groups. The result is null if no category has groups.
TProfileMajorMenu* firstMajorWithGroups(const TProfileMajorManage& list)
{
    for (int i = 0; i < list.RowCount(); ++i) {
        TProfileMajorMenu* major = list.Row(i)->Major();
        if (major && !major->Secondaries.isEmpty())
            return major;
    }
    return nullptr;
}

class ProfileListGallery : public GalleryLanguage::InEveryLanguage { };

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ProfileListGallery, GalleryLanguage::everyLanguage(), GalleryLanguage::nameOf);

// Each list is filled from the one before it: the first category with groups fills the group list,
// and the first of those groups fills the tiles.
TEST_P(ProfileListGallery, CategoriesGroupsAndTilesOfTheShippedCatalogue)
{
    QWidget window;
    QFont small = window.font();
    small.setPixelSize(11);
    window.setFont(small);
    // Three panels with margins and gaps of 10: 10 + 214 + 10 + 214 + 10 + 540 + 10 = 1008.
    window.resize(214 * 2 + 540 + 40, 330);
    window.setStyleSheet(QStringLiteral("background: #F6F7F9"));
    auto* categoryPanel = new QWidget(&window);
    categoryPanel->setGeometry(10, 10, 214, 308);
    auto* groupPanel = new QWidget(&window);
    groupPanel->setGeometry(234, 10, 214, 308);
    auto* tilePanel = new QWidget(&window);
    tilePanel->setGeometry(458, 10, 540, 308);

    auto* categories = new TProfileMajorManage(categoryPanel);
    categories->setGeometry(0, 0, 214, 308);
    categories->LoadProfileTrees(QStringLiteral(VELT_TEST_PROGRAM_DIR "/config"));
    // With a recent count above zero the recent row is drawn selected.
    categories->SetRecentCount(1);
    categories->BuildCategories(TProfileMajorManage::VideoMode);
    ASSERT_GT(categories->RowCount(), 3);

    auto* groups = new TProfileSecondaryManage(groupPanel);
    groups->setGeometry(0, 0, 214, 308);
    TProfileMajorMenu* major = firstMajorWithGroups(*categories);
    ASSERT_NE(major, nullptr);
    for (TProfileSecondaryMenu* group : major->Secondaries)
        groups->AddGroupRow(group);
    // No press happens here, so the selection is set by hand to get that look into the picture.
    groups->Row(0)->SetSelected(true);

    auto* tiles = new TProfileItemManage(tilePanel);
    tiles->setGeometry(0, 0, 540, 308);
    // front() needs a group to exist, which firstMajorWithGroups has made sure of.
    for (TProfile* profile : major->Secondaries.front()->Profiles)
        tiles->AddItem(profile);
    ASSERT_GT(tiles->RowCount(), 0);

    window.show();
    // EXPECT rather than ASSERT: the picture is still saved when a text does not fit, and can show
    // where.
    EXPECT_EQ(TextFit::describe(TextFit::findMisfits(window)), "");
    EXPECT_TRUE(saveToGallery(window.grab().toImage(), QStringLiteral("profile-lists.png")));
}

} // namespace
