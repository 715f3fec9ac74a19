// A language chosen from the help menu while the program runs: the windows it re-texts keep answering.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowRows.h"
#include "MainWindowTestSupport.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "profiles/Profile.h"
#include "ui/chooser/MajorMenu.h"
#include "ui/chooser/ProfileMajorManage.h"
#include "ui/dialogs/AboutUnit.h"
#include "ui/online/UnregForm.h"
#include "ui/online/Upgrade.h"
#include "ui/profiles/ProfileUnit.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace MainWindowRows;

namespace {

// Chooses the language from the help menu as the user does; false when the menu lists no such language.
bool chooseFromHelpMenu(TFreeMain& window, const QString& code)
{
    const int id = LanguageIdOf(code);
    for (QAction* item : window.Settings->HelpMenu->actions()) {
        if (item->isCheckable() && item->data().toInt() == id) {
            item->trigger();
            return true;
        }
    }
    return false;
}

// Shows the window modally and clicks the button once it is up; false when the window stayed.
bool closesOnClick(TVariableForm& window, QWidget* button)
{
    bool stayed = false;
    QTimer::singleShot(0, &window, [&] {
        DialogTest::click(button);
        stayed = window.isVisible();
        if (stayed)
            window.done(0);
    });
    window.exec();
    return !stayed;
}

// The language is the program's shared one: English again afterwards, for the tests after this one.
class FreeMainLanguageSwitch : public testing::Test {
protected:
    void TearDown() override { TLanguage::Instance()->SetLanguage(LanguageIdOf(QStringLiteral("en"))); }
};

// A picture the window shows, read when it is checked, and the skin name of the language picture it must be.
struct ShownPicture {
    std::function<QImage()> shown;
    const char* picture;
};

// Switches to German, Japanese and back to English; after each switch every picture is that language's own.
void expectEachLanguageShows(TFreeMain& window, const std::vector<ShownPicture>& pictures)
{
    for (const char* code : { "de", "ja", "en" }) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(chooseFromHelpMenu(window, QLatin1String(code)));
        const QString prefix = QString::fromLatin1(code).toUpper() + u'_';
        for (const ShownPicture& p : pictures) {
            const QImage own = LoadPngFromResource(prefix + QLatin1String(p.picture));
            ASSERT_FALSE(own.isNull()) << p.picture;
            EXPECT_EQ(p.shown(), own) << p.picture;
        }
    }
}

} // namespace

TEST_F(FreeMainLanguageSwitch, TheRowsProfileBadgeChooserTakesOkAfterTheLanguageWasSwitched)
{
    TFreeMain window(nullptr);
    TProfileForm chooser(&window);
    window.ProfileForm = &chooser;
    TCustomBarList* row = addVideoRow(window, QStringLiteral("/in/holiday.avi"));
    ASSERT_NE(row, nullptr);

    ASSERT_TRUE(chooseFromHelpMenu(window, QStringLiteral("de")));
    ASSERT_EQ(TLanguage::Instance()->GetLanguageCode(), QStringLiteral("de"));
    ASSERT_NE(chooser.MyButtonDone->MyCaption(), QString());
    // A chooser that ignores OK is given up after a generous deadline rather than answered for ever.
    bool stayed = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &chooser, [&] {
        stayed = true;
        chooser.done(ModalResult::Cancel);
    });
    {
        MainWindowTest::ChooserAnswerer answer(chooser, "C_VIDEO");
        deadline.start(60000);
        window.Profiles->OnChangeProfile(row);
        EXPECT_EQ(answer.Shown, 1);
        EXPECT_TRUE(answer.CancelWasVisible);
    }
    ASSERT_FALSE(stayed) << "the chooser stayed";
    ASSERT_NE(chooser.CurrentProfile, nullptr);
    EXPECT_EQ(row->Profile, chooser.CurrentProfile);
    EXPECT_EQ(row->MajorId, chooser.MajorId);
    EXPECT_EQ(row->Item->Target.FileFormat, QString::fromUtf8(chooser.CurrentProfile->FileFormat));
}

