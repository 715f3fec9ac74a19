// A user who reads German: German chosen from the language menu shows in the main window at once (its texts
// and the worded pictures of its source buttons), the chooser that a row's profile badge opens right after the
// switch still takes OK and shows the German badge of the free-use section, and the main window and the
// profile chooser are German after the program was quit and started anew.
// A user who switches languages with rows in the list: each row names its profile in the new language at once,
// and the progress window names a disc's title in it too.

#include "JourneySteps.h"

#include "platform/WinIniFile.h"
#include "support/JourneyProgram.h"
#include "support/TestDisc.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace JourneySteps;

namespace {

using Window = JourneyProgram::Window;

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

// The grey levels of a part of the window once it shows text (more than one level, and at least `darkPixels` dark
// ones) and stays so between two looks, the window having drawn; empty when it never did.
QByteArray shownText(const JourneyProgram& user, const Window& window, const QRect& inside, int darkPixels = 0)
{
    QByteArray shown;
    JourneyProgram::waitFor([&] {
        const QByteArray first = user.greyPixels(window, inside);
        shown = user.greyPixels(window, inside);
        const auto dark = std::count_if(shown.begin(), shown.end(), [](char grey) { return uchar(grey) < 96; });
        return !shown.isEmpty() && shown == first && shown.count(shown.front()) != shown.size() && dark >= darkPixels;
    });
    return shown;
}

// The chooser's heading once its dark text is drawn: on a busy machine the window shows its frame there a while
// before its labels, alike in every language.
QByteArray chooserHeading(const JourneyProgram& user)
{
    constexpr int HeadingTextPixels = 40;
    const Window chooser = waitForChooser(user);
    return chooser.isValid() ? shownText(user, chooser, ChooserHeading, HeadingTextPixels) : QByteArray();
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

// The progress window's line that names what it converts, its caption included, up to where its value ends.
constexpr QRect ProgressTitleLine { 51, 48, 272 - 51, 18 };

// What a part of a window shows once it shows text and stays so between two looks, being no longer `before`;
// empty when it never did.
QByteArray shownTextOtherThan(
    const JourneyProgram& user, const Window& window, const QRect& inside, const QByteArray& before)
{
    QByteArray shown;
    const bool changed = JourneyProgram::waitFor([&] {
        shown = shownText(user, window, inside);
        return !shown.isEmpty() && shown != before;
    });
    return changed ? shown : QByteArray();
}

struct Profile {
    Category category;
    int tile;
};

// The first row's target line after a switch of language, which must change what it showed `before`, is what
// the row shows when the user chooses its profile anew: the title of the new language. Another profile is
// chosen between, so that each look waits for what the choice changed. What the row shows at the end.
QByteArray expectTheFirstRowNamesItsProfileAsChosenAnew(
    const JourneyProgram& user, const QByteArray& before, const Profile& profile, const Profile& other)
{
    const QByteArray switched = shownTextOtherThan(user, user.mainWindow(), rowTargetLine(0), before);
    EXPECT_FALSE(switched.isEmpty()) << "the row's target line stayed as it was";
    QByteArray shown = switched;
    for (const Profile& choice : { other, profile }) {
        user.click(user.mainWindow(), rowProfileBadge(0));
        chooseProfile(user, choice.category, choice.tile);
        if (testing::Test::HasFatalFailure())
            return {};
        shown = shownTextOtherThan(user, user.mainWindow(), rowTargetLine(0), shown);
        EXPECT_FALSE(shown.isEmpty()) << "the row's target line did not follow the choice";
    }
    EXPECT_TRUE(switched == shown) << "the row kept the profile's title of the language before";
    return shown;
}

// Run, and the progress window's title line as it stands when the completion is told over it; empty when the
// run did not end so. The completion is confirmed.
QByteArray progressTitleLineAtTheEnd(const JourneyProgram& user)
{
    user.click(user.mainWindow(), RunButton);
    const Window message = user.waitForWindow(JourneyProgram::sized(MessageWidth, MessageHeight));
    const Window progress = user.waitForWindow(JourneyProgram::sized(ProgressWidth, ProgressHeight));
    const QByteArray line
        = message.isValid() && progress.isValid() ? user.greyPixels(progress, ProgressTitleLine) : QByteArray();
    EXPECT_TRUE(confirmMessage(user)) << "no completion";
    return line;
}

// The last column of the grey picture (`width` pixels a row) that holds anything but the background, the
// level of its first pixel; -1 when none does.
int lastInkColumn(const QByteArray& grey, int width)
{
    const int rows = int(grey.size()) / width;
    for (int x = width - 1; x >= 0; --x) {
        for (int y = 0; y < rows; ++y) {
            if (grey[y * width + x] != grey[0])
                return x;
        }
    }
    return -1;
}

// The columns [0, last] of a grey picture `width` pixels a row.
QByteArray leftColumns(const QByteArray& grey, int width, int last)
{
    QByteArray columns;
    for (int y = 0; y < int(grey.size()) / width; ++y)
        columns += grey.mid(y * width, last + 1);
    return columns;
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

    chooseLanguage(user, MenuLanguage::German);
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

// English, then Japanese, then Polish with a DVD folder in the list, and its Main Movie Backup run in Polish;
// then a video in its place, named as a disc's title starts in Polish, run too, and Japanese chosen again.
TEST(Journey, RowsAndTheProgressWindowShowTheLanguageSwitchedToAtOnce)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    QTemporaryDir inputs;
    // The disc's main title is its second; Polish calls it "Tytuł2". The space keeps the rest of the name apart.
    const QString video = clip(inputs.path(), QStringLiteral("Tytuł2 wakacje"), 2);
    ASSERT_FALSE(video.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addDvd(user, DvdSource::Folder, disc.folder);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const Profile backup { Category::DvdBackup, MainMovieBackupTile };
    chooseProfile(user, backup.category, backup.tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    QByteArray shown = shownText(user, user.mainWindow(), rowTargetLine(0));
    ASSERT_FALSE(shown.isEmpty());

    for (const MenuLanguage language : { MenuLanguage::Japanese, MenuLanguage::Polish }) {
        SCOPED_TRACE(int(language));
        chooseLanguage(user, language);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        shown = expectTheFirstRowNamesItsProfileAsChosenAnew(
            user, shown, backup, { Category::DvdCommonVideo, DvdMp4Tile });
        ASSERT_FALSE(testing::Test::HasFatalFailure());
    }
    const QByteArray discLine = progressTitleLineAtTheEnd(user);

    addVideoFilesInPlaceOfTheList(user, { video });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const Profile sourceSize { Category::HdAndEditing, SourceSizeMp4Tile };
    chooseProfile(user, sourceSize.category, sourceSize.tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QByteArray videoLine = progressTitleLineAtTheEnd(user);
    // The disc's title line, caption and name, is the start of the video's: "Tytuł2", then " wakacje.mp4".
    const int width = ProgressTitleLine.width();
    const int discEnd = lastInkColumn(discLine, width);
    ASSERT_GT(discEnd, 0);
    EXPECT_GT(lastInkColumn(videoLine, width), discEnd);
    EXPECT_TRUE(leftColumns(discLine, width, discEnd) == leftColumns(videoLine, width, discEnd))
        << "the progress window named the disc's title otherwise than the job list";

    shown = shownText(user, user.mainWindow(), rowTargetLine(0));
    chooseLanguage(user, MenuLanguage::Japanese);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    expectTheFirstRowNamesItsProfileAsChosenAnew(user, shown, sourceSize, { Category::CommonVideo, Mp4H264Tile });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(user.quit());
}
