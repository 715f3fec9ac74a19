// The video edit window's frame on the real window, offscreen: pages, loading and storing the General page
// and the auto-expand switch, the caption strip, and the validation of Done and Apply to All.

#include "DialogTestSupport.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyMusicProgressBar.h"
#include "controls/MyVariablePanel.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/VideoEditInfo.h"
#include "player/PreviewPlayArea.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/TimePicker.h"
#include "ui/editors/VideoEditForm.h"
#include "ui/editors/VideoEditGeneralPage.h"
#include "ui/editors/VideoEditSubtitlePage.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>

#include <gtest/gtest.h>

using TVideoConverter::TVideoData;

namespace {

// A video item of the duration with its window, set up as the main window sets it up.
struct EditFixture {
    // The default 754 seconds is 00:12:34. The form gets plain pointers to the item, its file and
    // its edit record, and a test may still change the item between this constructor and show().
    explicit EditFixture(uint32_t seconds = 754)
    {
        item.VideoFile = std::make_unique<MediaFileInfo>();
        item.VideoFile->m_FilePath = QStringLiteral("/home/me/Videos/beach walk.mp4");
        item.VideoFile->m_Duration = seconds;
        form.MediaInfo = item.VideoFile.get();
        form.EditInfo = &item.VideoEditInfo;
        form.Duration = int(seconds);
        form.CurPlayData = &item;
    }

    // Opens the window without its preview.
    void show()
    {
        // Tests change the item's record before this call, because the pages are filled from it as
        // the window opens. The timer that starts the preview is stopped straight afterwards,
        // before any event is processed, so its timeout cannot fire.
        form.show();
        form.TimerPlay->stop();
    }

    // The pickers as a loaded record leaves them, without the user's corrections.
    void setTrim(QTime start, QTime end)
    {
        // With signals on, the change handlers would correct the times, for example raise an end
        // that lies before the start, and the refused ranges could not be set up. The blockers
        // last until the function returns, so they cover both calls.
        const QSignalBlocker startBlocker(form.DateTimePickerStart);
        const QSignalBlocker endBlocker(form.DateTimePickerEnd);
        form.DateTimePickerStart->setTime(start);
        form.DateTimePickerEnd->setTime(end);
    }

    // Must stay declared before the form: members are destroyed in reverse order, so the form goes
    // first and its pointers into the item stay valid for its whole life.
    TVideoData item;
    TVideoEditForm form { nullptr };
};

} // namespace

TEST(VideoEditForm, OpensOnTheGeneralPageAndEachPageButtonShowsItsPage)
{
    TVideoEditForm form(nullptr);
    EXPECT_EQ(form.size(), QSize(524, 593));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("VideoEdit"));
    struct Case {
        void (TVideoEditForm::*click)();
        TMyVariablePanel* TVideoEditForm::*page;
        TMyButton* TVideoEditForm::*button;
    };
    // The General row comes last, so the loop leaves the page the window opened on and has to come
    // back to it.
    const Case cases[] = {
        { &TVideoEditForm::ChangeTrimClick, &TVideoEditForm::GroupBoxTrim, &TVideoEditForm::ChangeTrim },
        { &TVideoEditForm::ChangeSubtitleClick, &TVideoEditForm::GroupBoxSubtitle, &TVideoEditForm::ChangeSubtitle },
        { &TVideoEditForm::ChangeCopClick, &TVideoEditForm::GroupBoxCop, &TVideoEditForm::ChangeCop },
        { &TVideoEditForm::ButtonGeneralClick, &TVideoEditForm::GroupBoxGeneral, &TVideoEditForm::ButtonGeneral },
    };
    // Exactly one page may show, and its own button is the only disabled one. The form itself is
    // never shown here, so isVisible() would be false for every page; isVisibleTo() tells whether
    // the page would show along with the form.
    auto expectShown = [&form, &cases](const Case& shown) {
        for (const Case& other : cases) {
            EXPECT_EQ((form.*other.page)->isVisibleTo(&form), other.page == shown.page);
            EXPECT_EQ((form.*other.button)->isEnabled(), other.button != shown.button);
        }
    };
    // Row 3 is the General page, checked before any click has run.
    expectShown(cases[3]);
    for (const Case& c : cases) {
        (form.*c.click)();
        expectShown(c);
    }
    EXPECT_EQ(form.ComboBoxCropOriginal->currentText(), QStringLiteral("Crop LetterBox"));
    EXPECT_EQ(form.ComboBoxSubtitilePosition->currentText(), QStringLiteral("Top"));
    EXPECT_EQ(form.Subtitle->SubtitleOpenDialogFilter, QStringLiteral("*.srt|*.srt"));
    EXPECT_EQ(form.DateTimePickerStart->displayFormat(), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(TVideoEditForm::Tag(form.RBCtrlPoint), 7);
    EXPECT_EQ(TVideoEditForm::Tag(form.PanelPlayArea), 8);
}

