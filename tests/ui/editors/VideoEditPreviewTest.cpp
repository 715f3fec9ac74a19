// The video edit window's trim page and the preview's controls on the real window, offscreen, for an item
// probed from a generated clip.

#include "DialogTestSupport.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyTimerBar.h"
#include "controls/SkinImages.h"
#include "items/VideoData.h"
#include "items/VideoEditInfo.h"
#include "koplayer/KoPlayerApi.h"
#include "player/PlayerCore.h"
#include "player/PreviewPlayArea.h"
#include "readers/MediaProbe.h"
#include "support/ScriptedPlayerModule.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/TimePicker.h"
#include "ui/editors/VideoEditCropPage.h"
#include "ui/editors/VideoEditForm.h"
#include "ui/editors/VideoEditPreview.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>

namespace {

QString clip()
{
    return TestMedia::ffmpegFixture(QStringLiteral("video-edit-clip-2s.avi"),
        TestMedia::videoInput(2) + TestMedia::toneInput(2)
            + QStringList {
                QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("mp2") });
}

// The window opened for a probed clip as the main window opens it, with the owner's duration and trim
// record; the preview is not started.
class TrimWindow {
public:
    explicit TrimWindow(int duration, TVideoConverter::TVideoEditInfo::TTrim trim = { true, 0, 0 })
    {
        item.VideoFile = std::make_unique<MediaFileInfo>();
        probed = TMediaProbe::Probe(clip(), *item.VideoFile, QString());
        item.VideoEditInfo.Trim = trim;
        form.MediaInfo = item.VideoFile.get();
        form.EditInfo = &item.VideoEditInfo;
        form.Duration = duration;
        form.CurPlayData = &item;
        form.ChangeTrimClick();
        form.LoadSettings();
    }

    TVideoConverter::TVideoData item;
    TVideoEditForm form { nullptr };
    bool probed = false;
};

QString shown(const QTimeEdit* picker)
{
    return picker->time().toString(QStringLiteral("HH:mm:ss"));
}

// The scripted player of the player's tests as the program's player; the instance goes with it.
class ScriptedPlayer : public ScriptedPlayerModule {
public:
    ScriptedPlayer()
        : ScriptedPlayerModule(QStringLiteral(VELT_SCRIPTED_PLAYER_DIR))
    {
    }
    ~ScriptedPlayer() { TPlayerCore::FreeInstance(); }
};

// Sets a picker as the user does: its change handler runs.
void type(QTimeEdit* picker, const char* time)
{
    picker->setTime(QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")));
}

} // namespace

TEST(VideoEditPreview, PickerChangesAreCorrectedAndMoveTheTrimBar)
{
    struct Case {
        int duration;
        const char* firstEnd; // typed into the end picker first, when set
        const char* start;
        const char* lastEnd; // typed into the end picker after the start, when set
        const char* shownStart;
        const char* shownEnd;
    };
    const Case cases[] = {
        { 10800, "01:20:00", "01:30:00", nullptr, "01:20:00", "01:20:00" },
        // Only the hours are lowered: the start stays later than the end.
        { 10800, "01:10:00", "02:59:00", nullptr, "01:59:00", "01:10:00" },
        { 330, "00:07:10", nullptr, nullptr, "00:00:00", "00:05:10" },
        { 3600, nullptr, "00:00:40", "00:00:10", "00:00:40", "00:00:40" },
    };
    for (const Case& c : cases) {
        TrimWindow window(c.duration);
        ASSERT_TRUE(window.probed);
        TVideoEditForm& form = window.form;
        if (c.firstEnd)
            type(form.DateTimePickerEnd, c.firstEnd);
        if (c.start)
            type(form.DateTimePickerStart, c.start);
        if (c.lastEnd)
            type(form.DateTimePickerEnd, c.lastEnd);
        EXPECT_EQ(shown(form.DateTimePickerStart), QString::fromLatin1(c.shownStart)) << c.duration;
        EXPECT_EQ(shown(form.DateTimePickerEnd), QString::fromLatin1(c.shownEnd)) << c.duration;
        const QTime start = QTime::fromString(QString::fromLatin1(c.shownStart), QStringLiteral("HH:mm:ss"));
        const QTime end = QTime::fromString(QString::fromLatin1(c.shownEnd), QStringLiteral("HH:mm:ss"));
        EXPECT_EQ(form.TimerBar->BeginTime(), uint32_t(start.msecsSinceStartOfDay() / 1000)) << c.duration;
        EXPECT_EQ(form.TimerBar->EndTime(), uint32_t(end.msecsSinceStartOfDay() / 1000)) << c.duration;
    }
}

// Typed digits change a picker field by field, and the corrections apply to each typed value.
TEST(VideoEditPreview, TypedTimesAreCorrectedAndMoveTheTrimBar)
{
    TrimWindow window(330);
    ASSERT_TRUE(window.probed);
    TVideoEditForm& form = window.form;
    const auto retype = [](QTimeEdit* picker, const char* digits) {
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, QString::fromLatin1(digits));
    };
    retype(form.DateTimePickerStart, "000007");
    EXPECT_EQ(shown(form.DateTimePickerStart), QStringLiteral("00:00:07"));
    EXPECT_EQ(form.TimerBar->BeginTime(), 7u);
    // Each typed value earlier than the start is raised to it.
    retype(form.DateTimePickerEnd, "000005");
    EXPECT_EQ(shown(form.DateTimePickerEnd), QStringLiteral("00:00:07"));
    EXPECT_EQ(form.TimerBar->EndTime(), 7u);
    retype(form.DateTimePickerEnd, "000412");
    EXPECT_EQ(shown(form.DateTimePickerEnd), QStringLiteral("00:04:12"));
    EXPECT_EQ(form.TimerBar->EndTime(), 252u);
}

