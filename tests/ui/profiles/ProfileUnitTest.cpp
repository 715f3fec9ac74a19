/*
 * Drives the profile form over the shipped catalogues with clicks, posted messages and direct
 * calls, and checks its lists, sliding columns, scroll bars and the choice it hands over. A click
 * posts a message, so the helpers follow it with deliver; a new tile listing posts a report of its
 * own, and OK is enabled once a second deliver has handled that. A category with groups starts a
 * timed slide, which finishSlides runs to its end before a group is pressed. The usual order is
 * BeginChoose, deliver, a category, perhaps a group, then a look at the tiles or an OK.
 */
#include "ProfileWindowsSupport.h"

#include "RunClicking.h"
#include "ShippedCatalogue.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyScrollBar.h"
#include "controls/SkinImages.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "platform/WinIniFile.h"
#include "profiles/ProfielManager.h"
#include "ui/chooser/ProfileItemManage.h"
#include "ui/chooser/ProfileSecondaryManage.h"
#include "ui/chooser/SecondaryMenu.h"
#include "ui/dialogs/AutoSizeLabel.h"

#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ProfileWindowsTest;

namespace {

// Keeps the order of the tiles, so a comparison with a list checks their sequence as well as their
// content.
QList<QByteArray> tileIds(const TProfileForm& form)
{
    QList<QByteArray> ids;
    for (int i = 0; i < form.TileList->RowCount(); ++i)
        ids.append(form.TileList->Tile(i)->Profile()->ID);
    return ids;
}

// Presses the category row and handles what it posts.
void pressCategory(TProfileForm& form, const QByteArray& id)
{
    TMajorMenu* row = categoryRow(form, id);
    // A fatal assertion leaves just this helper: a missing row is recorded as a failure and the
    // calling test goes on.
    ASSERT_NE(row, nullptr) << id.constData();
    DialogTest::click(row);
    deliver(&form);
}

// The index counts the rows of the category opened last, so that category has to be pressed first.
// The single deliver handles the press; the report of the new tile listing waits for the caller's
// next one.
void pressGroup(TProfileForm& form, int index)
{
    DialogTest::click(form.GroupList->Row(index));
    deliver(&form);
}

// The IDs of every tile a user reaches by pressing each category row but the recent row, and in a category
// that opens its groups each group row, then going back.
QSet<QByteArray> reachableProfiles(TProfileForm& form, int kind)
{
    QSet<QByteArray> reached;
    form.BeginChoose(kind);
    deliver(&form);
    for (int i = 0; i < form.CategoryList->RowCount(); ++i) {
        TMajorMenu* row = form.CategoryList->Row(i);
        // The recent row is left out so that a profile listed there and nowhere else does not
        // count as reached.
        if (!row->Major() || row->ClassName() == QLatin1String(TProfileMajorManage::RecentClass))
            continue;
        DialogTest::click(row);
        deliver(&form);
        // The move timer tells the two kinds of category apart: without groups no slide starts and
        // the tiles are already listed.
        if (!form.MoveTimer->isActive()) {
            for (const QByteArray& id : tileIds(form))
                reached.insert(id);
            continue;
        }
        // Both slides are run to their end because a press or a back click made during a slide is
        // ignored, and the walk would then miss groups or whole categories.
        finishSlides(form);
        for (int group = 0; group < form.GroupList->RowCount(); ++group) {
            pressGroup(form, group);
            for (const QByteArray& id : tileIds(form))
                reached.insert(id);
        }
        form.MajorButtonClick(form.MajorButton);
        finishSlides(form);
    }
    return reached;
}

// Before anything is recent, the recent row lists the profiles its category names instead of a blank pane.
TEST(ProfileForm, AChoiceStartsOnTheCategoryPageWithTheRecentRowListed)
{
    TProfileForm form(nullptr);
    EXPECT_TRUE(form.ProfilesLoaded);
    form.BeginChoose(TProfileForm::VideoSource);
    deliver(&form);

    ASSERT_GT(form.CategoryList->RowCount(), 3);
    EXPECT_EQ(form.CategoryList->Row(0)->ClassName(), QLatin1String(TProfileMajorManage::RecentClass));
    EXPECT_EQ(form.ItemLabel->text(), QStringLiteral("Frequently Used"));
    EXPECT_EQ(form.MajorLabel->text(), QStringLiteral("Output Profile Category"));
    // The order is part of the expectation. These tiles are there after one deliver, while OK
    // stays off until their report has been handled too.
    EXPECT_EQ(tileIds(form), (QList<QByteArray> { "002001001", "002001005", "004001001", "005001001", "006001001" }));
    EXPECT_FALSE(form.FirstRecentShow);
    EXPECT_FALSE(form.MyButtonDone->isEnabled());
    EXPECT_EQ(form.MajorBarPanel->x(), 0);
    EXPECT_FALSE(form.MajorButton->isVisibleTo(&form));
    EXPECT_TRUE(form.MajorScrollBar->isVisibleTo(&form));
    // Centred over the left column while the back button is hidden.
    EXPECT_EQ(form.MajorLabel->x(), (form.SecondScrollBar->x() - form.MajorLabel->width()) / 2);
    // The first tile's report enables OK, as after any listing.
    deliver(&form);
    EXPECT_TRUE(form.MyButtonDone->isEnabled());
}

TEST(ProfileForm, ACategoryWithGroupsSlidesOnceAndTheBackButtonSlidesBack)
{
    TProfileForm form(nullptr);
    form.BeginChoose(TProfileForm::VideoSource);
    deliver(&form);
    pressCategory(form, "C_APPLE");
    ASSERT_EQ(form.GroupList->RowCount(), 4);
    EXPECT_TRUE(form.MoveTimer->isActive());
    EXPECT_TRUE(form.MajorButton->isVisibleTo(&form));
    EXPECT_EQ(form.MajorLabel->text(), QStringLiteral("Apple"));
    // The caption makes room for the back button, now visible, and stands 5 pixels to its right
    // instead of centred.
    EXPECT_EQ(form.MajorLabel->x(), form.MajorButton->x() + form.MajorButton->width() + 5);

    // One tick made by hand, which moves the panel 20 pixels to the left and leaves the slide
    // unfinished for the checks below.
    form.MoveTimerTimer();
    EXPECT_EQ(form.MajorBarPanel->x(), -20);
    // A second press during the slide, and the back button, change nothing.
    TSecondaryMenu* firstGroup = form.GroupList->Row(0);
    pressCategory(form, "C_APPLE");
    // The same row object shows that the second press did not rebuild the group list.
    EXPECT_EQ(form.GroupList->Row(0), firstGroup);
    form.MajorButtonClick(form.MajorButton);
    EXPECT_FALSE(form.MajorTimer->isActive());

    // The way is 214 pixels in steps of 20. From -20, nine ticks reach -200 and a tenth covers the
    // last 14. The full way back below takes eleven: ten to cover 200 pixels and one for the rest.
    EXPECT_EQ(finishSlides(form), 10);
    EXPECT_EQ(form.MajorBarPanel->x(), -214);
    EXPECT_EQ(form.SecondaryBarPanel->x(), 0);

    pressGroup(form, 0);
    EXPECT_GT(form.TileList->RowCount(), 0);
    form.MajorButtonClick(form.MajorButton);
    // Going back empties the tile list and drops the category's selection at once, before the
    // slide ends, so OK has nothing to confirm and is off.
    EXPECT_EQ(form.TileList->RowCount(), 0);
    EXPECT_FALSE(categoryRow(form, "C_APPLE")->Selected());
    EXPECT_FALSE(form.MyButtonDone->isEnabled());
    EXPECT_EQ(finishSlides(form), 11);
    EXPECT_EQ(form.MajorBarPanel->x(), 0);
    EXPECT_FALSE(form.SecondaryBarPanel->isVisibleTo(&form));
    // The group column is hidden after the slide, but its rows are kept.
    EXPECT_EQ(form.GroupList->RowCount(), 4);
}

// The captions name what the columns show: a choice made in a category with groups leaves nothing of it over
// the category page of the next choice, whose caption stands where it stood the first time.
TEST(ProfileForm, EachChoiceStartsUnderTheCategoryCaptionWhateverTheLastOkChose)
{
    TProfileForm form(nullptr);
    form.BeginChoose(TProfileForm::VideoSource);
    deliver(&form);
    form.show();
    deliver(&form);
    // Text and place are taken from a fresh form and serve as the reference for the later choices
    // on the same form.
    const QString firstCaption = form.MajorLabel->text();
    const int firstPlace = form.MajorLabel->x();
    EXPECT_EQ(firstCaption, QStringLiteral("Output Profile Category"));
    form.hide();

    pressCategory(form, "C_APPLE");
    finishSlides(form);
    pressGroup(form, 0);
    deliver(&form);
    ASSERT_TRUE(form.MyButtonDone->isEnabled());
    ASSERT_EQ(DialogTest::runClicking(form, form.MyButtonDone), ModalResult::Ok);
    // Proves that the confirmed choice came from a group, which is the state that could leak into
    // the next choice.
    ASSERT_NE(form.CurrentSecondary, nullptr);

    // The order covers a second choice from the same catalogue first, then a change to the other
    // catalogue and back.
    for (int kind : { TProfileForm::VideoSource, TProfileForm::DvdSource, TProfileForm::VideoSource }) {
        form.BeginChoose(kind);
        deliver(&form);
        form.show();
        deliver(&form);
        EXPECT_EQ(form.MajorLabel->text(), firstCaption) << kind;
        EXPECT_EQ(form.MajorLabel->x(), firstPlace) << kind;
        EXPECT_EQ(form.ItemLabel->text(), QString::fromUtf8(form.CategoryList->Row(0)->Major()->Title)) << kind;
        form.hide();
    }
}

TEST(ProfileForm, AGroupTitleLosesALeadingLowerCaseTo)
{
    TProfileForm form(nullptr);
    // The title is changed in the loaded catalogue before the choice begins. The group is the
    // third of its category, hence index 2 below, and its caption keeps the space that followed
    // "to".
    form.CategoryList->VideoCatalogue().SecondaryMenus["G_IPOD"].Title = "to iPod";
    form.BeginChoose(TProfileForm::VideoSource);
    deliver(&form);
    pressCategory(form, "C_APPLE");
    finishSlides(form);
    pressGroup(form, 2);
    EXPECT_EQ(form.ItemLabel->text(), QStringLiteral(" iPod"));
    EXPECT_EQ(tileIds(form), (QList<QByteArray> { "005001004", "005001002" }));
}

TEST(ProfileForm, OkCopiesTheProfileIntoTheTargetAndCancelKeepsThePreviousChoice)
{
    TProfileForm form(nullptr);
    // Three target fields get values beforehand that no profile supplies; they must come through
    // OK untouched, while the others are taken from the profile.
    form.Target.TwoPassEncode = true;
    form.Target.TagName = QStringLiteral("kept title");
    form.Target.BaseVideoBitrate = QStringLiteral("777");
    form.BeginChoose(TProfileForm::VideoSource);
    deliver(&form);
    pressCategory(form, "C_VIDEO");
    EXPECT_EQ(form.ItemLabel->text(), QStringLiteral("Common Video"));
    // The first tile is selected and reported, which enables OK.
    deliver(&form);
    ASSERT_TRUE(form.MyButtonDone->isEnabled());
    EXPECT_EQ(DialogTest::runClicking(form, form.MyButtonDone), ModalResult::Ok);

    ASSERT_NE(form.CurrentProfile, nullptr);
    EXPECT_EQ(form.CurrentProfile->ID, QByteArray("002001001"));
    EXPECT_EQ(form.MajorId, QByteArray("C_VIDEO"));
    // This category lists its profiles directly, so there is no group to name.
    EXPECT_EQ(form.SecondaryId, QByteArray());
    const TVideoConverter::TTarget& t = form.Target;
    EXPECT_EQ(t.VideoCodec, QStringLiteral("h264"));
    EXPECT_EQ(t.Resolution, QStringLiteral("640x480"));
    // The keep-origin value reaches the target in the catalogue's capitals: it is neither turned
    // into a number nor changed to the lower-case form.
    EXPECT_EQ(t.Framerate, QStringLiteral("KEEP ORIGIN"));
    EXPECT_EQ(t.AspectRate, QStringLiteral("KEEP ORIGIN"));
    EXPECT_EQ(t.BitrateModel, QStringLiteral("VBR"));
    EXPECT_EQ(t.VbrQuality, form.CurrentProfile->VideoQuality.QualityLevel);
    EXPECT_EQ(t.VideoBitrate, QStringLiteral("1500"));
    EXPECT_EQ(t.MaxVideoBitrate, QStringLiteral("2500"));
    EXPECT_EQ(t.AudioCodec, QStringLiteral("aac"));
    EXPECT_EQ(t.Channel, QStringLiteral("2"));
    EXPECT_EQ(t.AudioBitrates, QStringLiteral("128"));
    EXPECT_EQ(t.SampleRate, QStringLiteral("44100"));
    EXPECT_EQ(t.FileFormat, QStringLiteral("mp4"));
    EXPECT_EQ(t.ArgvAssembler, QStringLiteral("Video_To_H264_With_AVEncoder"));
    EXPECT_TRUE(t.TwoPassEncode);
    EXPECT_EQ(t.TagName, QStringLiteral("kept title"));
    EXPECT_EQ(t.BaseVideoBitrate, QStringLiteral("777"));

    // Kept as a pointer: after the cancelled choice the form must still hold the same profile
    // object, not just one with an equal ID.
    TProfile* chosen = form.CurrentProfile;
    form.BeginChoose(TProfileForm::VideoSource);
    deliver(&form);
    // Lists and selects an audio profile, so the cancel has a different pending choice to discard.
    // The current profile, category ID and target change on OK, not on selection.
    pressCategory(form, "C_AUDIO");
    deliver(&form);
    EXPECT_EQ(DialogTest::runClicking(form, form.MyButtonCancel), ModalResult::Cancel);
    EXPECT_EQ(form.CurrentProfile, chosen);
    EXPECT_EQ(form.MajorId, QByteArray("C_VIDEO"));
    EXPECT_EQ(form.Target.VideoCodec, QStringLiteral("h264"));
}

TEST(ProfileForm, ADoubleClickConfirmsAndAMessageOfAGoneTileIsDropped)
{
    TProfileForm form(nullptr);
    form.BeginChoose(TProfileForm::VideoSource);
    deliver(&form);
    pressCategory(form, "C_AUDIO");
    ASSERT_GT(form.TileList->RowCount(), 1);
    // The ID is taken while the audio tiles exist. Listing another category replaces them, so the
    // ID then names no tile in the list.
    const ChooserRowId stale = form.TileList->Tile(1)->Id();
    // The listing's own report arrives after the list was rebuilt: it names a tile that is gone.
    pressCategory(form, "C_VIDEO");
    deliver(&form);
    // The report of the new listing has already enabled OK. It is switched off by hand, because
    // otherwise a stale message that was wrongly accepted would leave no trace.
    form.MyButtonDone->SetEnabled(false);
    postChooserMessage(&form, ChooserMessage::ProfilePressed, stale);
    deliver(&form);
    EXPECT_FALSE(form.MyButtonDone->isEnabled());

    TProfileItem* second = form.TileList->Tile(1);
    // The selection is moved to the second tile by hand, since the posted message stands in for
    // the double click and no mouse event selects the tile.
    second->SetSelected(true);
    form.TileList->Tile(0)->SetSelected(false);
    // The zero timer fires once exec runs its event loop, so the message arrives while the window
    // is modal and can end it with Ok.
    QTimer::singleShot(
        0, &form, [&form, second] { postChooserMessage(&form, ChooserMessage::ProfileChosen, second->Id()); });
    EXPECT_EQ(form.exec(), ModalResult::Ok);
    EXPECT_EQ(form.CurrentProfile, second->Profile());
}

TEST(ProfileForm, RecentProfilesAreListedNewestFirstAndChosenFromTheRecentRow)
{
    TProfileForm form(nullptr);
    TProfielManager& video = form.CategoryList->VideoCatalogue();
    // BeginChoose has not run yet, so the source kind is set by hand before profiles are added to
    // the recent ones.
    form.SourceKind = TProfileForm::VideoSource;
    // Added first and therefore expected last: the listing below shows 002001001 before 002001005.
    form.AddRecentProfile(video.FindProfile("002001005"));
    form.AddRecentProfile(video.FindProfile("002001001"));
    form.BeginChoose(TProfileForm::VideoSource);
    deliver(&form);
    EXPECT_EQ(tileIds(form), (QList<QByteArray> { "002001001", "002001005" }));
    deliver(&form);
    EXPECT_TRUE(form.MyButtonDone->isEnabled());
    // The run profile is written only once a choice was confirmed.
    const QString runProfile = QStringLiteral("Profile");
    // No choice is confirmed yet, so this call must write nothing and the read returns its empty
    // default.
    form.WriteJobProfile(video.FindProfile("002001005"));
    EXPECT_TRUE(
        WinIniFile(TGlobalOption::GetLogConfigFile()).readString(runProfile, QStringLiteral("ID"), {}).isEmpty());
    form.MyButtonDoneClick(form.MyButtonDone);
    // The profile written is the one passed in, 002001005, although the choice confirmed just
    // before is 002001001.
    form.WriteJobProfile(video.FindProfile("002001005"));
    EXPECT_EQ(WinIniFile(TGlobalOption::GetLogConfigFile()).readString(runProfile, QStringLiteral("ID"), {}),
        QStringLiteral("002001005"));
    // A choice from the recent row is stored under that row's own category ID, not under the
    // category the profile is otherwise listed in.
    EXPECT_EQ(form.MajorId, QByteArray("000"));
    EXPECT_EQ(form.SecondaryId, QByteArray());
    EXPECT_EQ(form.CurrentProfile->ID, QByteArray("002001001"));

    // A press on the recent row lists them again.
    pressCategory(form, "C_VIDEO");
    DialogTest::click(form.CategoryList->Row(0));
    deliver(&form);
    // The confirmed profile already stood first, so the order is unchanged and nothing appears
    // twice.
    EXPECT_EQ(tileIds(form), (QList<QByteArray> { "002001001", "002001005" }));
}

TEST(ProfileForm, ADvdChoiceListsTheDvdCatalogueAndHidesDiscOnlyProfilesForImages)
{
    TProfileForm form(nullptr);
    form.BeginChoose(TProfileForm::DvdSource);
    deliver(&form);
    pressCategory(form, "C_DVD_BACKUP");
    EXPECT_EQ(tileIds(form), (QList<QByteArray> { "001000001", "001000003", "001000002", "001000005" }));

    // Set before the next BeginChoose so that the new listing takes it into account. Of the four
    // backup profiles, 001000002 and 001000005 drop out and the other two keep their order.
    form.ImageOrFolderSource = true;
    form.BeginChoose(TProfileForm::DvdSource);
    deliver(&form);
    pressCategory(form, "C_DVD_BACKUP");
    EXPECT_EQ(tileIds(form), (QList<QByteArray> { "001000001", "001000003" }));
    form.ApplyLanguage();
    // After the language is applied again, the first row must still lead to its category and show
    // the English title.
    EXPECT_EQ(form.CategoryList->Row(0)->Major()->Title, QByteArray("Frequently Used"));
}

// A category row that has groups lists only its groups, so a profile a category names beside its groups
// would be shipped but never shown.
TEST(ProfileForm, EveryShippedProfileIsReachableThroughTheCategoryGroupAndTileLists)
{
    const struct {
        int kind;
        QString folder;
    } catalogues[] = {
        { TProfileForm::VideoSource, ShippedCatalogue::videoFolder() },
        { TProfileForm::DvdSource, ShippedCatalogue::dvdFolder() },
    };
    // One form serves both catalogues, so the second pass also covers a change of source kind.
    TProfileForm form(nullptr);
    for (const auto& catalogue : catalogues) {
        // The expected IDs come from the catalogue folder and not from the form, so a profile the
        // form failed to load shows up as unreached.
        QSet<QByteArray> shipped;
        for (const QString& id : ShippedCatalogue::profileIds(catalogue.folder))
            shipped.insert(id.toLatin1());
        // With no IDs read, the difference below would be empty and the test would pass without
        // checking anything.
        ASSERT_FALSE(shipped.isEmpty()) << catalogue.folder.toStdString();
        const QSet<QByteArray> reached = reachableProfiles(form, catalogue.kind);
        QList<QByteArray> unreached = (shipped - reached).values();
        // A QSet has no fixed order; sorting keeps the failure message the same from run to run.
        std::sort(unreached.begin(), unreached.end());
        EXPECT_TRUE(unreached.isEmpty()) << catalogue.folder.toStdString() << ": " << unreached.join(' ').constData();
    }
}

TEST(ProfileForm, TheScrollBarsAndTheListsFollowEachOther)
{
    TProfileForm form(nullptr);
    form.BeginChoose(TProfileForm::VideoSource);
    deliver(&form);
    const int content = form.CategoryList->GetContentHeight();
    // The visible height is 308 pixels, so the scroll range is the content height less 308. It
    // must be above zero for the positions below to mean anything.
    ASSERT_GT(content, 308);
    form.MajorScrollBar->SetPosition(50);
    // A position is a percentage of the range in whole pixels: with a content of 408, position 50
    // would give offset 50.
    EXPECT_EQ(form.CategoryList->ScrollOffset(), 50 * (content - 308) / 100);
    // The other direction: the list reports its largest offset, and the bar must move to 100
    // without shifting the list again.
    form.CategoryListScrolled(content - 308);
    EXPECT_EQ(form.MajorScrollBar->GetPosition(), 100);
    EXPECT_EQ(form.CategoryList->ScrollOffset(), content - 308);

    // Tiles measure against the tile panel: four tiles (to 312) pass its 309 pixels by 3, one fits.
    pressCategory(form, "C_CONSOLE");
    ASSERT_EQ(form.TileList->GetContentHeight(), 312);
    form.ItemMyScrollBar->SetPosition(100);
    EXPECT_EQ(form.TileList->ScrollOffset(), 3);
    pressCategory(form, "C_APPLE");
    finishSlides(form);
    pressGroup(form, 1);
    ASSERT_EQ(form.TileList->RowCount(), 1);
    // The content is shorter than the panel, so there is no range and the offset must stay 0
    // wherever the bar stands.
    form.ItemMyScrollBar->SetPosition(80);
    EXPECT_EQ(form.TileList->ScrollOffset(), 0);
}

// Every language has back pictures of its own (the fallback to English is LoadLanguagePng's own test).
TEST(ProfileForm, TheBackButtonShowsThePicturesOfTheChosenLanguage)
{
    // The language is the program's shared one: chosen as the user would, and English again afterwards, so
    // that the tests after this one in the same process see the language they expect.
    const int previous = TLanguage::Instance()->GetLanguageId();
    ASSERT_TRUE(TLanguage::Instance()->SetLanguage(LanguageIdOf(QStringLiteral("zh-hans"))));
    // Set up directly after the change, so that a failed assertion further down also restores the
    // language. The form is built after the change because it has to start in the chosen language.
    const auto restore = qScopeGuard([previous] { TLanguage::Instance()->SetLanguage(previous); });
    ASSERT_EQ(TLanguage::Instance()->GetLanguageCode(), QStringLiteral("zh-hans"));
    TProfileForm form(nullptr);
    const QImage own = LoadPngFromResource(QStringLiteral("ZH_HANS_PROFILE_BACK_NOR"));
    ASSERT_FALSE(own.isNull());
    // Makes sure the two languages really differ; with equal pictures the comparison with the
    // button could not tell which one it shows.
    EXPECT_NE(own, LoadPngFromResource(QStringLiteral("EN_PROFILE_BACK_NOR")));
    EXPECT_EQ(form.MajorButton->PicMouseNormal(), own);
    EXPECT_EQ(form.MajorButton->PicMouseDown(), LoadPngFromResource(QStringLiteral("ZH_HANS_PROFILE_BACK_DOWN")));
    EXPECT_EQ(form.MajorButton->size(), QSize(58, 21));
}

} // namespace