TEST(VideoEditForm, GeneralPageLoadsStoresAndResetsToTheRecordsVolume)
{
    EditFixture f;
    f.item.VideoEditInfo.Volume = { true, 12 };
    f.show();
    EXPECT_TRUE(f.form.CheckBoxGeneral->Checked());
    EXPECT_EQ(f.form.VolumeBar->Position(), 12);
    EXPECT_EQ(f.form.LabelGeneralVolume->text(), QStringLiteral("12"));
    EXPECT_TRUE(f.form.VolumeBar->isEnabled());

    f.form.VolumeBar->SetPosition(3);
    // The handler is called directly, so the label check does not depend on whether SetPosition
    // reports the change itself.
    f.form.General->VolumeBarVolumeChange();
    EXPECT_EQ(f.form.LabelGeneralVolume->text(), QStringLiteral("3"));
    // Storing goes into a separate record; the item's own record keeps the 12 that the reset below
    // must bring back.
    TVideoConverter::TVideoEditInfo stored;
    f.form.StoreSettings(stored, 754);
    EXPECT_EQ(stored.Volume.Value, 3);
    EXPECT_TRUE(stored.Volume.Enable);
    // Reset goes back to the value the window opened with, not to a fixed default.
    f.form.General->ChangeButtonGeneralResetClick();
    EXPECT_EQ(f.form.VolumeBar->Position(), 12);
    EXPECT_EQ(f.form.LabelGeneralVolume->text(), QStringLiteral("12"));

    f.form.CheckBoxGeneral->SetChecked(false);
    f.form.General->CheckBoxGeneralChecked(false);
    // The controls have different classes, so the list names QWidget* explicitly; a bare braced
    // list would have no common type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*> {
             f.form.Label1, f.form.VolumeBar, f.form.LabelGeneralVolume, f.form.ChangeButtonGeneralReset })
        EXPECT_FALSE(control->isEnabled());
    f.form.hide();
}

// The volume bar looks like the main window's seek bar: filled from its start up to the knob, the bare track
// beyond it.
TEST(VideoEditForm, TheVolumeBarIsFilledFromItsStartToTheKnob)
{
    EditFixture f;
    f.item.VideoEditInfo.Volume = { true, 12 };
    f.show();
    TMyMusicProgressBar* bar = f.form.VolumeBar;
    const QImage shown = bar->grab().toImage();
    const QImage fill = FormSkin::Picture("SEEK_FILL_M");
    const QImage track = FormSkin::Picture("SEEK_TRACK_M");
    // If both pictures had the same colour in their middle row, the two checks below could not
    // tell fill from track, so the test stops here.
    ASSERT_NE(fill.pixelColor(0, fill.height() / 2), track.pixelColor(0, track.height() / 2));
    // Multiplied before dividing: in whole numbers, Position() / Max() would be 0 for every
    // position below the maximum.
    const int knob = bar->Position() * bar->width() / bar->Max();
    const int middle = bar->height() / 2;
    EXPECT_EQ(shown.pixelColor(knob / 2, middle), fill.pixelColor(0, fill.height() / 2));
    // Samples halfway between the knob and the right end, then 8 pixels further right to keep
    // clear of the knob's own picture.
    EXPECT_EQ(shown.pixelColor((knob + bar->width()) / 2 + 8, middle), track.pixelColor(0, track.height() / 2));
    f.form.hide();
}