TEST(VideoEditPreview, TheTrimBarsHandlesSetThePickers)
{
    TrimWindow window(330);
    TVideoEditForm& form = window.form;
    form.TimerBar->SetBeginTime(75);
    emit form.TimerBar->OnBeginTimerChange(form.TimerBar);
    form.TimerBar->SetEndTime(3725);
    emit form.TimerBar->OnEndTimerChange(form.TimerBar);
    EXPECT_EQ(shown(form.DateTimePickerStart), QStringLiteral("00:01:15"));
    EXPECT_EQ(shown(form.DateTimePickerEnd), QStringLiteral("01:02:05"));
    // Setting a picker from the bar is no user change: nothing is corrected against the duration.
    EXPECT_EQ(form.TimerBar->EndTime(), 3725u);
}

TEST(VideoEditPreview, TheTrimCheckBoxEnablesThePageAndTheRange)
{
    TrimWindow window(330, { false, 20, 100 });
    TVideoEditForm& form = window.form;
    EXPECT_FALSE(form.DateTimePickerStart->isEnabled());
    EXPECT_FALSE(form.ChangeButtonResetTrim->isEnabled());
    // Unchecked, the bar spans the whole title.
    EXPECT_EQ(form.TimerBar->BeginTime(), 0u);
    EXPECT_EQ(form.TimerBar->EndTime(), 330u);

    form.CheckBoxTrim->SetChecked(true);
    emit form.CheckBoxTrim->OnChecked(true);
    for (QWidget* control : std::initializer_list<QWidget*> { form.Label5, form.Label6, form.TrimDuration,
             form.DateTimePickerStart, form.DateTimePickerEnd, form.ChangeButtonResetTrim })
        EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(form.TimerBar->BeginTime(), 20u);
    EXPECT_EQ(form.TimerBar->EndTime(), 100u);
}

TEST(VideoEditPreview, LoadsTheRecordAndStoresTheEndLoweredToEachDuration)
{
    TrimWindow window(330, { true, 20, 0 });
    TVideoEditForm& form = window.form;
    EXPECT_EQ(shown(form.DateTimePickerStart), QStringLiteral("00:00:20"));
    EXPECT_EQ(shown(form.DateTimePickerEnd), QStringLiteral("00:05:30"));
    EXPECT_EQ(form.TrimDuration->text(), QStringLiteral("Title Duration :00:05:30"));
    EXPECT_EQ(form.TimerBar->TotalTime(), 330u);
    EXPECT_EQ(form.TimerBar->BeginTime(), 20u);
    EXPECT_EQ(form.TimerBar->EndTime(), 330u);

    struct Case {
        int duration;
        int32_t end;
    };
    for (const Case& c : { Case { 330, 330 }, Case { 100, 100 }, Case { 7200, 330 } }) {
        TVideoConverter::TVideoEditInfo record;
        form.StoreSettings(record, c.duration);
        EXPECT_TRUE(record.Trim.Enable);
        EXPECT_EQ(record.Trim.Start, 20) << c.duration;
        EXPECT_EQ(record.Trim.End, c.end) << c.duration;
    }
}

