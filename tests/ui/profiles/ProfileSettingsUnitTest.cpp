/*
 * Drives the profile settings window through its public controls and handlers, mostly without
 * showing it. A form is opened on a profile, a video item and the profile chooser, all owned by
 * the fixture, so what one form writes into them is there when the next one opens. The tests
 * follow the size from list or edits to the bit rate estimated for it, and from there into the
 * target that Ok hands back. Opening already changes the item when it has a video stream, so tests
 * that set their own base bit rate take the stream away first.
 */
#include "ProfileWindowsSupport.h"

#include "DialogTestSupport.h"

#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "items/TitleData.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/profiles/ProfileSettingsUnit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ProfileWindowsTest;

namespace {

// Turns the list into plain texts, so that content and order are compared at once.
QStringList entries(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

// The chooser of the program, a sample profile and a video item of a 1280x720 source.
class ProfileSettings : public testing::Test {
protected:
    // The form works on pointers to the fixture's objects, not on copies: changes to profile and
    // item before the call decide what it shows, and its own changes stay after it is gone.
    // Without an argument it opens on the video item.
    std::unique_ptr<TProfileSettingsForm> open(TVideoConverter::TDataBase* openedItem = nullptr)
    {
        return std::make_unique<TProfileSettingsForm>(
            nullptr, &chooser, &profile, openedItem ? openedItem : item.get(), "C_VIDEO", "G_SAMPLE");
    }

    // Selects the size and then calls the change handler directly, with the list as its sender,
    // since the estimate happens there. The text must be in the list: for an unknown one
    // `findText` gives -1, which clears the selection.
    void chooseSize(TProfileSettingsForm& form, const QString& size)
    {
        form.cbxVideoResolution->setCurrentIndex(form.cbxVideoResolution->findText(size));
        form.cbxVideoResolutionChange(form.cbxVideoResolution);
    }

    TProfileForm chooser { nullptr };
    TProfile profile = sampleProfile();
    std::unique_ptr<TVideoConverter::TVideoData> item = videoItem(1280, 720);
};

// The video options give way to a note in two cases: the profile has no video codec, or its only
// choice is to keep the original video.
TEST_F(ProfileSettings, AProfileWithoutOrKeepingItsVideoHidesTheVideoOptions)
{
    struct Case {
        TProfileListItem codec;
        QString note; // empty: the options show
        QStringList listed;
        bool listEnabled;
    };
    // The second and third case show that the spelling of "keep origin" doesn't matter. In the
    // fourth it is still the default, but h264 is listed beside it, so the options show and the
    // list is enabled.
    const Case cases[] = {
        { { "", false, {} }, QStringLiteral("Disable Video Track"), { QStringLiteral("No Value") }, false },
        { { "KEEP ORIGIN", false, { "KEEP ORIGIN" } }, QStringLiteral("Video Codec: Keep original video"), {}, false },
        { { "keep origin", false, { "keep origin" } }, QStringLiteral("Video Codec: Keep original video"), {}, false },
        { { "KEEP ORIGIN", true, { "KEEP ORIGIN", "h264" } }, QString(),
            { QStringLiteral("keep origin"), QStringLiteral("h264") }, true },
    };
    for (const Case& c : cases) {
        profile.VideoCodec = c.codec;
        const auto form = open();
        SCOPED_TRACE(c.codec.DefaultValue.constData());
        // The form is never shown, so plain `isVisible` would be false for everything.
        // `isVisibleTo` tells whether the control would show along with its form.
        EXPECT_EQ(form->Label16->isVisibleTo(form.get()), !c.note.isEmpty());
        EXPECT_EQ(form->cbxVideoCodec->isVisibleTo(form.get()), c.note.isEmpty());
        if (!c.note.isEmpty()) {
            EXPECT_EQ(form->Label16->text(), c.note);
        }
        EXPECT_EQ(entries(form->cbxVideoCodec), c.listed);
        EXPECT_EQ(form->cbxVideoCodec->isEnabled(), c.listEnabled);
    }
}

// A size that isn't in the list can't be selected there, so the form opens with the two size edits
// in place of the list.
TEST_F(ProfileSettings, ACustomizableSizeOutsideTheListOpensInCustomMode)
{
    struct Case {
        QByteArray size;
        QString width, height;
    };
    // "1000x562" is split at the x. "1000" has no height and isn't half used: both edits fall back
    // to 720 and 480.
    for (const Case& c : { Case { "1000x562", "1000", "562" }, Case { "1000", "720", "480" } }) {
        profile.VideoResolution.DefaultValue = c.size;
        const auto form = open();
        EXPECT_FALSE(form->cbxVideoResolution->isVisibleTo(form.get()));
        EXPECT_TRUE(form->EditResoWidth->isVisibleTo(form.get()));
        EXPECT_EQ(form->EditResoWidth->MyText(), c.width);
        EXPECT_EQ(form->EditResoHeight->MyText(), c.height);
        // `WidthText` starts with the width shown; it is what the edit returns to after an
        // unusable entry.
        EXPECT_EQ(form->WidthText, c.width);
        // In custom mode the same button leads back to the list, so its caption changes with the
        // mode.
        EXPECT_EQ(form->MyButtonCustomize->MyCaption(), QStringLiteral("Cancel"));
    }
    // A listed size opens the list; the button switches to the edits and back without estimating.
    profile.VideoResolution.DefaultValue = "640x480";
    const auto form = open();
    ASSERT_TRUE(form->cbxVideoResolution->isVisibleTo(form.get()));
    // Kept to show that switching the mode twice leaves the estimate alone.
    const QString base = item->Target.BaseVideoBitrate;
    form->MyButtonCustomizeClick(form->MyButtonCustomize);
    EXPECT_TRUE(form->EditResoWidth->isVisibleTo(form.get()));
    // The edits take over the size selected in the list, 640x480, so the user goes on from there.
    EXPECT_EQ(form->EditResoWidth->MyText(), QStringLiteral("640"));
    form->MyButtonCustomizeClick(form->MyButtonCustomize);
    EXPECT_TRUE(form->cbxVideoResolution->isVisibleTo(form.get()));
    EXPECT_EQ(form->MyButtonCustomize->MyCaption(), QStringLiteral("Customize"));
    EXPECT_EQ(item->Target.BaseVideoBitrate, base);
}

// The rate model decides which of the two mode buttons is disabled, namely the one already in
// force, and whether a bit rate can be entered. The base bit rate decides which three values are
// listed.
TEST_F(ProfileSettings, TheItemsRateModelChoosesTheModeAndTheBaseTheBitRates)
{
    // Without a video stream nothing re-estimates the base at opening.
    item->VideoFile.reset();
    item->Target.BitrateModel = QStringLiteral("VBR");
    auto form = open();
    EXPECT_FALSE(form->VBitrate->isEnabled());
    EXPECT_EQ(form->VBitrate->currentText(), QStringLiteral("Variable Rate"));
    EXPECT_FALSE(form->VBRButton->isEnabled());
    EXPECT_TRUE(form->CBRButton->isEnabled());

    struct Case {
        QString base;
        int level;
        QString videoBitrate;
        QStringList listed;
        QString shown;
    };
    // The level picks from the three values: base 500 at level 2 shows the third, 600. A number
    // already in the target wins even if it isn't listed, as 1750 does, but the text "VBR" is no
    // number and is passed over. Base 9000 falls back to the values for 500.
    const Case cases[] = {
        { QStringLiteral("500"), 2, QString(), { "400", "500", "600" }, QStringLiteral("600") },
        { QStringLiteral("500"), 0, QStringLiteral("1750"), { "400", "500", "600" }, QStringLiteral("1750") },
        { QStringLiteral("9000"), 1, QStringLiteral("VBR"), { "400", "500", "600" }, QStringLiteral("500") },
        { QStringLiteral("1100"), 1, QString(), { "800", "1100", "1400" }, QStringLiteral("1100") },
    };
    for (const Case& c : cases) {
        // An empty model opens in constant rate mode, so the bit rate list is enabled.
        item->Target.BitrateModel.clear();
        item->Target.BaseVideoBitrate = c.base;
        item->Target.VbrQuality = c.level;
        item->Target.VideoBitrate = c.videoBitrate;
        form = open();
        SCOPED_TRACE(c.base.toStdString());
        EXPECT_TRUE(form->VBitrate->isEnabled());
        EXPECT_FALSE(form->CBRButton->isEnabled());
        EXPECT_EQ(entries(form->VBitrate), c.listed);
        EXPECT_EQ(form->VBitrate->currentText(), c.shown);
    }
}

// Only a video item has a source to estimate from. Choosing a size writes base, level and bit rate
// into the item at once, before Ok.
TEST_F(ProfileSettings, ASizeChosenForAVideoItemReestimatesItsBitRate)
{
    // Set in the profile only. The item keeps its level 0 through opening and takes over the 2
    // when a size is chosen.
    profile.VideoQuality.QualityLevel = 2;
    auto form = open();
    // Opening estimates for the listed default without touching the level.
    EXPECT_EQ(item->Target.BaseVideoBitrate, QStringLiteral("900"));
    EXPECT_EQ(item->Target.MaxVideoBitrate, QStringLiteral("5000"));
    EXPECT_EQ(item->Target.VbrQuality, 0);

    chooseSize(*form, QStringLiteral("1280x720"));
    EXPECT_EQ(item->Target.VbrQuality, 2);
    EXPECT_EQ(item->Target.BaseVideoBitrate, QStringLiteral("2500"));
    // At level 2 the stored bit rate is 3100, which is not the third listed value, 3000. A test
    // must not derive one from the other.
    EXPECT_EQ(item->Target.VideoBitrate, QStringLiteral("3100"));
    EXPECT_EQ(entries(form->VBitrate), (QStringList { "2000", "2500", "3000" }));
    // The edits follow the list although they are hidden, so custom mode would start from 1280.
    EXPECT_EQ(form->EditResoWidth->MyText(), QStringLiteral("1280"));
    EXPECT_EQ(form->WidthText, QStringLiteral("1280"));
    // Keep origin estimates for the source's own size.
    chooseSize(*form, QStringLiteral("keep origin"));
    // The source is 1280x720 itself, so the estimate is the same 2500 as for the size chosen
    // before.
    EXPECT_EQ(item->Target.BaseVideoBitrate, QStringLiteral("2500"));

    // Cancel leaves the estimate in the item.
    DialogTest::click(form->MyButtonCancel);
    // Cancel closes the form but undoes nothing in the item, as the estimate was written there
    // directly.
    EXPECT_EQ(form->result(), ModalResult::Cancel);
    EXPECT_EQ(item->Target.BaseVideoBitrate, QStringLiteral("2500"));

    // A DVD title only follows with the edits.
    MediaFileInfo title;
    TVideoConverter::TTitleData titleItem(&title, nullptr);
    form = open(&titleItem);
    chooseSize(*form, QStringLiteral("1280x720"));
    EXPECT_EQ(form->EditResoHeight->MyText(), QStringLiteral("720"));
    // Base and level keep their initial values, so a title gets no estimate when its size is
    // chosen.
    EXPECT_TRUE(titleItem.Target.BaseVideoBitrate.isEmpty());
    EXPECT_EQ(titleItem.Target.VbrQuality, 0);
}

// Leaving the edit is what checks the entry. It has three outcomes: the old width comes back, the
// text stays without effect, or the entry is used for a new estimate.
TEST_F(ProfileSettings, ASizeEditLeftEmptyBelowFourOrNotANumberChangesNothing)
{
    const auto form = open();
    // Set directly, so the test knows which width a refused entry falls back to.
    form->WidthText = QStringLiteral("1280");
    struct Case {
        QString typed;
        QString shown; // what the edit shows after leaving it
        bool estimated;
    };
    // Empty and "3" bring back 1280. "12a" stays as typed but estimates nothing. "4" is the
    // smallest width accepted.
    const Case cases[] = {
        { QString(), QStringLiteral("1280"), false },
        { QStringLiteral("3"), QStringLiteral("1280"), false },
        { QStringLiteral("12a"), QStringLiteral("12a"), false },
        { QStringLiteral("4"), QStringLiteral("4"), true },
    };
    for (const Case& c : cases) {
        // "1" is a marker: if it is still there after the exit, no estimate was made. It is set
        // again for each case, as the last one overwrites it.
        item->Target.BaseVideoBitrate = QStringLiteral("1");
        form->EditResoWidth->SetEditText(c.typed);
        // Called directly in place of a real loss of focus, which the hidden form can't have.
        form->EditResoWidthExit(form->EditResoWidth);
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(form->EditResoWidth->MyText(), c.shown);
        EXPECT_EQ(item->Target.BaseVideoBitrate != QStringLiteral("1"), c.estimated);
        // Even the accepted "4" leaves `WidthText` alone, so the later cases don't depend on the
        // earlier ones.
        EXPECT_EQ(form->WidthText, QStringLiteral("1280"));
    }
}

TEST_F(ProfileSettings, TheNumberFieldsTakeOnlyDigitsAndBackspace)
{
    const auto form = open();
    // Key events have to go to the line edit inside the control, where typing arrives.
    QLineEdit* edit = form->EditResoWidth->findChild<QLineEdit*>();
    edit->clear();
    // Typed in turn: 1 gives "1", a is refused, 2 gives "12", the minus is refused, and Backspace
    // leaves "1". The letter and the minus carry text, so without the filter they would be
    // inserted.
    for (const auto& [key, text] : std::initializer_list<std::pair<int, QString>> { { Qt::Key_1, QStringLiteral("1") },
             { Qt::Key_A, QStringLiteral("a") }, { Qt::Key_2, QStringLiteral("2") },
             { Qt::Key_Minus, QStringLiteral("-") }, { Qt::Key_Backspace, QStringLiteral("\b") } }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // `setText` doesn't pass through key events, so the 80 goes in unfiltered. The bit rate field
    // then has to refuse the x as the size edits do.
    form->VBitrate->lineEdit()->setText(QStringLiteral("80"));
    QCoreApplication::sendEvent(form->VBitrate->lineEdit(), &letter);
    EXPECT_EQ(form->VBitrate->currentText(), QStringLiteral("80"));
}

// The choices are the row's own: the profile, which every row and later add share, stays as it was.
TEST_F(ProfileSettings, OkStoresTheChoicesIntoTheProfileTheTargetAndTheRecentList)
{
    // The tag and the rate model have no part in the choices below; they are there to show that Ok
    // carries them over from the item's target.
    item->Target.TagName = QStringLiteral("tag");
    item->Target.BitrateModel = QStringLiteral("CBR");
    auto form = open();
    chooseSize(*form, QStringLiteral("keep origin"));
    // Entry 1 is mp3, as the checks after Ok show.
    form->cbxAudioCodec->setCurrentIndex(1);
    // 1750 is typed rather than picked, as the list accepts free numbers.
    form->VBitrate->setEditText(QStringLiteral("1750"));
    form->MyButtonOkClick(form->MyButtonOk);
    EXPECT_EQ(form->result(), ModalResult::Ok);
    EXPECT_EQ(form->ApplyToAll, 0);
    // Ok writes size and audio codec into the profile's defaults as well as into `ResultTarget`,
    // so a form opened later on this profile meets them.
    EXPECT_EQ(profile.VideoResolution.DefaultValue, QByteArray("keep origin"));
    EXPECT_EQ(profile.AudioCodec.DefaultValue, QByteArray("mp3"));
    // A reference into the form: it must not be used after `form` is replaced further down.
    const TVideoConverter::TTarget& t = form->ResultTarget;
    EXPECT_EQ(t.Resolution, QStringLiteral("keep origin"));
    EXPECT_EQ(t.AudioCodec, QStringLiteral("mp3"));
    EXPECT_EQ(t.VideoCodec, QStringLiteral("h264"));
    EXPECT_EQ(t.VideoBitrate, QStringLiteral("1750"));
    EXPECT_EQ(t.BitrateModel, QStringLiteral("CBR"));
    EXPECT_EQ(t.MaxVideoBitrate, QStringLiteral("5000"));
    EXPECT_EQ(t.ArgvAssembler, QStringLiteral("Video_To_H264_With_AVEncoder"));
    EXPECT_EQ(t.TagName, QStringLiteral("tag"));
    ASSERT_FALSE(chooser.Recent->RecentVideoProfiles.isEmpty());
    // The recent list holds the address of the profile itself, so the profile has to outlive its
    // entry there.
    EXPECT_EQ(chooser.Recent->RecentVideoProfiles.front(), &profile);

    // The row's keep-origin is found again in the list, which lists it in capitals.
    item->Target = form->ResultTarget;
    // The item now carries the target of the first Ok, as a row does when its settings are opened
    // a second time.
    form = open();
    EXPECT_TRUE(form->cbxVideoResolution->isVisibleTo(form.get()));
    EXPECT_EQ(form->cbxVideoResolution->currentText(), QStringLiteral("keep origin"));

    // A typed size, blanks trimmed, with Apply to All.
    form->MyButtonCustomizeClick(form->MyButtonCustomize);
    form->EditResoWidth->SetEditText(QStringLiteral(" 1000 "));
    form->EditResoHeight->SetEditText(QStringLiteral("562 "));
    form->MyButtonApplyAllClick(form->MyButtonApplyAll);
    EXPECT_EQ(form->ApplyToAll, 1);
    // Width and height are joined again with an x, the same form a listed size has.
    EXPECT_EQ(profile.VideoResolution.DefaultValue, QByteArray("1000x562"));
    EXPECT_EQ(form->ResultTarget.Resolution, QStringLiteral("1000x562"));
    // A copy, because the form that holds the target is replaced before it is needed.
    const TVideoConverter::TTarget typed = form->ResultTarget;

    // Another row, whose target keeps the source's size, opens on its own size, not on the stored one.
    item->Target.Resolution = QStringLiteral("keep origin");
    // The profile's default is still 1000x562 from the Ok before. The item's own resolution comes
    // first, or this row would open with another row's size.
    form = open();
    EXPECT_TRUE(form->cbxVideoResolution->isVisibleTo(form.get()));
    EXPECT_EQ(form->cbxVideoResolution->currentText(), QStringLiteral("keep origin"));

    // The row's typed size shows in the size edits again.
    item->Target = typed;
    // 1000x562 isn't a listed size, so the form opens in custom mode with the item's size in the
    // edits.
    form = open();
    EXPECT_FALSE(form->cbxVideoResolution->isVisibleTo(form.get()));
    EXPECT_EQ(form->EditResoWidth->MyText(), QStringLiteral("1000"));
    EXPECT_EQ(form->EditResoHeight->MyText(), QStringLiteral("562"));
    form->MyButtonOkClick(form->MyButtonOk);
    // Ok without a change gives back the same size, so opening and confirming loses nothing.
    EXPECT_EQ(form->ResultTarget.Resolution, QStringLiteral("1000x562"));
}

// In variable rate mode the field shows a text instead of a number, so Ok has to take the bit rate
// from the base and the level.
TEST_F(ProfileSettings, OkInVariableRateModeStoresABitRateNumber)
{
    // Without a stream, opening makes no estimate that would overwrite the base of each case.
    item->VideoFile.reset();
    profile.VideoQuality.QualityLevel = 2;
    struct Case {
        QString base;
        QString stored;
    };
    // Base 1000 at level 2 stores 1300. An empty base still gives a number, 500.
    for (const Case& c :
        { Case { QStringLiteral("1000"), QStringLiteral("1300") }, Case { QString(), QStringLiteral("500") } }) {
        item->Target.BitrateModel = QStringLiteral("VBR");
        item->Target.BaseVideoBitrate = c.base;
        const auto form = open();
        ASSERT_EQ(form->VBitrate->currentText(), QStringLiteral("Variable Rate"));
        form->MyButtonOkClick(form->MyButtonOk);
        EXPECT_EQ(form->ResultTarget.VideoBitrate, c.stored);
        EXPECT_EQ(form->ResultTarget.BitrateModel, QStringLiteral("VBR"));
    }
}

// The button opens the chooser modally and returns after it closes, so a timer plays the user
// meanwhile. The profile chosen then replaces the one shown, and the item's target changes at
// once, without Ok.
TEST_F(ProfileSettings, TheOutputProfileButtonShowsTheProfileChosenInTheChooser)
{
    item->Target.VideoBitrate = QStringLiteral("1750");
    const auto form = open();
    // Hidden on purpose: opening the chooser from this form has to bring the button back.
    chooser.MyButtonCancel->hide();
    // The chooser runs modally: open the audio category, then confirm its first profile.
    int step = 0;
    QTimer user;
    user.setInterval(10);
    // Does at most one step per tick, so the chooser can react to a click before the next one.
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!chooser.isVisible())
            return;
        if (step == 0) {
            EXPECT_TRUE(chooser.MyButtonCancel->isVisibleTo(&chooser));
            DialogTest::click(categoryRow(chooser, "C_AUDIO"));
            ++step;
        } else if (step == 1 && chooser.MyButtonDone->isEnabled()) {
            // Done is clicked only once it is enabled, that is, when a profile of the category is
            // selected.
            DialogTest::click(chooser.MyButtonDone);
            ++step;
        }
    });
    user.start();
    form->OutputprofileButtonClick(form->OutputprofileButton);
    // Both steps must have happened; otherwise the checks below would look at the profile the form
    // started with.
    ASSERT_EQ(step, 2);
    ASSERT_NE(form->ShownProfile, &profile);
    EXPECT_EQ(form->ShownProfile->ID, QByteArray("004001001"));
    EXPECT_EQ(form->ShownMajorId, QByteArray("C_AUDIO"));
    // The 1750 belonged to the earlier profile and is dropped with it, while the file format
    // already follows the new one.
    EXPECT_EQ(item->Target.VideoBitrate, QString());
    EXPECT_EQ(item->Target.FileFormat, QStringLiteral("mp3"));
    EXPECT_TRUE(form->Label16->isVisibleTo(form.get()));
    // The audio profile has no video codec, so the note stands in place of the video options.
    EXPECT_EQ(form->Label16->text(), QStringLiteral("Disable Video Track"));
}

// The form remembers the profile and the two IDs it was opened with. Showing another profile must
// not overwrite them, as Default returns to them.
TEST_F(ProfileSettings, DefaultShowsTheInitialProfileAgainAndTheChooserNamesIt)
{
    const auto form = open();
    TProfile other = sampleProfile();
    other.Title = "Other";
    form->ShowProfile(&other, "C_OTHER", QByteArray());
    // Form and chooser are kept in step, so the chooser would open on the profile last shown.
    EXPECT_EQ(chooser.CurrentProfile, &other);
    EXPECT_EQ(form->OutputprofileButton->MyCaption(), QStringLiteral("Other"));
    // This also takes the chooser off `other`, a local that is gone before the chooser is.
    form->MyButtonLRestoreClick(form->MyButtonLRestore);
    EXPECT_EQ(form->ShownProfile, &profile);
    EXPECT_EQ(chooser.CurrentProfile, &profile);
    // Both IDs are those handed over at opening; "C_OTHER" and the empty one have been replaced.
    EXPECT_EQ(chooser.MajorId, QByteArray("C_VIDEO"));
    EXPECT_EQ(chooser.SecondaryId, QByteArray("G_SAMPLE"));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("First line\nsecond line"));
}

} // namespace