TEST(VideoEditForm, AutoExpandCaptionEndsInTheTargetResolutionOrKeepOrigin)
{
    // An empty resolution and "keep origin" in any of these letter cases must end in the same
    // lower-case text, while a real size is shown as it is.
    const std::pair<const char*, const char*> cases[] = { { "1280x720", "1280x720" }, { "", "keep origin" },
        { "Keep Origin", "keep origin" }, { "KEEP ORIGIN", "keep origin" }, { "keep origin", "keep origin" } };
    for (const auto& [resolution, ending] : cases) {
        EditFixture f;
        f.item.Target.Resolution = QString::fromLatin1(resolution);
        f.item.VideoEditInfo.AutoExpand = true;
        f.show();
        EXPECT_EQ(f.form.CheckBoxAutoExpand->Caption(),
            QStringLiteral("Auto expand to profile video resolution:") + QString::fromLatin1(ending));
        EXPECT_TRUE(f.form.CheckBoxAutoExpand->Checked());
        TVideoConverter::TVideoEditInfo stored;
        f.form.CheckBoxAutoExpand->SetChecked(false);
        // Preset to the opposite of the unchecked box, so the false expected below can only come
        // from StoreSettings writing the field.
        stored.AutoExpand = true;
        f.form.StoreSettings(stored, 754);
        EXPECT_FALSE(stored.AutoExpand);
        f.form.hide();
    }
}

TEST(VideoEditForm, CaptionStripNamesTheVideoFileOrTheDiscTitle)
{
    EditFixture video;
    video.show();
    // Only the file name is expected, without the folders of m_FilePath.
    EXPECT_EQ(video.form.EditingTitle->MyCaption(), QStringLiteral("beach walk.mp4"));
    EXPECT_FALSE(video.form.EditingTitle->isEnabled());
    video.form.hide();

    TVideoConverter::TDvdData disc;
    MediaFileInfo title;
    title.m_TitleNo = 3;
    title.m_Duration = 60;
    // Built from the addresses of two locals. Both are declared before it, and the form after it,
    // so everything the form points to outlives the form.
    TVideoConverter::TTitleData titleItem(&title, &disc);
    TVideoEditForm form(nullptr);
    form.MediaInfo = &title;
    form.EditInfo = &titleItem.VideoEditInfo;
    form.Duration = 60;
    form.CurPlayData = &titleItem;
    form.show();
    form.TimerPlay->stop();
    EXPECT_EQ(form.EditingTitle->MyCaption(), QStringLiteral("Current Title:3"));
    form.hide();
}