TEST(VideoEditPreview, ResetGoesBackToTheRecordAndCorrectsIt)
{
    struct Case {
        TVideoConverter::TVideoEditInfo::TTrim trim;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        { { true, 20, 0 }, "00:00:20", "00:05:30" },
        { { true, 20, 90 }, "00:00:20", "00:01:30" },
        // A start past the duration (stored by Apply to All from a longer item) is lowered by its minutes
        // only, and the end is raised to it: Done refuses the range until the user corrects it.
        { { true, 400, 0 }, "00:05:40", "00:05:40" },
    };
    for (const Case& c : cases) {
        TrimWindow window(330, c.trim);
        TVideoEditForm& form = window.form;
        type(form.DateTimePickerEnd, "00:04:00");
        type(form.DateTimePickerStart, "00:03:00");
        DialogTest::click(form.ChangeButtonResetTrim);
        EXPECT_EQ(shown(form.DateTimePickerStart), QString::fromLatin1(c.start)) << c.trim.Start;
        EXPECT_EQ(shown(form.DateTimePickerEnd), QString::fromLatin1(c.end)) << c.trim.Start;
    }
}

TEST(VideoEditPreview, ProgressMovesTheMarkerOnlyForwardAndIgnoresReportsBelowZero)
{
    TrimWindow window(330);
    TVideoEditForm& form = window.form;
    form.TimerBar->SetCurTime(60);
    struct Case {
        int position;
        uint32_t marker;
        const char* label;
    };
    const Case reports[] = {
        { 5, 60, "00:00:05" },
        { 0, 60, "00:00:05" },
        { -3, 60, "00:00:05" },
        { 75, 75, "00:01:15" },
        { 3725, 3725, "01:02:05" },
    };
    for (const Case& c : reports) {
        form.Preview->OnPlayProgress(c.position, -1);
        EXPECT_EQ(form.TimerBar->CurTime(), c.marker) << c.position;
        EXPECT_EQ(form.LabelPlayTime->text(), QString::fromLatin1(c.label)) << c.position;
    }
}

TEST(VideoEditPreview, SkipAndSeekResumeAPausedPreviewUnlessThereIsNoDuration)
{
    struct Case {
        int duration;
        bool player;
        void (VideoEditPreview::*action)();
        uint32_t marker;
        int state;
    };
    const Case cases[] = {
        { 330, true, &VideoEditPreview::MyButton1Click, 30, TVideoEditForm::StatePlaying },
        { 330, true, &VideoEditPreview::TimerBarCurTimerChange, 20, TVideoEditForm::StatePlaying },
        { 0, true, &VideoEditPreview::MyButton1Click, 30, TVideoEditForm::StatePaused },
        { 0, true, &VideoEditPreview::TimerBarCurTimerChange, 20, TVideoEditForm::StatePaused },
        { 330, false, &VideoEditPreview::MyButton1Click, 30, TVideoEditForm::StatePaused },
    };
    for (const Case& c : cases) {
        TrimWindow window(c.duration);
        TVideoEditForm& form = window.form;
        form.Preview->PlayerCore = c.player ? TPlayerCore::GetInstance() : nullptr;
        form.Preview->ShowPaused();
        form.TimerBar->SetCurTime(20);
        (*form.Preview.*c.action)();
        EXPECT_EQ(form.TimerBar->CurTime(), c.marker) << c.duration;
        EXPECT_EQ(form.Preview->PlayState, c.state) << c.duration;
    }
    TPlayerCore::FreeInstance();
}

