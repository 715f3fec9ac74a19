#include "JourneySteps.h"

#include "JourneyStep.h"

#include "support/RoundPicture.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace JourneySteps {

namespace {

using Window = JourneyProgram::Window;

// The chooser's columns: the category list (7, 117, 214 x 308) with rows 35 pixels high, and the tiles
// (232, 116, 530 x 309), 78 pixels high from 1 below the top.
constexpr int CategoryLeft = 7 + 100;
constexpr int CategoryTop = 117;
constexpr int CategoryListHeight = 308;
constexpr int CategoryRowHeight = 35;
constexpr int TileLeft = 232 + 200;
constexpr int TileTop = 116 + 1;
constexpr int TileHeight = 78;
constexpr int TileListHeight = 309;
constexpr QPoint ChooserOk { 689 + 35, 437 + 10 };
// A tile's quality slider: its track runs 6 pixels high from 35 below the tile's top, from 120 pixels left of
// the tile's right end (tiles stand 2 pixels in from the list's left); its low stop is the track's left end.
constexpr QPoint TileListTopLeft { 232, 116 };
constexpr int TileInset = 2;
constexpr int TileWidth = 530 - TileInset;
constexpr QPoint TileLowQuality { TileInset + TileWidth - 120 + 2, 35 + 3 };
// What a press in the chooser changes: the tiles with the caption above them, or the column of the categories
// (where the groups slide in).
constexpr QRect ChooserListing { 232, 77, 530, TileTop + TileListHeight - 77 };
constexpr QRect ChooserColumn { 7, CategoryTop, 214, CategoryListHeight };
// Both, where the chooser comes to rest after a press.
constexpr QRect ChooserPanes { 7, ChooserListing.top(), ChooserListing.right() + 1 - 7, ChooserListing.height() };
constexpr QPoint MessageOk { 268 + 34, 99 + 10 };
// OK keeps its distance to a message box's bottom-right corner when the box grows.
constexpr QPoint MessageOkFromCorner { MessageWidth - MessageOk.x(), MessageHeight - MessageOk.y() };
constexpr QSize MainWindowSize { 980, 666 };
// The question before a source of another kind empties the list (472 wide, taller in some languages), with
// Continue kept at its bottom-right corner.
constexpr int OneSourceQuestionWidth = 472;
constexpr QPoint OneSourceContinueFromCorner { 472 - (350 + 50), 179 - (143 + 10) };
// Enough wheel notches to scroll any category list to its end (each scrolls a hundredth of it), and a
// tile list of a dozen tiles (each scrolls a few pixels).
constexpr int WheelNotchesToEnd = 100;
constexpr int TileWheelNotchesToEnd = 300;

// The job list's rows from the list's top left corner (8, 96): a video file's row is as high as its
// background picture (117) and the next follows 2 pixels below. The badge is 58 pixels square, 55 pixels
// from the row's right end, in the middle of the row's upper 86 pixels.
constexpr QPoint ListTopLeft { 8, 96 };
constexpr int ListWidth = 572;
constexpr int VideoRowPitch = 117 + 2;
constexpr int BadgeMiddle = 86 / 2;
// A disc's row (86 high) with its title rows beneath (a third of that), 2 pixels apart; a title row's Edit
// button (53 x 21) stands 5 pixels from its right end, in its middle.
constexpr int DiscRowHeight = 86;
constexpr int TitleRowHeight = DiscRowHeight / 3;
constexpr QPoint FirstTitleEditButton { ListWidth - 5 - 53 / 2, DiscRowHeight + 2 + TitleRowHeight / 2 };
// A title row's check box (13 pixels square) stands 8 pixels from its left end, in its middle; the disc row's
// "Merge titles" box 18 pixels right of its thumbnail, two thirds down the row.
constexpr QPoint FirstTitleCheckBox { 8 + 7, DiscRowHeight + 2 + TitleRowHeight / 2 };
constexpr QPoint MergeTitlesBox { 174, 64 };
// A title row's audio list follows the title's name, times and shape: with the program's font it stands from about
// 244 to 370 pixels from the row's left, as wide as its longest entry; a click in the middle of its text opens it.
constexpr QPoint FirstTitleAudioList { 300, DiscRowHeight + 2 + TitleRowHeight / 2 };

// The target line stands 135 pixels left of the badge, from 5 to 18 pixels below the row's top, and ends 5
// pixels before the badge.
constexpr int BadgeWidth = 58;
constexpr int TargetLineLead = 135;
constexpr int TargetLineTop = 5;
constexpr int TargetLineHeight = 13;
constexpr int TargetLineBadgeGap = 5;

// The help button in the main window's top right corner; its menu lists Help and Check for Updates... before
// the languages (the separator takes no key press).
constexpr QPoint HelpButton { 943 + 12, 42 + 12 };
constexpr int MenuItemsBeforeLanguages = 2;

// The DVD source chooser (520 x 207): its source buttons, the Browse beside the path (where the drive list
// shows until a source button for a path is pressed), OK, and a place between them that is no control.
constexpr QSize DvdChooserSize { 520, 207 };
constexpr QPoint DvdFolderButton { 299 + 47, 47 + 13 };
constexpr QPoint DvdImageButton { 205 + 47, 47 + 13 };
constexpr QRect DvdBrowseButton { 418, 118, 68, 20 };
constexpr QRect DvdOk { 418, 174, 68, 20 };
constexpr QPoint DvdAwayFromControls { 418 + 34, 156 };
constexpr QPoint DvdSourceButton { 469 + 55, 30 + 24 };

// Add Photo; the first row's Edit button, 150 pixels right of its Info button in the row's bottom strip, and
// its thumbnail; the slideshow editor (802 x 590) with Add Music and Close.
constexpr QPoint AddPhotoButton { 581 + 55, 30 + 24 };
constexpr QPoint FirstRowEditButton { 8 + 309, 96 + 101 };
constexpr QPoint FirstRowThumbnail { 8 + 60, 96 + 40 };
constexpr QSize SlideshowEditorSize { 802, 590 };
constexpr QPoint AddMusicButton { 519 + 41, 519 + 10 };
constexpr QPoint SlideshowCloseButton { 692 + 40, 556 + 10 };

// Add URL; the online source window (560 x 384) with its address box, Add, and a place above Add that is no
// control.
constexpr QPoint AddUrlButton { 132 + 55, 30 + 24 };
constexpr QSize OnlineSourceSize { 560, 384 };
constexpr QPoint OnlineAddressEdit { 20 + 200, 60 + 11 };
constexpr QRect OnlineAddButton { 340, 352, 95, 20 };
constexpr QPoint OnlineAwayFromControls { 340 + 47, 347 };

// The video edit window (524 x 593): the player's Play, the page buttons (104 wide from 12, 2 apart), the
// page below them at (12, 428) and Done.
constexpr QSize VideoEditorSize { 524, 593 };
constexpr QPoint EditorPlayButton { 12 + 15, 342 + 15 };
// The play button's place, the time bar with the clock beside it, and a place below them that is no control,
// where the pointer hides nothing of the preview (the screen is read with the pointer on it).
constexpr QRect EditorPlayButtonPlace { 12, 342, 30, 30 };
constexpr QRect EditorClock { 84, 343, 428, 28 };
constexpr QPoint EditorAwayFromPreview { 262, 378 };
// How many presses of Play may come to nothing before the preview counts as broken.
constexpr int MaxPlayPresses = 3;
constexpr QPoint EditorDoneButton { 424 + 44, 556 + 14 };
constexpr QPoint EditorApplyToAllButton { 318 + 50, 556 + 14 };
constexpr QPoint SubtitlePageButton { 12 + 106 + 52, 390 + 15 };
constexpr QPoint CropPageButton { 12 + 2 * 106 + 52, 390 + 15 };
constexpr QPoint TrimPageButton { 12 + 3 * 106 + 52, 390 + 15 };
constexpr QPoint PageTopLeft { 12, 428 };
constexpr QPoint EnablePageCheckBox = PageTopLeft + QPoint(16 + 8, 12 + 8);
// The trim pickers (90 wide, their arrows at the right end): the start's seconds are the last field of its
// text, right before the arrows.
constexpr QPoint TrimStartSeconds = PageTopLeft + QPoint(120 + 66, 46 + 12);
constexpr QPoint TrimEndPicker = PageTopLeft + QPoint(320 + 45, 46 + 12);
// The crop's Left box: it follows its caption ("Left:" from 48), 56 wide; Top, Width and Height follow it
// in the keyboard's order.
constexpr QPoint CropLeftEdit = PageTopLeft + QPoint(48 + 52, 50 + 11);
constexpr QPoint AutoExpandCheckBox = PageTopLeft + QPoint(16 + 8, 98 + 9);
// The Subtitle page's Extra and the Add beside its path.
constexpr QPoint ExtraSubtitleCheckBox = PageTopLeft + QPoint(36 + 8, 81 + 9);
constexpr QPoint AddSubtitleButton = PageTopLeft + QPoint(426 + 28, 79 + 12);

// The progress window's Stop.
constexpr QPoint ProgressStopButton { 444 + 40, 168 + 40 };

// Opens a file or folder dialog with the click and answers it with the text.
void answerDialogOpenedBy(const JourneyProgram& user, const Window& window, QPoint button, const QString& text)
{
    const JourneyStep step("answer a file dialog");
    const QList<Window> before = user.windows();
    user.click(window, button);
    const Window dialog = user.waitForNewWindow(before);
    ASSERT_TRUE(dialog.isValid()) << "no file dialog";
    user.pasteIntoFileDialog(dialog, text);
    ASSERT_TRUE(user.waitForWindowGone(dialog)) << "the file dialog stayed";
}

// Waits for the window to have drawn: a window shows before it draws, and a look at it in between sees one
// level everywhere, against which what a press brings could not be told. False when it never drew.
bool waitForDrawn(const JourneyProgram& user, const Window& window)
{
    return window.isValid() && JourneyProgram::waitFor([&] {
        const QByteArray whole = user.greyPixels(window, QRect(QPoint(0, 0), window.place.size()));
        return !whole.isEmpty() && whole.count(whole.front()) != whole.size();
    });
}

// The part of the window as it shows once drawn to its end (two looks alike); empty when it never came to rest.
QByteArray lookAtRest(const JourneyProgram& user, const Window& window, const QRect& part)
{
    QByteArray last;
    QByteArray rest;
    JourneyProgram::waitFor([&] {
        const QByteArray now = user.greyPixels(window, part);
        if (!now.isEmpty() && now == last)
            rest = now;
        last = now;
        return !rest.isEmpty();
    });
    return rest;
}

// The picture that the part of the window comes to show in place of `before`, drawn to its end (two looks
// alike); empty when none came. The chooser, for one, builds what a press on a row asks for after the press, so
// a click that comes before that shows would still hit the rows or tiles shown before.
QByteArray lookOtherThan(const JourneyProgram& user, const Window& window, const QRect& part, const QByteArray& before)
{
    QByteArray last;
    QByteArray shown;
    JourneyProgram::waitFor([&] {
        const QByteArray now = user.greyPixels(window, part);
        if (!now.isEmpty() && now != before && now == last)
            shown = now;
        last = now;
        return !shown.isEmpty();
    });
    return shown;
}

bool comesToShowOther(const JourneyProgram& user, const Window& window, const QRect& part, const QByteArray& before)
{
    return !lookOtherThan(user, window, part, before).isEmpty();
}

// How many presses on a button that takes them a window may ignore before it counts as stuck.
constexpr int MaxPresses = 3;

// Presses the button of the window until the window goes; true once it went. The button takes presses by now,
// and looks `unpointed` with the pointer away from it. A press is made again only once it visibly failed: before
// each press the button is seen to answer the pointer resting on it, and after the press the pointer moves
// `away`, onto no control; the button drawn as it was before the pointer came, with the window still there,
// shows that the window handled the press and stayed.
bool pressUntilGone(
    const JourneyProgram& user, const Window& window, const QRect& button, const QByteArray& unpointed, QPoint away)
{
    const auto look = [&] { return user.greyPixels(window, button); };
    user.pointAt(window, away);
    for (int press = 0; press < MaxPresses; ++press) {
        user.pointAt(window, button.center());
        if (!JourneyProgram::waitFor([&] {
                const QByteArray now = look();
                return !now.isEmpty() && now != unpointed;
            }))
            return false;
        user.click(window, button.center());
        user.pointAt(window, away);
        bool gone = false;
        // The window is looked for after its button: a window shown then was shown when the button was read.
        const bool seen = JourneyProgram::waitFor([&] {
            const bool asBefore = look() == unpointed;
            gone = !user.isShown(window);
            return gone || asBefore;
        });
        if (gone)
            return true;
        if (!seen)
            return false;
    }
    return false;
}

// Add Video in the main window's top strip, and a place on the strip left of it that is no control.
constexpr QRect AddVideoPlace { 19, 30, 110, 48 };
constexpr QPoint TopStripAwayFromButtons { 8, 54 };

// Presses the button once the window takes the press: the button answers the pointer resting on it, which a
// window shows only while it handles input (not while a dialog holds it, nor before its start has settled).
// The button is looked at on its left side, with the pointer resting on its right: the screen's picture
// holds the pointer too.
bool pressWhenReady(const JourneyProgram& user, const Window& window, const QRect& button, QPoint away)
{
    const QRect looked(button.topLeft(), QSize(button.width() * 2 / 5, button.height()));
    const QPoint rest(button.left() + button.width() * 4 / 5, button.center().y());
    user.pointAt(window, away);
    const QByteArray unpointed = lookAtRest(user, window, looked);
    if (unpointed.isEmpty())
        return false;
    user.pointAt(window, rest);
    if (!comesToShowOther(user, window, looked, unpointed))
        return false;
    user.click(window, rest);
    return true;
}

// Where a category's row is: counted from the top of the unscrolled list (recent profiles 35, then a
// 21-pixel header, then HD and Editing or DVD Backup) or from the end of the list scrolled to its end
// (Common Video and Common Audio, for DVD sources Audio, are the last rows of both catalogues).
struct CategoryPlace {
    bool fromEnd;
    int middle; // from the top, or rows from the end
};
CategoryPlace placeOf(Category category)
{
    switch (category) {
    case Category::HdAndEditing:
    case Category::DvdBackup:
        return { false, 35 + 21 + CategoryRowHeight / 2 };
    case Category::Android:
        // Below HD and Editing: the Device Profile header, then Apple.
        return { false, 35 + 21 + CategoryRowHeight + 21 + CategoryRowHeight + CategoryRowHeight / 2 };
    case Category::DvdDevices:
        // Below DVD Backup: the Free Use header, Computers, then the Device Profile header.
        return { false, 35 + 3 * (21 + CategoryRowHeight) - CategoryRowHeight / 2 };
    case Category::DvdConsoles:
        // Right below Tablets and Phones.
        return { false, 35 + 3 * (21 + CategoryRowHeight) + CategoryRowHeight / 2 };
    case Category::CommonVideo:
    case Category::DvdCommonVideo:
        break;
    case Category::DvdAudio:
        return { true, 1 };
    }
    return { true, 2 };
}

} // namespace

