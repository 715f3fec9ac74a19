// A language chosen from the help menu while the program runs: the windows it re-texts keep answering.
#include "ui/main/FreeMain.h"

#include "MainWindowRows.h"
#include "MainWindowTestSupport.h"
#include "controls/MyChangeButton.h"
#include "foundation/Language.h"
#include "profiles/Profile.h"
#include "ui/main/ProgramWindows.h"
#include "ui/profiles/ProfileUnit.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace MainWindowRows;

namespace {

// Chooses the language from the help menu as the user does; false when the menu lists no such language.
bool chooseFromHelpMenu(TFreeMain& window, const QString& code)
{
    const int id = LanguageIdOf(code);
    for (QAction* item : window.HelpMenu->actions()) {
        if (item->isCheckable() && item->data().toInt() == id) {
            item->trigger();
            return true;
        }
    }
    return false;
}

} // namespace

TEST(FreeMainLanguageSwitch, TheRowsProfileBadgeChooserTakesOkAfterTheLanguageWasSwitched)
{
    // The language is the program's shared one: English again afterwards, for the tests after this one.
    const int previous = TLanguage::Instance()->GetLanguageId();
    const auto restore = qScopeGuard([previous] { TLanguage::Instance()->SetLanguage(previous); });
    TFreeMain window(nullptr);
    TProfileForm chooser(&window);
    ProfileForm = &chooser;
    const auto forget = qScopeGuard([] { ProfileForm = nullptr; });
    TCustomBarList* row = addVideoRow(window, QStringLiteral("/in/holiday.avi"));
    ASSERT_NE(row, nullptr);

    ASSERT_TRUE(chooseFromHelpMenu(window, QStringLiteral("de")));
    ASSERT_EQ(TLanguage::Instance()->GetLanguageCode(), QStringLiteral("de"));
    ASSERT_NE(chooser.MyButtonDone->MyCaption(), QString());
    {
        MainWindowTest::ChooserAnswerer answer(chooser, "C_VIDEO");
        window.OnChangeProfile(row);
        EXPECT_EQ(answer.Shown, 1);
        EXPECT_TRUE(answer.CancelWasVisible);
    }
    EXPECT_FALSE(chooser.isVisible()) << "the chooser stayed";
    ASSERT_NE(chooser.CurrentProfile, nullptr);
    EXPECT_EQ(row->Profile, chooser.CurrentProfile);
    EXPECT_EQ(row->MajorId, chooser.MajorId);
    EXPECT_EQ(row->Item->Target.FileFormat, QString::fromUtf8(chooser.CurrentProfile->FileFormat));
}