TEST(VideoEditPreview, TheStatesShowTheirPlayButtonPictures)
{
    TrimWindow window(330);
    TVideoEditForm& form = window.form;
    struct Case {
        void (VideoEditPreview::*show)();
        int state;
        const char* stem;
    };
    const Case cases[] = {
        { &VideoEditPreview::ShowPlaying, TVideoEditForm::StatePlaying, "EDIT_PAUSE" },
        { &VideoEditPreview::ShowPaused, TVideoEditForm::StatePaused, "EDIT_PLAY" },
        { &VideoEditPreview::ShowStopped, TVideoEditForm::StateStopped, "EDIT_PLAY" },
    };
    for (const Case& c : cases) {
        (*form.Preview.*c.show)();
        const QString stem = QString::fromLatin1(c.stem);
        EXPECT_EQ(form.Preview->PlayState, c.state);
        const QImage normal = LoadPngFromResource(stem + QStringLiteral("_NOR"));
        EXPECT_EQ(normal.size(), QSize(30, 30)) << c.stem;
        EXPECT_EQ(form.PlayButton->PicMouseNormal(), normal) << c.stem;
        EXPECT_EQ(form.PlayButton->PicMouseOn(), LoadPngFromResource(stem + QStringLiteral("_ON"))) << c.stem;
        EXPECT_EQ(form.PlayButton->PicMouseDown(), LoadPngFromResource(stem + QStringLiteral("_DOWN"))) << c.stem;
    }
    EXPECT_EQ(form.MyButton1->PicMouseNormal(), LoadPngFromResource(QStringLiteral("EDIT_SKIP_NOR")));
    EXPECT_FALSE(form.MyButton1->PicMouseNormal().isNull());
}

TEST(VideoEditPreview, TheEndOfPlaybackResetsThePreview)
{
    TrimWindow window(330);
    TVideoEditForm& form = window.form;
    const QRect bounds = form.PanelPlayArea->geometry();
    form.Preview->ShowPlaying();
    form.ImageBigScreenshot->hide();
    form.PanelPlayArea->setGeometry(bounds.adjusted(40, 0, -40, 0));
    form.Preview->OnPlayProgress(42, -1);

    form.Preview->ResetPreview();
    EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StateStopped);
    EXPECT_EQ(form.LabelPlayTime->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(form.TimerBar->CurTime(), 0u);
    EXPECT_EQ(form.PanelPlayArea->geometry(), bounds);
    EXPECT_FALSE(form.ImageBigScreenshot->isHidden());
}

TEST(VideoEditPreview, GalleryTrimPage)
{
    TrimWindow window(330, { true, 20, 250 });
    TVideoEditForm& form = window.form;
    form.Preview->OnPlayProgress(95, -1);
    EXPECT_TRUE(DialogTest::saveToGallery(DialogTest::renderWindow(&form), QStringLiteral("video-edit-trim.png")));
}