QString clip(const QString& folder, const QString& name, int seconds)
{
    const QString made = TestMedia::ffmpegFixture(QStringLiteral("journey-clip.mp4"),
        TestMedia::videoInput(seconds) + TestMedia::toneInput(seconds) + TestMedia::h264Options()
            + QStringList { QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest") });
    // The user's file carries a name of its own, so that its output can be told.
    const QString named = QDir(folder).filePath(name + QStringLiteral(".mp4"));
    return !made.isEmpty() && QFile::copy(made, named) ? named : QString();
}

QString greyClip(const QString& folder, const QString& name)
{
    const QString made = TestMedia::ffmpegFixture(QStringLiteral("journey-grey-clip.mp4"),
        QStringList { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("color=c=0x808080:size=320x180:rate=25:duration=3") }
            + TestMedia::toneInput(3) + TestMedia::h264Options()
            + QStringList { QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest") });
    const QString named = QDir(folder).filePath(name + QStringLiteral(".mp4"));
    return !made.isEmpty() && QFile::copy(made, named) ? named : QString();
}

double midGreyShare(const QByteArray& grey)
{
    if (grey.isEmpty())
        return 0;
    const auto mid
        = std::count_if(grey.begin(), grey.end(), [](char value) { return std::abs(int(uchar(value)) - 128) < 20; });
    return double(mid) / double(grey.size());
}

QPoint rowProfileBadge(int row)
{
    return ListTopLeft + QPoint(ListWidth - 55 - BadgeWidth / 2, row * VideoRowPitch + BadgeMiddle);
}

QRect rowTargetLine(int row)
{
    const int badgeLeft = ListWidth - 55 - BadgeWidth;
    return QRect(ListTopLeft + QPoint(badgeLeft - TargetLineLead, row * VideoRowPitch + TargetLineTop),
        QSize(TargetLineLead - TargetLineBadgeGap, TargetLineHeight));
}

void chooseLanguage(const JourneyProgram& user, MenuLanguage language)
{
    const JourneyStep step("choose a language");
    const QList<Window> before = user.windows();
    user.click(user.mainWindow(), HelpButton);
    ASSERT_TRUE(user.waitForNewWindow(before).isValid()) << "no help menu";
    for (int press = 0; press < MenuItemsBeforeLanguages + int(language); ++press)
        user.key(user.mainWindow(), QStringLiteral("Down"));
    user.key(user.mainWindow(), QStringLiteral("Return"));
}

void addUrl(const JourneyProgram& user, const QString& address)
{
    const JourneyStep step("add an address");
    user.click(user.mainWindow(), AddUrlButton);
    const Window form = user.waitForWindow(JourneyProgram::sized(OnlineSourceSize.width(), OnlineSourceSize.height()));
    ASSERT_TRUE(form.isValid()) << "no online source window";
    user.click(form, OnlineAddressEdit);
    user.type(form, address);
    // Read back before Enter: an address that took a key twice or lost one would be read, and fail, as the
    // program's answer to another address.
    const QString held = user.copyFocusedText(form);
    ASSERT_EQ(held, address) << "the online source window's address box took other keys than typed";
    // Add takes no press until the address's formats are read, and is drawn off till then.
    const QByteArray addOff = lookAtRest(user, form, OnlineAddButton);
    // Enter reads the address's formats.
    user.key(form, QStringLiteral("Return"));
    const QByteArray addOn = lookOtherThan(user, form, OnlineAddButton, addOff);
    ASSERT_FALSE(addOn.isEmpty()) << "Add stayed off: no formats were read";
    ASSERT_TRUE(pressUntilGone(user, form, OnlineAddButton, addOn, OnlineAwayFromControls))
        << "the online source window stayed";
}

namespace {

// A point given by its distance to the window's bottom-right corner, in the window's own pixels.
QPoint fromCorner(const Window& window, QPoint distance)
{
    return QPoint(window.place.width(), window.place.height()) - distance;
}

// The file dialog of Add Video, opened by the click or answer the caller makes next, with the files chosen.
void chooseVideoFiles(const JourneyProgram& user, const std::function<void()>& open, const QStringList& paths)
{
    const JourneyStep step("choose video files");
    const QList<Window> before = user.windows();
    open();
    const Window dialog = user.waitForNewWindow(before);
    ASSERT_TRUE(dialog.isValid()) << "no file dialog";
    // The whole paths in one step: the dialog takes them whatever folder it shows, and needs no folder read
    // before it can choose them.
    QStringList quoted;
    for (const QString& path : paths)
        quoted.append(u'"' + QFileInfo(path).absoluteFilePath() + u'"');
    user.pasteIntoFileDialog(dialog, quoted.join(u' '));
    ASSERT_TRUE(user.waitForWindowGone(dialog)) << "the file dialog stayed";
}

} // namespace

void addVideoFiles(const JourneyProgram& user, const QStringList& paths)
{
    const JourneyStep step("add video files");
    chooseVideoFiles(
        user,
        [&] {
            EXPECT_TRUE(pressWhenReady(user, user.mainWindow(), AddVideoPlace, TopStripAwayFromButtons))
                << "Add Video never answered the pointer";
        },
        paths);
}

void addVideoFilesForMp4(const JourneyProgram& user, const QStringList& paths)
{
    const JourneyStep step("add video files for MP4");
    addVideoFiles(user, paths);
    if (!testing::Test::HasFatalFailure())
        chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
}

void addVideoFilesInPlaceOfTheList(const JourneyProgram& user, const QStringList& paths)
{
    const JourneyStep step("add video files in place of the list");
    user.click(user.mainWindow(), AddVideoButton);
    const Window question
        = user.waitForWindow([](const Window& window) { return window.place.width() == OneSourceQuestionWidth; });
    ASSERT_TRUE(question.isValid()) << "Add Video asked nothing";
    chooseVideoFiles(
        user, [&] { user.click(question, fromCorner(question, OneSourceContinueFromCorner)); }, paths);
}

JourneyProgram::Window waitForChooser(const JourneyProgram& user)
{
    const Window chooser = user.waitForWindow(JourneyProgram::sized(ChooserWidth, ChooserHeight));
    return waitForDrawn(user, chooser) ? chooser : Window();
}

namespace {

// Clicks the category's row, scrolled to it, and waits until the part of the chooser shows what it brings.
void clickCategory(const JourneyProgram& user, const Window& chooser, Category category, const QRect& brought)
{
    const CategoryPlace place = placeOf(category);
    QPoint row { CategoryLeft, CategoryTop + place.middle };
    if (place.fromEnd) {
        user.scroll(chooser, { CategoryLeft, CategoryTop + CategoryListHeight / 2 }, WheelNotchesToEnd);
        row.setY(CategoryTop + CategoryListHeight - place.middle * CategoryRowHeight + CategoryRowHeight / 2);
    }
    const QByteArray before = user.greyPixels(chooser, brought);
    user.click(chooser, row);
    ASSERT_TRUE(comesToShowOther(user, chooser, brought, before)) << "the category's press showed nothing new";
}

void clickTileAndConfirm(const JourneyProgram& user, const Window& chooser, int tile)
{
    if (tile >= 0) {
        user.click(chooser, { TileLeft, TileTop + tile * TileHeight + TileHeight / 2 });
    } else {
        const QPoint tiles { TileLeft, TileTop + TileListHeight / 2 };
        user.scroll(chooser, tiles, TileWheelNotchesToEnd);
        user.click(chooser, { TileLeft, TileTop + TileListHeight + tile * TileHeight + TileHeight / 2 });
    }
    user.click(chooser, ChooserOk);
    ASSERT_TRUE(user.waitForWindowGone(chooser)) << "the chooser stayed";
}

} // namespace

void chooseProfile(const JourneyProgram& user, Category category, int tile)
{
    const JourneyStep step("choose a profile");
    const Window chooser = waitForChooser(user);
    ASSERT_TRUE(chooser.isValid()) << "no profile chooser";
    clickCategory(user, chooser, category, ChooserListing);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    clickTileAndConfirm(user, chooser, tile);
}

void chooseFirstShownProfile(const JourneyProgram& user, int tile)
{
    const JourneyStep step("choose a profile shown first");
    const Window chooser = waitForChooser(user);
    ASSERT_TRUE(chooser.isValid()) << "no profile chooser";
    clickTileAndConfirm(user, chooser, tile);
}

void chooseProfileAtLowQuality(const JourneyProgram& user, Category category, int tile)
{
    const JourneyStep step("choose a profile at low quality");
    const Window chooser = waitForChooser(user);
    ASSERT_TRUE(chooser.isValid()) << "no profile chooser";
    clickCategory(user, chooser, category, ChooserListing);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The press on the slider picks the tile too; the first tile stands 1 pixel below the list's top.
    const int tileTop = std::max(tile * TileHeight, 1);
    user.click(chooser, TileListTopLeft + QPoint(0, tileTop) + TileLowQuality);
    user.click(chooser, ChooserOk);
    ASSERT_TRUE(user.waitForWindowGone(chooser)) << "the chooser stayed";
}

void chooseGroupedProfile(const JourneyProgram& user, Category category, int group, int tile)
{
    const JourneyStep step("choose a profile of a group");
    const Window chooser = waitForChooser(user);
    ASSERT_TRUE(chooser.isValid()) << "no profile chooser";
    // The groups come out from under the categories as those slide away, in rows as high. A press that falls on
    // the categories is lost, and the user, seeing the chooser come to rest with no tiles, presses again; a
    // press still to be handled is waited for, as a slow machine handles it late.
    clickCategory(user, chooser, category, ChooserColumn);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const auto listingOf = [](const QByteArray& panes) {
        QByteArray listing;
        if (panes.size() != qsizetype(ChooserPanes.width()) * ChooserPanes.height())
            return listing;
        for (int y = ChooserListing.top(); y <= ChooserListing.bottom(); ++y)
            listing += panes.mid(qsizetype(y - ChooserPanes.top()) * ChooserPanes.width()
                    + (ChooserListing.left() - ChooserPanes.left()),
                ChooserListing.width());
        return listing;
    };
    const QByteArray noGroup = listingOf(user.greyPixels(chooser, ChooserPanes));
    bool pressed = false;
    QByteArray last;
    const bool listed = JourneyProgram::waitFor([&] {
        if (!pressed) {
            user.click(chooser, { CategoryLeft, CategoryTop + group * CategoryRowHeight + CategoryRowHeight / 2 });
            pressed = true;
            last.clear();
            return false;
        }
        const QByteArray now = user.greyPixels(chooser, ChooserPanes);
        const bool resting = !now.isEmpty() && now == last;
        last = now;
        if (!resting)
            return false;
        if (listingOf(now) != noGroup)
            return true;
        pressed = false;
        return false;
    });
    ASSERT_TRUE(listed) << "the group's press showed no tiles";
    clickTileAndConfirm(user, chooser, tile);
}

void addPhotoFolder(const JourneyProgram& user, const QString& folder)
{
    const JourneyStep step("add a photo folder");
    answerDialogOpenedBy(user, user.mainWindow(), AddPhotoButton, folder);
}

JourneyProgram::Window openFirstRowsSlideshowEditor(const JourneyProgram& user)
{
    const JourneyStep step("open the slideshow editor");
    user.click(user.mainWindow(), FirstRowEditButton);
    return user.waitForWindow(JourneyProgram::sized(SlideshowEditorSize.width(), SlideshowEditorSize.height()));
}

JourneyProgram::Window openFirstRowsVideoEditor(const JourneyProgram& user)
{
    return openRowsVideoEditor(user, 0);
}

JourneyProgram::Window openRowsVideoEditor(const JourneyProgram& user, int row)
{
    const JourneyStep step("open a row's video edit window");
    user.click(user.mainWindow(), FirstRowEditButton + QPoint(0, row * VideoRowPitch));
    return user.waitForWindow(JourneyProgram::sized(VideoEditorSize.width(), VideoEditorSize.height()));
}

JourneyProgram::Window openDiscTitleEditor(const JourneyProgram& user, int title)
{
    const JourneyStep step("open a title's video edit window");
    user.click(user.mainWindow(), ListTopLeft + FirstTitleEditButton + QPoint(0, title * (TitleRowHeight + 2)));
    return user.waitForWindow(JourneyProgram::sized(VideoEditorSize.width(), VideoEditorSize.height()));
}

void tickDiscTitle(const JourneyProgram& user, int title)
{
    const JourneyStep step("tick a disc's title");
    user.click(user.mainWindow(), ListTopLeft + FirstTitleCheckBox + QPoint(0, title * (TitleRowHeight + 2)));
}

void chooseTitleSoundTrack(const JourneyProgram& user, int title, int track)
{
    const JourneyStep step("choose a title's sound track");
    const QList<Window> before = user.windows();
    user.click(user.mainWindow(), ListTopLeft + FirstTitleAudioList + QPoint(0, title * (TitleRowHeight + 2)));
    const Window list = user.waitForNewWindow(before);
    ASSERT_TRUE(list.isValid()) << "the title's audio list did not open";
    // The open list takes the keys of the window it opened from, as a menu does; it opens at the track chosen before.
    user.key(user.mainWindow(), QStringLiteral("Home"));
    for (int press = 0; press < track; ++press)
        user.key(user.mainWindow(), QStringLiteral("Down"));
    user.key(user.mainWindow(), QStringLiteral("Return"));
    ASSERT_TRUE(user.waitForWindowGone(list)) << "the title's audio list stayed open";
}

void tickMergeTitles(const JourneyProgram& user)
{
    const JourneyStep step("tick Merge titles");
    user.click(user.mainWindow(), ListTopLeft + MergeTitlesBox);
}

void makeRowCurrent(const JourneyProgram& user, int row)
{
    const JourneyStep step("make a row current");
    user.click(user.mainWindow(), FirstRowThumbnail + QPoint(0, row * VideoRowPitch));
}

namespace {

// Replaces what the focused box holds with the text.
void retype(const JourneyProgram& user, const Window& window, const QString& text)
{
    user.key(window, QStringLiteral("ctrl+a"));
    user.type(window, text);
}

} // namespace

void trim(const JourneyProgram& user, const Window& editor, const QString& startSeconds, const QString& end)
{
    const JourneyStep step("type a trim");
    user.click(editor, TrimPageButton);
    user.click(editor, EnablePageCheckBox);
    user.click(editor, TrimStartSeconds);
    user.type(editor, startSeconds);
    // Each picker is read back before the journey goes on, as it shows the time ("00:00:02").
    const QString startShown = user.copyFocusedText(editor);
    ASSERT_EQ(startShown, QStringLiteral("00:00:") + startSeconds) << "the trim's start took other keys than typed";
    user.click(editor, TrimEndPicker);
    retype(user, editor, end);
    const QString endShown = user.copyFocusedText(editor);
    const QString endTyped = end.mid(0, 2) + u':' + end.mid(2, 2) + u':' + end.mid(4, 2);
    ASSERT_EQ(endShown, endTyped) << "the trim's end took other keys than typed";
}

void typeCrop(const JourneyProgram& user, const Window& editor, const QRect& crop)
{
    const JourneyStep step("type a crop");
    // Each press is made once and seen to take before the next: a busy machine handles it late, and a second
    // press on Enable Crop would take the tick away again.
    const QRect page(PageTopLeft, QSize(480, 100));
    const auto pressAndSeeTaken = [&](QPoint at) {
        const QByteArray before = user.greyPixels(editor, page);
        user.click(editor, at);
        return JourneyProgram::waitFor([&] { return user.greyPixels(editor, page) != before; });
    };
    ASSERT_TRUE(pressAndSeeTaken(CropPageButton)) << "the Crop & Expand page did not show";
    ASSERT_TRUE(pressAndSeeTaken(EnablePageCheckBox)) << "Enable Crop did not take";
    user.click(editor, CropLeftEdit);
    // Each box is read back before the next is typed: a busy machine takes the keys late, and a box that holds
    // another number than typed is told with what every box held.
    const char* const names[] = { "Left", "Top", "Width", "Height" };
    const int values[] = { crop.left(), crop.top(), crop.width(), crop.height() };
    QStringList held;
    const auto heldText = [&] { return held.join(QStringLiteral(", ")).toStdString(); };
    for (int box = 0; box < 4; ++box) {
        if (box > 0)
            user.key(editor, QStringLiteral("Tab"));
        retype(user, editor, QString::number(values[box]));
        held.append(user.copyFocusedText(editor));
        ASSERT_EQ(held.last(), QString::number(values[box]))
            << "the crop's " << names[box] << " box took another number; the boxes held " << heldText();
    }
    // Leaving a box settles the four around its number: each typed before the last is read again, going back.
    for (int box = 2; box >= 0; --box) {
        user.key(editor, QStringLiteral("shift+Tab"));
        held[box] = user.copyFocusedText(editor);
        ASSERT_EQ(held[box], QString::number(values[box]))
            << "the crop's " << names[box] << " box changed once the boxes were left; they hold " << heldText();
    }
}

namespace {

// The grey pixels of `part` out of those of `whole` (both places in the same window); empty when `grey` does
// not hold all of `whole`.
QByteArray partOf(const QByteArray& grey, const QRect& whole, const QRect& part)
{
    QByteArray cut;
    if (grey.size() != qsizetype(whole.width()) * whole.height() || !whole.contains(part))
        return cut;
    for (int y = part.top(); y <= part.bottom(); ++y)
        cut += grey.mid(qsizetype(y - whole.top()) * whole.width() + (part.left() - whole.left()), part.width());
    return cut;
}

// Whether the edit window's preview, in the grey pixels of EditorPreviewControls, has its play button offer Play (the
// preview is stopped or paused) rather than Pause: Play's white triangle covers the button's middle, where
// Pause leaves the gap between its bars.
bool offersPlay(const QByteArray& preview)
{
    const QByteArray button = partOf(preview, EditorPreviewControls, EditorPlayButtonPlace);
    if (button.isEmpty())
        return false;
    const int width = EditorPlayButtonPlace.width();
    const auto middleRow = button.begin() + EditorPlayButtonPlace.height() / 2 * width;
    return std::all_of(
        middleRow + width / 2 - 2, middleRow + width / 2 + 2, [](char level) { return uchar(level) > 200; });
}

} // namespace

void playAndDone(const JourneyProgram& user, const Window& editor)
{
    const JourneyStep step("play to the end and Done");
    // Each wait lasts as long as the preview's controls move.
    const auto look = [&] { return user.greyPixels(editor, EditorPreviewControls); };
    user.pointAt(editor, EditorAwayFromPreview);
    // The window plays its preview by itself as it opens, and Play pauses a preview that plays: the user lets
    // that playing end first, the button offering Play.
    QByteArray rest;
    ASSERT_TRUE(JourneyProgram::waitWhileProgressing(
        [&] {
            rest = look();
            return offersPlay(rest);
        },
        look))
        << "the preview that the window started did not end";
    const QByteArray restingClock = partOf(rest, EditorPreviewControls, EditorClock);
    // Pressed, Play shows Pause while the preview starts and plays, and offers Play again once it has played to
    // its end. On a busy machine a look at the screen may take longer than the clip plays, so the preview counts
    // as run once the button was seen to show Pause or the clock to move. Play is pressed again only when the
    // press visibly failed: the preview came to rest offering Play without either.
    for (int press = 0; press < MaxPlayPresses; ++press) {
        user.click(editor, EditorPlayButton);
        user.pointAt(editor, EditorAwayFromPreview);
        bool ran = false;
        const bool ended = JourneyProgram::waitWhileProgressing(
            [&] {
                const QByteArray now = look();
                if (now.isEmpty())
                    return false;
                const bool playOffered = offersPlay(now);
                ran = ran || !playOffered || partOf(now, EditorPreviewControls, EditorClock) != restingClock;
                return playOffered && ran;
            },
            look);
        if (ended) {
            done(user, editor);
            return;
        }
        ASSERT_FALSE(ran) << "the preview stopped moving before its end";
    }
    FAIL() << "Play was pressed " << MaxPlayPresses << " times and the preview never ran";
}

void done(const JourneyProgram& user, const Window& editor)
{
    const JourneyStep step("Done");
    user.click(editor, EditorDoneButton);
    ASSERT_TRUE(user.waitForWindowGone(editor)) << "the video edit window stayed";
}

void autoExpandForAll(const JourneyProgram& user, const Window& editor)
{
    const JourneyStep step("auto expand for all");
    user.click(editor, CropPageButton);
    user.click(editor, AutoExpandCheckBox);
    user.click(editor, EditorApplyToAllButton);
    ASSERT_TRUE(user.waitForWindowGone(editor)) << "the video edit window stayed";
}

void useOwnSubtitle(const JourneyProgram& user, const Window& editor)
{
    const JourneyStep step("use the source's own subtitle");
    user.click(editor, SubtitlePageButton);
    user.click(editor, EnablePageCheckBox);
}

void useSubtitleFile(const JourneyProgram& user, const Window& editor)
{
    const JourneyStep step("use a subtitle file");
    useOwnSubtitle(user, editor);
    user.click(editor, ExtraSubtitleCheckBox);
}

void addSubtitleFile(const JourneyProgram& user, const Window& editor, const QString& file)
{
    const JourneyStep step("add a subtitle file");
    answerDialogOpenedBy(user, editor, AddSubtitleButton, file);
}

void burnInSubtitleFile(const JourneyProgram& user, const Window& editor, const QString& file)
{
    const JourneyStep step("burn in a subtitle file");
    useSubtitleFile(user, editor);
    addSubtitleFile(user, editor, file);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    done(user, editor);
}

void addMusicAndClose(const JourneyProgram& user, const Window& editor, const QString& music)
{
    const JourneyStep step("add music and close");
    answerDialogOpenedBy(user, editor, AddMusicButton, music);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    closeSlideshowEditor(user, editor);
}

void closeSlideshowEditor(const JourneyProgram& user, const Window& editor)
{
    const JourneyStep step("close the slideshow editor");
    user.click(editor, SlideshowCloseButton);
    ASSERT_TRUE(user.waitForWindowGone(editor)) << "the slideshow editor stayed";
}

void addDvd(const JourneyProgram& user, DvdSource kind, const QString& path)
{
    const JourneyStep step("add a DVD");
    user.click(user.mainWindow(), DvdSourceButton);
    const Window chooser = user.waitForWindow(JourneyProgram::sized(DvdChooserSize.width(), DvdChooserSize.height()));
    ASSERT_TRUE(chooser.isValid()) << "no DVD source chooser";
    ASSERT_TRUE(waitForDrawn(user, chooser)) << "the DVD source chooser never drew";
    // The source button puts the empty path box and Browse in place of the drive list, and turns OK off until a
    // path is chosen.
    const QByteArray driveList = lookAtRest(user, chooser, DvdBrowseButton);
    user.click(chooser, kind == DvdSource::Folder ? DvdFolderButton : DvdImageButton);
    ASSERT_TRUE(comesToShowOther(user, chooser, DvdBrowseButton, driveList)) << "no Browse came";
    const QByteArray okOff = user.greyPixels(chooser, DvdOk);
    answerDialogOpenedBy(user, chooser, DvdBrowseButton.center(), path);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // OK turns on as the path box shows the path, once the chooser has taken the dialog's answer, which on a busy
    // machine comes well after the dialog went; OK ignores a press before that.
    const QByteArray okOn = lookOtherThan(user, chooser, DvdOk, okOff);
    ASSERT_FALSE(okOn.isEmpty()) << "OK stayed off";
    ASSERT_TRUE(pressUntilGone(user, chooser, DvdOk, okOn, DvdAwayFromControls)) << "the DVD source chooser stayed";
}

void addDvdFolderForMp4(const JourneyProgram& user, const QString& folder)
{
    const JourneyStep step("add a DVD folder for MP4");
    addDvd(user, DvdSource::Folder, folder);
    if (!testing::Test::HasFatalFailure())
        chooseProfile(user, Category::DvdCommonVideo, DvdMp4Tile);
}

void browseDestination(const JourneyProgram& user, const QString& folder)
{
    const JourneyStep step("browse to a destination");
    answerDialogOpenedBy(user, user.mainWindow(), DestinationBrowseButton, folder);
}

void startConversion(const JourneyProgram& user, const QString& folder, const QString& video)
{
    const JourneyStep step("start a conversion");
    browseDestination(user, folder);
    if (testing::Test::HasFatalFailure())
        return;
    addVideoFilesForMp4(user, { video });
    if (testing::Test::HasFatalFailure())
        return;
    user.click(user.mainWindow(), RunButton);
}

void stopAndConfirm(const JourneyProgram& user, const Window& progress)
{
    const JourneyStep step("stop and confirm");
    user.click(progress, ProgressStopButton);
    ASSERT_TRUE(user.waitForWindow(JourneyProgram::sized(MessageWidth, MessageHeight)).isValid())
        << "Stop asked nothing";
    ASSERT_TRUE(confirmMessage(user));
}

bool confirmMessage(const JourneyProgram& user)
{
    const JourneyStep step("confirm a message");
    const Window message = user.waitForWindow(JourneyProgram::sized(MessageWidth, MessageHeight));
    if (!message.isValid())
        return false;
    user.click(message, MessageOk);
    return user.waitForWindowGone(message);
}

bool messageShown(const JourneyProgram& user)
{
    const JourneyProgram::WindowTest message = JourneyProgram::sized(MessageWidth, MessageHeight);
    const QList<Window> shown = user.windows();
    return std::any_of(shown.begin(), shown.end(), message);
}

JourneyProgram::Window waitForLongMessage(const JourneyProgram& user)
{
    return user.waitForWindow([](const Window& window) {
        const QSize size = window.place.size();
        // Neither the chooser, the main window nor the one-source question, which are as tall.
        return size.width() >= MessageWidth && size.height() > MessageHeight
            && size != QSize(ChooserWidth, ChooserHeight) && size != MainWindowSize
            && size.width() != OneSourceQuestionWidth;
    });
}

bool confirm(const JourneyProgram& user, const Window& message)
{
    const JourneyStep step("confirm a message box");
    user.click(message, fromCorner(message, MessageOkFromCorner));
    return user.waitForWindowGone(message);
}

bool chooserShown(const JourneyProgram& user)
{
    const QList<Window> shown = user.windows();
    return std::any_of(shown.begin(), shown.end(),
        [](const Window& window) { return window.place.size() == QSize(ChooserWidth, ChooserHeight); });
}

void useSafeMode(const JourneyProgram& user)
{
    const JourneyStep step("tick Safe Mode");
    user.click(user.mainWindow(), SafeModeCheckBox);
    const Window note = waitForLongMessage(user);
    ASSERT_TRUE(note.isValid()) << "no note on safe mode";
    ASSERT_TRUE(confirm(user, note));
}

bool runAndConfirm(const JourneyProgram& user)
{
    const JourneyStep step("run and confirm its end");
    user.click(user.mainWindow(), RunButton);
    // A run lasts as long as the machine makes it last: its end is waited for while it writes.
    if (!JourneyProgram::waitWhileProgressing([&] { return messageShown(user); }, [&] { return user.writtenInHome(); }))
        return false;
    return confirmMessage(user);
}

Window runToErrorList(const JourneyProgram& user)
{
    const JourneyStep step("run to the error list");
    user.click(user.mainWindow(), RunButton);
    const Window progress = user.waitForWindow(JourneyProgram::sized(ProgressWidth, ProgressHeight));
    if (!progress.isValid())
        return {};
    return user.waitForWindow([&](const Window& window) {
        return window.id != progress.id && window.place.size() == QSize(ProgressWidth, ProgressHeight);
    });
}

QString errorListText(const JourneyProgram& user, const Window& errors)
{
    const JourneyStep step("copy the error list");
    user.click(errors, ErrorListText);
    return user.copyFocusedText(errors);
}

namespace {

// The share of the pixels of the columns [left, right) that are not black, in grey pixels `width` a row.
double litShare(const QByteArray& grey, int width, int left, int right)
{
    const int rows = int(grey.size()) / width;
    int lit = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = left; x < right; ++x)
            lit += uchar(grey[y * width + x]) > 24;
    }
    return rows > 0 && right > left ? double(lit) / (rows * (right - left)) : 0;
}

} // namespace

bool saveToGallery(const JourneyProgram& user, const JourneyProgram::Window& window, const QString& name)
{
    const QDir gallery(QStringLiteral(VELT_GALLERY_DIR));
    return gallery.mkpath(QStringLiteral(".")) && user.saveScreenshot(gallery.filePath(name), window);
}

double shownDiscShape(const JourneyProgram& user, const JourneyProgram::Window& window, const QRect& part)
{
    return RoundPicture::discShape(user.greyPixels(window, part), part.width());
}

bool playsUprightPortrait(const JourneyProgram& user, const JourneyProgram::Window& window, const QRect& part)
{
    const QByteArray before = user.greyPixels(window, part);
    const QByteArray after = user.greyPixels(window, part);
    if (before.isEmpty() || after.isEmpty() || before == after)
        return false;
    // A 9:16 picture at the part's full height covers its middle third of a landscape part; a stretched one
    // covers all of it.
    const int width = part.width();
    for (const QByteArray& grey : { before, after }) {
        if (litShare(grey, width, 0, width * 27 / 100) > 0.02 || litShare(grey, width, width * 73 / 100, width) > 0.02
            || litShare(grey, width, width * 2 / 5, width * 3 / 5) < 0.5)
            return false;
    }
    return true;
}

} // namespace JourneySteps
