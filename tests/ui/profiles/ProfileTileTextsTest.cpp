// Every profile tile of the shipped catalogue shows its description whole, in every interface language.
#include "ProfileWindowsSupport.h"

#include "foundation/Language.h"
#include "profiles/ProfielManager.h"
#include "support/widgets/TextFit.h"
#include "ui/chooser/ProfileItem.h"
#include "ui/chooser/ProfileItemManage.h"

#include <gtest/gtest.h>

namespace {

// The ids of the twelve languages of the language menu.
const int LanguageIds[] = { 9, 17, 4, 31748, 6, 16, 20, 12, 22, 10, 7, 21 };

} // namespace

// Each catalogue is reloaded in one language before its Profiles are walked, so no reference into
// the map is held across a reload. The list is cleared for each profile, which makes Tile(0) the
// tile under test.
TEST(ProfileTileTexts, EveryDescriptionFitsItsTileInEveryLanguage)
{
    TProfileForm form(nullptr);
    ASSERT_TRUE(form.ProfilesLoaded);
    for (TProfielManager* catalogue : { &form.CategoryList->VideoCatalogue(), &form.CategoryList->DvdCatalogue() }) {
        for (const int id : LanguageIds) {
            const QByteArray code = LanguageCodeOf(id).toLatin1();
            // Adds the language code to a failure message, which otherwise names just the profile
            // key and the misfits.
            SCOPED_TRACE(code.constData());
            catalogue->ReloadCategories(code);
            for (const auto& [key, profile] : catalogue->Profiles) {
                form.TileList->Clear();
                form.TileList->AddItem(profile.get());
                ASSERT_EQ(form.TileList->RowCount(), 1);
                const QList<TextFit::Misfit> misfits = TextFit::findMisfits(*form.TileList->Tile(0));
                EXPECT_TRUE(misfits.isEmpty()) << key.constData() << ": " << TextFit::describe(misfits);
            }
        }
        // After its twelve passes the catalogue goes back to the program's own language.
        catalogue->ReloadCategories(TLanguage::Instance()->GetLanguageCode().toLatin1());
    }
}