TEST(VideoEditPreview, ThePlayersReportCorrectsTheDescriptionAndFitsTheAreaToThePicture)
{
    struct Case {
        const char* what;
        QSize described;
        const char* aspect; // the description's display aspect
        int rotation;
        QSize upright; // the description's size afterwards and the window's picture size
        QRect area;
    };
    // The scripted player reports 720 x 576, the stored picture, and 20 s; the area is 484 x 272 at 8,8.
    const Case cases[] = {
        { "another size", QSize(320, 240), "5:4", 0, QSize(720, 576), QRect(80, 8, 340, 272) },
        // The layout's shape would stretch the picture: the area fits it all the same.
        { "the size it has", QSize(720, 576), "5:4", 0, QSize(720, 576), QRect(80, 8, 340, 272) },
        // A phone's portrait clip: the player reports the picture as stored, which shows turned upright.
        { "turned a quarter", QSize(576, 720), "4:5", 90, QSize(576, 720), QRect(140, 8, 220, 272) },
        { "turned back a quarter", QSize(320, 240), "4:5", 270, QSize(576, 720), QRect(140, 8, 220, 272) },
        // PAL pixels are not square: the area takes the display shape, the description keeps the stored size.
        { "PAL at 4:3", QSize(720, 576), "4:3", 0, QSize(720, 576), QRect(68, 8, 364, 272) },
        { "PAL at 16:9", QSize(720, 576), "16:9", 0, QSize(720, 576), QRect(8, 8, 484, 272) },
        { "PAL at 16:9 turned a quarter", QSize(576, 720), "9:16", 90, QSize(576, 720), QRect(172, 8, 156, 272) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrimWindow window(330);
        ASSERT_TRUE(window.probed);
        TVideoEditForm& form = window.form;
        Video& stream = window.item.VideoFile->m_Video[0];
        stream.m_Width = c.described.width();
        stream.m_Height = c.described.height();
        stream.m_Rotation = c.rotation;
        stream.m_AspectRatio = QString::fromLatin1(c.aspect);
        ScriptedPlayer player;
        player.set(KOPLAYER_STARTED, 0, 0, -1, 20);
        form.Preview->TimerPlayTimer();
        EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StatePlaying);
        EXPECT_TRUE(form.ImageBigScreenshot->isHidden());

        player.postInfo();
        ASSERT_TRUE(TestSupport::waitFor([&] { return form.Preview->VideoWidth != 0; }))
            << "no picture size; state " << int(form.Preview->PlayState);
        EXPECT_EQ(window.item.VideoFile->m_Duration, 20u);
        EXPECT_EQ(QSize(stream.m_Width, stream.m_Height), c.upright);
        EXPECT_EQ(QSize(form.Preview->VideoWidth, form.Preview->VideoHeight), c.upright);
        EXPECT_EQ(form.Duration, 330);
        EXPECT_EQ(form.TimerBar->TotalTime(), 330u);
        EXPECT_EQ(form.PanelPlayArea->geometry(), c.area);

        form.reject();
        EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StateStopped);
        EXPECT_TRUE(player.calls().contains(QStringLiteral("run_command:quit")));
        EXPECT_EQ(form.PanelPlayArea->geometry(), QRect(8, 8, 484, 272));
    }
}

// Once the preview stops, the still picture shows where the playing picture was: the crop frame stays over
// the picture instead of spreading over the black beside a portrait clip.
TEST(VideoEditPreview, TheCropFrameStaysOverThePictureWhenThePreviewStops)
{
    TrimWindow window(330);
    ASSERT_TRUE(window.probed);
    TVideoEditForm& form = window.form;
    Video& stream = window.item.VideoFile->m_Video[0];
    stream.m_Width = 576;
    stream.m_Height = 720;
    stream.m_Rotation = 90;
    stream.m_AspectRatio = QStringLiteral("4:5");
    ScriptedPlayer player;
    player.set(KOPLAYER_STARTED, 0, 0, -1, 20);
    form.Preview->TimerPlayTimer();
    player.postInfo();
    ASSERT_TRUE(TestSupport::waitFor([&] { return form.Preview->VideoWidth != 0; }))
        << "no picture size; state " << int(form.Preview->PlayState);
    form.EditCropLeft->setText(QStringLiteral("0"));
    form.EditCropTop->setText(QStringLiteral("0"));
    form.EditCropWidth->setText(QStringLiteral("576"));
    form.EditCropHeight->setText(QStringLiteral("720"));
    const auto frame = [&] {
        const auto& r = form.Crop->CropPreviewRect;
        return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    };
    // The whole picture, as the area is fitted to it: 220 x 272 at 140,8.
    ASSERT_EQ(frame(), QRect(140, 8, 220, 272));

    player.setFinished(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return form.Preview->PlayState == TVideoEditForm::StateStopped; }))
        << "state " << int(form.Preview->PlayState);
    EXPECT_EQ(frame(), QRect(140, 8, 220, 272));
    // Values typed while stopped are drawn over the picture's place too: half the width, half the frame.
    form.EditCropWidth->setText(QStringLiteral("288"));
    EXPECT_EQ(frame(), QRect(140, 8, 110, 272));
    form.reject();
}

TEST(VideoEditPreview, AStartThePlayerRefusesLeavesThePreviewStopped)
{
    TrimWindow window(330);
    TVideoEditForm& form = window.form;
    ScriptedPlayer player;
    player.set(KOPLAYER_NO_PLAYER, 0, 0, -1, 0);
    form.Preview->TimerPlayTimer();
    EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StateStopped);
    EXPECT_FALSE(form.ImageBigScreenshot->isHidden());
}

