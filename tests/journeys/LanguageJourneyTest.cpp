// A user who reads German: German chosen from the language menu shows in the main window at once (its texts
// and the worded pictures of its source buttons), the chooser that a row's profile badge opens right after the
// switch still takes OK and shows the German badge of the free-use section, and the main window and the
// profile chooser are German after the program was quit and started anew.

#include "JourneySteps.h"

#include "platform/WinIniFile.h"
#include "support/JourneyProgram.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

namespace {

using Window = JourneyProgram::Window;

// The help button in the main window's top right corner; its menu lists Help, Check for Updates... and,
// after a separator, the twelve languages in the language table's order, German the eleventh.
constexpr QPoint HelpButton { 943 + 12, 42 + 12 };
constexpr int MenuStepsToGerman = 2 + 11;
constexpr int GermanId = 7;
// Where texts stand: the main window's "Destination Folder:" caption, the caption drawn into the Add Video
// button's picture, and the chooser's heading and the line under it.
constexpr QRect DestinationCaption { 7, 616, 96, 20 };
constexpr QRect AddVideoCaption { 19, 59, 110, 16 };
constexpr QRect ChooserHeading { 22, 28, 560, 44 };
// The word of the badge at the right end of the free-use section's header, the category list's second row
// (below the 35-pixel recent row): the list stands at 7, 117 and is 214 wide, the 117 x 20 badge keeps its
// word to the 71 x 14 pixels from 40, 3.
constexpr QRect FreeBadgeWord { 7 + 214 - 117 + 40, 117 + 35 + 3, 71, 14 };

int storedLanguage(const JourneyProgram& user)
{
    return WinIniFile(QDir(user.dataFolder()).filePath(QStringLiteral("config.ini")))
        .readInteger(QStringLiteral("SysConfig"), QStringLiteral("Language"), -1);
}

// The grey levels of a part of the window once it shows text (more than one level) and stays so between
// two looks, the window having drawn; empty when it never did.
QByteArray shownText(const JourneyProgram& user, const Window& window, const QRect& inside)
{
    QByteArray shown;
    JourneyProgram::waitFor([&] {
        const QByteArray first = user.greyPixels(window, inside);
        shown = user.greyPixels(window, inside);
        return !shown.isEmpty() && shown == first && shown.count(shown.front()) != shown.size();
    });
    return shown;
}

QByteArray chooserHeading(const JourneyProgram& user)
{
    const Window chooser = waitForChooser(user);
    return chooser.isValid() ? shownText(user, chooser, ChooserHeading) : QByteArray();
}

QByteArray freeBadgeWord(const JourneyProgram& user)
{
    const Window chooser = waitForChooser(user);
    return chooser.isValid() ? shownText(user, chooser, FreeBadgeWord) : QByteArray();
}

QByteArray destinationCaption(const JourneyProgram& user)
{
    return shownText(user, user.mainWindow(), DestinationCaption);
}

// Read while the pointer is away from the button, which shows its picture at rest then.
QByteArray addVideoCaption(const JourneyProgram& user)
{
    return shownText(user, user.mainWindow(), AddVideoCaption);
}

void chooseGermanFromTheMenu(const JourneyProgram& user)
{
    const QList<Window> before = user.windows();
    user.click(user.mainWindow(), HelpButton);
    ASSERT_TRUE(user.waitForNewWindow(before).isValid()) << "no help menu";
    for (int step = 0; step < MenuStepsToGerman; ++step)
        user.key(QStringLiteral("Down"));
    user.key(QStringLiteral("Return"));
}

} // namespace

TEST(Journey, GermanChosenFromTheLanguageMenuShowsAtOnceAndStaysAfterARestart)
{
    QTemporaryDir inputs;
    const QString input = clip(inputs.path(), QStringLiteral("holiday"), 2);
    ASSERT_FALSE(input.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    // In English: the captions and the chooser asking for the first profile.
    const QByteArray englishCaption = destinationCaption(user);
    const QByteArray englishButton = addVideoCaption(user);
    ASSERT_FALSE(englishButton.isEmpty());
    addVideoFiles(user, { input });
    const QByteArray englishPrompt = chooserHeading(user);
    const QByteArray englishBadge = freeBadgeWord(user);
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_FALSE(englishCaption.isEmpty());
    ASSERT_FALSE(englishPrompt.isEmpty());
    ASSERT_FALSE(englishBadge.isEmpty());

    chooseGermanFromTheMenu(user);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return storedLanguage(user) == GermanId; }))
        << "the language stored is " << storedLanguage(user);
    QByteArray germanCaption;
    EXPECT_TRUE(JourneyProgram::waitFor([&] {
        germanCaption = destinationCaption(user);
        return !germanCaption.isEmpty() && germanCaption != englishCaption;
    })) << "the main window kept its English caption";
    // The pointer stayed on the help button, away from the source buttons.
    QByteArray germanButton;
    EXPECT_TRUE(JourneyProgram::waitFor([&] {
        germanButton = addVideoCaption(user);
        return !germanButton.isEmpty() && germanButton != englishButton;
    })) << "the Add Video button kept its English picture";
    // The chooser was built in English and re-texted by the switch: it gives the row another profile.
    user.click(user.mainWindow(), rowProfileBadge(0));
    const QByteArray germanBadge = freeBadgeWord(user);
    EXPECT_FALSE(germanBadge.isEmpty());
    EXPECT_NE(germanBadge, englishBadge) << "the free-use section kept its English badge";
    chooseProfile(user, Category::CommonVideo, Mp4Mpeg4Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(user.quit());

    ASSERT_TRUE(user.start());
    EXPECT_EQ(storedLanguage(user), GermanId);
    EXPECT_EQ(destinationCaption(user), germanCaption);
    EXPECT_EQ(addVideoCaption(user), germanButton);
    addVideoFiles(user, { input });
    const QByteArray germanPrompt = chooserHeading(user);
    EXPECT_FALSE(germanPrompt.isEmpty());
    EXPECT_NE(germanPrompt, englishPrompt) << "the chooser asked in English after the restart";
    EXPECT_EQ(freeBadgeWord(user), germanBadge);
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(user.quit());
}