// The windows the switch re-texts besides the chooser still close on their buttons.
TEST_F(FreeMainLanguageSwitch, TheOtherRetextedWindowsCloseOnTheirButtonsAfterTheSwitch)
{
    TFreeMain window(nullptr);
    MainWindowTest::PeerWindows peers(window);
    TAboutForm1& about = peers.about;
    TUpgrade& upgrade = peers.newVersion;
    TUnregForm& unregistered = peers.newerVersion;
    ASSERT_TRUE(chooseFromHelpMenu(window, QStringLiteral("de")));
    ASSERT_EQ(TLanguage::Instance()->GetLanguageCode(), QStringLiteral("de"));

    struct Case {
        const char* name;
        TVariableForm* window;
        TChangeButton* button;
    };
    const Case cases[] = {
        { "about, Close", &about, about.MyButtonClose },
        { "latest version, Cancel", &upgrade, upgrade.MyButtonCancel },
        { "newer version, Cancel", &unregistered, unregistered.MyButtonCancel },
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.button->MyCaption().isEmpty()) << c.name;
        EXPECT_TRUE(closesOnClick(*c.window, c.button)) << c.name << " stayed";
    }
}

// The pictures with words in them follow the language chosen, and fall back to English again.
TEST_F(FreeMainLanguageSwitch, TheWordedPicturesShowTheChosenLanguage)
{
    TFreeMain window(nullptr);
    // The chooser takes the language as the start-up connects it.
    const MainWindowTest::PeerWindows peers(window);
    const auto normal = [](const TMyCustomButton* button) { return [button] { return button->PicMouseNormal(); }; };
    expectEachLanguageShows(window,
        {
            { normal(window.ButtonVideo), "VIDEO_NOR" },
            { normal(window.ButtonYoutube), "URL_NOR" },
            { normal(window.ButtonClear), "CLEAR_NOR" },
            { normal(window.ButtonOption), "OPTION_NOR" },
            { normal(window.ButtonPhoto), "PHOTO_NOR" },
            { normal(peers.chooser.MajorButton), "PROFILE_BACK_NOR" },
        });
}

// The job rows' default profile icon and the chooser's free-use badge carry a word too: rows and chooser
// rows that stand when the language changes show the new language's pictures, and English again after.
TEST_F(FreeMainLanguageSwitch, TheDefaultProfileIconAndTheFreeBadgeShowTheChosenLanguage)
{
    TProfile iconless;
    iconless.Title = "MP4";
    iconless.FileNameSuffix = "mp4";
    iconless.IconID = "NO_SUCH_ICON";
    TFreeMain window(nullptr);
    MainWindowTest::PeerWindows peers(window);
    // A row without a profile shows the default icon it starts with; one whose profile names an icon the
    // skin lacks shows the default icon of a missing one.
    TCustomBarList* plain = addVideoRow(window, QStringLiteral("/in/holiday.avi"));
    ASSERT_NE(plain, nullptr);
    const auto video = newVideo(QStringLiteral("/in/concert.avi"));
    window.ItemList->Add(video);
    window.JobList->AddVideo(video, {}, {}, {}, &iconless);
    TCustomBarList* missing = lastRowOf(window, rkVideo);
    ASSERT_NE(missing, plain);
    peers.chooser.BeginChoose(TProfileForm::VideoSource);
    const TMajorMenu* freeHeader = nullptr;
    for (int i = 0; i < peers.chooser.CategoryList->RowCount(); ++i) {
        if (peers.chooser.CategoryList->Row(i)->ClassName() == QLatin1String("Free_Profile_Class"))
            freeHeader = peers.chooser.CategoryList->Row(i);
    }
    ASSERT_NE(freeHeader, nullptr);
    ASSERT_NE(freeHeader->Badge(), nullptr);

    expectEachLanguageShows(window,
        {
            { [&] { return plain->ProfileIcon; }, "DEFAULT_ICON_NOR" },
            { [&] { return plain->ProfileIconPressed; }, "DEFAULT_ICON_ON" },
            { [&] { return missing->ProfileIcon; }, "DEFAULT_ICON_ON" },
            { [&] { return missing->ProfileIconPressed; }, "DEFAULT_ICON_DOWN" },
            { [&] { return *freeHeader->Badge(); }, "PROFILE_FREEUSEPROFILE" },
        });
}