// The window starts its preview as it opens; until the player reports the start, Play pressed changes
// nothing: the preview it starts stays shown.
TEST(VideoEditPreview, PlayPressedWhileThePreviewStartsLeavesThePreviewShown)
{
    TrimWindow window(330);
    ASSERT_TRUE(window.probed);
    TVideoEditForm& form = window.form;
    ScriptedPlayer player;
    TPlayerCore* core = TPlayerCore::GetInstance();
    // The start is seen only once Play has been pressed.
    player.set(KOPLAYER_STARTED, 1, 0, -1, 20);
    bool pressed = false;
    int pressedState = -1;
    int state = -1;
    bool stillHidden = false;
    bool playerDrawing = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!form.isVisible() || core->Starting() != !pressed)
            return;
        if (!pressed) {
            pressed = true;
            DialogTest::click(form.PlayButton);
            pressedState = form.Preview->PlayState;
            // Now the start is seen, and the preview ends at its quit.
            player.set(KOPLAYER_STARTED, 0, 0, -1, 20);
            player.setFinished(0);
            return;
        }
        user.stop();
        state = form.Preview->PlayState;
        stillHidden = form.ImageBigScreenshot->isHidden();
        playerDrawing = form.PanelPlayArea->PlayerDrawing();
        form.reject();
    });
    user.start(5);
    form.exec();

    EXPECT_TRUE(pressed);
    EXPECT_EQ(pressedState, TVideoEditForm::StatePlaying);
    EXPECT_EQ(state, TVideoEditForm::StatePlaying);
    EXPECT_TRUE(stillHidden);
    EXPECT_TRUE(playerDrawing);
    EXPECT_EQ(player.calls().count(QStringLiteral("ZZ_XMyXdll_Player")), 1);
}

// The window closes at once, whether its preview is still starting or queued behind another window's
// preview that is still ending; the core finishes the end on its own.
TEST(VideoEditPreview, ACloseBeforeThePreviewHasStartedEndsItAndTheWindowClosesAtOnce)
{
    enum Wait { StartOfThisPreview, EndOfAnEarlierPreview };
    for (const Wait wait : { StartOfThisPreview, EndOfAnEarlierPreview }) {
        TrimWindow window(330);
        TVideoEditForm& form = window.form;
        ScriptedPlayer player;
        TPlayerCore* core = TPlayerCore::GetInstance();
        // The start is not seen until the test says so, nor the quit of a preview that had started.
        player.set(KOPLAYER_STARTED, 1, 0, -1, 20);
        if (wait == EndOfAnEarlierPreview) {
            // Another window's preview plays; the edit window's stop leaves it ending.
            char program[] = "mplayer";
            char source[] = "/earlier.avi";
            std::array<char*, 2> argv { program, source };
            ASSERT_TRUE(core->Play(int(argv.size()), argv.data(), nullptr, nullptr));
            player.setFinished(0);
            ASSERT_TRUE(TestSupport::waitFor([&] { return core->Playing(); }))
                << "not playing; state " << int(form.Preview->PlayState);
        }
        player.calls();
        bool closedStarting = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (!core->Starting() || !form.isVisible())
                return;
            closer.stop();
            closedStarting = true;
            // As a click on the title strip's close button would.
            form.close();
        });
        closer.start(5);
        const int result = form.exec();

        EXPECT_TRUE(closedStarting) << wait;
        EXPECT_NE(result, 1) << wait;
        EXPECT_FALSE(core->Starting()) << wait;
        EXPECT_FALSE(core->Playing()) << wait;
        player.setFinished(1);
        EXPECT_TRUE(TestSupport::waitFor([&] { return !core->Loaded(); })) << wait;
        const QString calls = player.calls();
        EXPECT_TRUE(calls.contains(QStringLiteral("run_command:quit"))) << wait;
        EXPECT_EQ(calls.contains(QStringLiteral("ZZ_XMyXdll_Player")), wait == StartOfThisPreview) << wait;
        EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StateStopped) << wait;
        // No handler names the closed window; its owner stores its own.
        EXPECT_FALSE(core->OnProgress) << wait;
        EXPECT_FALSE(core->OnFinished) << wait;
    }
}