TEST(VideoEditForm, DoneAndApplyCheckTheTrimTimesAsTextsAndTheExtraSubtitle)
{
    const QString over = QStringLiteral("The time is over the length");
    const QString order = QStringLiteral("Start time must smaller than end time");
    struct Case {
        int duration;
        QTime start;
        QTime end;
        QString notice; // empty: the window closes
    };
    // The end may equal the duration: 01:00:00 passes for 3600 seconds and 01:00:01 does not.
    // Start and end may not be equal. The 30 second case breaks both rules, as 00:01:00 is past
    // the length and also later than the end, and expects the length notice, so the length is
    // checked first. With a duration of 0 the times are not over the length, but 0 is not smaller
    // than 0.
    const Case cases[] = {
        { 600, QTime(0, 1, 0), QTime(0, 1, 0), order },
        { 600, QTime(0, 0, 59), QTime(0, 1, 0), {} },
        { 3600, QTime(0, 0, 0), QTime(1, 0, 0), {} },
        { 3600, QTime(0, 0, 0), QTime(1, 0, 1), over },
        // A start stored past the item's duration, as Apply to All from a longer item leaves it.
        { 30, QTime(0, 1, 0), QTime(0, 0, 30), over },
        // An item without a duration can never be closed with Done.
        { 0, QTime(0, 0, 0), QTime(0, 0, 0), order },
    };
    for (const Case& c : cases) {
        // Both buttons must apply the same checks, so each case runs once for Done and once for
        // Apply to All, on a new window each time.
        for (const bool apply : { false, true }) {
            EditFixture f(uint32_t(c.duration));
            f.setTrim(c.start, c.end);
            // Has to exist before the click: a notice is modal, and the click handler does not
            // return until something has answered it.
            DialogTest::ModalAnswerer answerer;
            apply ? f.form.ChangeButtonApplyClick() : f.form.ChangeButtonDoneClick();
            const QStringList expected = c.notice.isEmpty() ? QStringList() : QStringList { c.notice };
            EXPECT_EQ(answerer.seen(), expected) << c.duration << " " << c.end.toString().toStdString();
            const bool closed = c.notice.isEmpty();
            EXPECT_EQ(f.form.result() == ModalResult::Ok, closed);
            TChangeButton* button = apply ? f.form.ChangeButtonApply : f.form.ChangeButtonDone;
            // PressedButton tells the window's owner which of the two buttons closed it, so it has
            // to stay null when the range was refused.
            EXPECT_EQ(f.form.PressedButton, closed ? button : nullptr);
        }
    }
}

TEST(VideoEditForm, AnExtraSubtitleNeedsAPathOnlyWhileSubtitlesAreOn)
{
    for (const bool subtitlesOn : { true, false }) {
        EditFixture f;
        // One minute lies well within the fixture's 754 seconds, so the trim check passes and only
        // the subtitle can hold the window open.
        f.setTrim(QTime(0, 0, 0), QTime(0, 1, 0));
        f.form.CheckBoxSubtitle->SetChecked(subtitlesOn);
        f.form.MyButtonInner->SetChecked(false);
        f.form.MyButtonExtra->SetChecked(true);
        // Blanks alone count as no path.
        f.form.EditSubtitleExtra->SetEditText(QStringLiteral("   "));
        DialogTest::ModalAnswerer answerer;
        f.form.ChangeButtonDoneClick();
        EXPECT_EQ(answerer.seen(),
            subtitlesOn ? QStringList { QStringLiteral("Please choose an extra subtitle") } : QStringList());
        EXPECT_EQ(f.form.result() == ModalResult::Ok, !subtitlesOn);
    }
}

TEST(VideoEditForm, NoticeBoxWidensForALongTextAndCentresAShortOne)
{
    TVideoEditForm form(nullptr);
    for (const QString& notice : { QStringLiteral("Short"), QString(QStringLiteral("A long notice ")).repeated(8) }) {
        DialogTest::ModalAnswerer answerer;
        int boxWidth = 0;
        QRect label;
        // The box is measured while it is open, because ShowNotice returns only after it has been
        // closed. The cast is unchecked and relies on the notice being the only window opened
        // here.
        answerer.onWindow = [&](TVariableForm& window) {
            auto& box = static_cast<TMsgForm&>(window);
            boxWidth = box.width();
            label = box.Label1->geometry();
        };
        form.ShowNotice(notice);
        // Without a box the label rectangle would still be empty and the width checks would mean
        // nothing.
        ASSERT_EQ(answerer.seen(), QStringList { notice });
        // The label's width depends on the font, so the branch follows the measured width instead
        // of the text. A label of 400 gives a box of 430 with 15 pixels on each side; one of 100
        // keeps the box at 356 and starts at 128.
        if (label.width() + 30 > 356) {
            EXPECT_EQ(label.left(), 15);
            EXPECT_EQ(boxWidth, label.width() + 30);
        } else {
            EXPECT_EQ(boxWidth, 356);
            EXPECT_EQ(label.left(), (356 - label.width()) / 2);
        }
    }
}