TEST(VideoEditPreview, CropValuesTheUserTypedStayThroughEachStartOfThePreview)
{
    struct Case {
        QSize described;
        QString filledByFirstReport;
    };
    // The scripted player reports 720 x 576, whose letter box is 325 high from 125, made even.
    const Case cases[] = {
        { QSize(720, 576), QStringLiteral("0,124,720,324") },
        { QSize(320, 240), QStringLiteral("0,124,720,324") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.described.width());
        TrimWindow window(330);
        ASSERT_TRUE(window.probed);
        TVideoEditForm& form = window.form;
        Video& stream = window.item.VideoFile->m_Video[0];
        stream.m_Width = c.described.width();
        stream.m_Height = c.described.height();
        ScriptedPlayer player;
        player.set(KOPLAYER_STARTED, 0, 0, -1, 20);
        const auto edits = [&] {
            return QStringList { form.EditCropLeft->text(), form.EditCropTop->text(), form.EditCropWidth->text(),
                form.EditCropHeight->text() }
                .join(u',');
        };
        const auto startAndReport = [&] {
            player.set(KOPLAYER_STARTED, 0, 0, -1, 20);
            form.Preview->PlayButtonClick();
            EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StatePlaying);
            form.Preview->VideoWidth = 0;
            player.postInfo();
            EXPECT_TRUE(TestSupport::waitFor([&] { return form.Preview->VideoWidth != 0; }))
                << "no picture size; state " << int(form.Preview->PlayState);
        };
        form.Preview->TimerPlayTimer();
        form.Preview->VideoWidth = 0;
        player.postInfo();
        ASSERT_TRUE(TestSupport::waitFor([&] { return form.Preview->VideoWidth != 0; }))
            << "no picture size; state " << int(form.Preview->PlayState);
        EXPECT_EQ(edits(), c.filledByFirstReport);

        form.EditCropLeft->setText(QStringLiteral("100"));
        form.EditCropWidth->setText(QStringLiteral("400"));
        const QString typed = edits();
        EXPECT_EQ(typed, QStringLiteral("100,124,400,324"));
        form.Preview->PlayButtonClick(); // pause
        form.Preview->PlayButtonClick(); // go on
        player.setFinished(1); // the end of playback
        ASSERT_TRUE(TestSupport::waitFor([&] { return form.Preview->PlayState == TVideoEditForm::StateStopped; }))
            << "state " << int(form.Preview->PlayState);
        player.setFinished(0);
        startAndReport();
        EXPECT_EQ(edits(), typed);
        form.reject();
    }
}

// Before the preview plays, and whenever it stops, the preview shows the item's picture, not black.
TEST(VideoEditPreview, TheStillPictureIsTheItemsThumbnailFittedIntoTheArea)
{
    TrimWindow window(330);
    ASSERT_TRUE(window.probed);
    QImage thumbnail(90, 160, QImage::Format_RGB32);
    thumbnail.fill(Qt::red);
    window.item.VideoFile->m_Thumbnail = thumbnail;
    TVideoEditForm& form = window.form;
    form.LoadSettings();

    const QImage still = form.ImageBigScreenshot->Picture();
    ASSERT_EQ(still.size(), form.PanelPlayArea->size());
    EXPECT_FALSE(form.ImageBigScreenshot->isHidden());
    // 90 x 160 in 484 x 272: 153 x 272, centred, black beside it.
    EXPECT_EQ(still.pixelColor(still.width() / 2, 0), QColor(Qt::red));
    EXPECT_EQ(still.pixelColor(still.width() / 2, still.height() - 1), QColor(Qt::red));
    EXPECT_EQ(still.pixelColor(0, still.height() / 2), QColor(Qt::black));
    EXPECT_EQ(still.pixelColor(still.width() - 1, still.height() / 2), QColor(Qt::black));

    window.item.VideoFile->m_Thumbnail = QImage();
    form.LoadSettings();
    EXPECT_TRUE(form.ImageBigScreenshot->Picture().isNull());
}
