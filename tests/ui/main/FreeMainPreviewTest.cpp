// The main window's photo-folder slideshow preview and the preview's state without a playing player.
#include "ui/main/FreeMain.h"

#include "MainWindowTestSupport.h"
#include "controls/MyButton.h"
#include "controls/MyMusicProgressBar.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "itemlist/DataManager.h"
#include "items/ImageData.h"
#include "items/OnlineVideoInfo.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "platform/WinIniFile.h"
#include "player/PlayerCore.h"
#include "support/PlayerSupport.h"
#include "support/TestSupport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/PictureBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A window with one photo row of "a.png" (red), "b.png" (no picture since the folder was added) and "c.png"
// (blue), current.
struct PhotoWindow {
    QTemporaryDir folder;
    TFreeMain window { nullptr };
    TCustomBarList* row = nullptr;
    TVideoConverter::TImageData* photos = nullptr;

    // Returns early when the folder is refused or no row turns up in time. `row` and `photos` then
    // stay null, so a test has to assert `photos` before it touches the slideshow.
    PhotoWindow()
    {
        for (const auto& [name, colour] :
            { std::pair { "a.png", Qt::red }, std::pair { "b.png", Qt::green }, std::pair { "c.png", Qt::blue } }) {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(colour);
            picture.save(folder.filePath(QString::fromLatin1(name)));
        }
        window.Sources->UpdateListEmptyFlag();
        if (!window.ItemList->AddImageFolder(folder.path()))
            return;
        // Overwritten only after the folder was accepted, when "b.png" was still a real picture.
        // It therefore keeps its place in the item's list (three entries) but can no longer be
        // decoded when its turn comes.
        QFile junk(folder.filePath(QStringLiteral("b.png")));
        if (junk.open(QIODevice::WriteOnly | QIODevice::Truncate))
            junk.write("not a picture");
        junk.close();
        // The row need not be there yet when AddImageFolder returns, so wait for it before
        // indexing `Rows`.
        if (!TestSupport::waitFor([&] { return !window.JobList->Rows.empty(); }))
            return;
        row = window.JobList->Rows[0];
        // Borrowed from the row's item; the cast gives null if the row holds another kind of item.
        photos = dynamic_cast<TVideoConverter::TImageData*>(row->Item.get());
        window.Actions->OnRowActivated(row);
    }
    // One pixel is enough to tell the pictures apart, because each file is filled with a single
    // colour.
    QRgb shown() const { return window.Preview->ImageBigScreenshot->Picture().pixel(0, 0); }
};

} // namespace

TEST(FreeMainPreview, APhotoRowPlaysItsPicturesOnTheTimerSkippingUnreadableOnesAndEnds)
{
    PhotoWindow photo;
    ASSERT_TRUE(photo.photos);
    ASSERT_EQ(photo.photos->ImageList.size(), 3u);
    photo.photos->Interval = 0; // counts as two seconds
    // Kept to show that starting the slideshow leaves the displayed picture alone.
    const QImage before = photo.window.Preview->ImageBigScreenshot->Picture();

    // The stop button is a toggle: with nothing playing it starts the current row, while a click
    // during play ends it.
    photo.window.Preview->ButtonStopClick();
    EXPECT_EQ(photo.window.Preview->PreviewState, MainPreview::psPlaying);
    EXPECT_TRUE(photo.window.Preview->PictureTimer->isActive());
    EXPECT_EQ(photo.window.Preview->PictureTimer->interval(), 2000);
    EXPECT_EQ(photo.window.Preview->ImageBigScreenshot->Picture(), before); // the first picture comes at the first tick

    // Ticks are called by hand, so the test does not have to sit through the two-second interval.
    photo.window.Preview->PictureTimerTimer();
    EXPECT_EQ(photo.shown(), QColor(Qt::red).rgb());
    photo.window.Preview->PictureTimerTimer(); // "b.png" is skipped
    EXPECT_EQ(photo.shown(), QColor(Qt::blue).rgb());
    // Nothing is left after "c.png", so this tick ends the show instead of starting again at
    // "a.png".
    photo.window.Preview->PictureTimerTimer();
    EXPECT_FALSE(photo.window.Preview->PictureTimer->isActive());
    EXPECT_EQ(photo.window.Preview->PreviewState, MainPreview::psStopped);
    EXPECT_EQ(photo.shown(), QColor(Qt::blue).rgb()); // the last picture stays
}

TEST(FreeMainPreview, PauseHoldsTheSlideshowAndStopEndsIt)
{
    PhotoWindow photo;
    ASSERT_TRUE(photo.photos);
    // The interval is in seconds and may be fractional: 1.5 becomes a timer interval of 1500 ms.
    photo.photos->Interval = 1.5;
    photo.window.Preview->ButtonStopClick();
    EXPECT_EQ(photo.window.Preview->PictureTimer->interval(), 1500);

    // Pause is a toggle too. The first click stops the timer, the second starts it again from the
    // paused state; no tick happens in between.
    photo.window.Preview->ButtonPauseClick();
    EXPECT_EQ(photo.window.Preview->PreviewState, MainPreview::psPaused);
    EXPECT_FALSE(photo.window.Preview->PictureTimer->isActive());
    // A paused slideshow offers no snapshot.
    EXPECT_FALSE(photo.window.Preview->MyButtonShot->Enable());
    photo.window.Preview->ButtonPauseClick();
    EXPECT_EQ(photo.window.Preview->PreviewState, MainPreview::psPlaying);
    EXPECT_TRUE(photo.window.Preview->PictureTimer->isActive());

    // From the playing state the same button that started the show now ends it.
    photo.window.Preview->ButtonStopClick();
    EXPECT_EQ(photo.window.Preview->PreviewState, MainPreview::psStopped);
    EXPECT_FALSE(photo.window.Preview->PictureTimer->isActive());
}

TEST(FreeMainPreview, TheSlideshowEndsAtTheTickAfterAnotherRowBecameCurrent)
{
    PhotoWindow photo;
    ASSERT_TRUE(photo.photos);
    photo.window.Preview->ButtonStopClick();
    photo.window.Preview->PictureTimerTimer();
    // Clearing the current row does not itself stop the timer here; the next tick has to notice
    // that its row is no longer current and end the show.
    photo.window.CurrentRow = nullptr;
    photo.window.Preview->PictureTimerTimer();
    EXPECT_FALSE(photo.window.Preview->PictureTimer->isActive());
    EXPECT_EQ(photo.window.Preview->PreviewState, MainPreview::psStopped);
    // The ending tick draws nothing, so the red picture of the first tick is still there, not the
    // blue one that would have come next.
    EXPECT_EQ(photo.shown(), QColor(Qt::red).rgb());
}

TEST(FreeMainPreview, TheWindowTakesThePlayerAndEnablesItsButtons)
{
    TFreeMain window(nullptr);
    ASSERT_TRUE(window.Preview->Player);
    // Both callbacks must be set by the window itself, or position reports and the end of play
    // would not reach the preview.
    EXPECT_TRUE(window.Preview->Player->OnProgress);
    EXPECT_TRUE(window.Preview->Player->OnFinished);
    EXPECT_EQ(window.Preview->PreviewState, MainPreview::psIdle);
    EXPECT_TRUE(window.Preview->ButtonPicSavePath->Enable());
    // A position report fills the time and the bar once a duration is known.
    window.Preview->PreviewDuration = 3725 * 2;
    // 3725 seconds are 1 h, 2 min and 5 s, and half of the duration of 7450, hence 50 on the bar.
    // The -1 stands for no cache figure.
    window.Preview->OnPreviewProgress(3725, -1);
    EXPECT_EQ(window.Preview->LabelPlayTime->text(), QStringLiteral("01:02:05"));
    EXPECT_EQ(window.Preview->VideoProgress->Position(), 50);
    // The end of play resets time and bar and leaves the preview stopped, not idle as it was when
    // the window was new.
    window.Preview->OnPreviewFinished();
    EXPECT_EQ(window.Preview->LabelPlayTime->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(window.Preview->VideoProgress->Position(), 0);
    EXPECT_EQ(window.Preview->PreviewState, MainPreview::psStopped);
}

TEST(FreeMainPreview, TheFolderButtonOpensTheConfiguredSnapshotFolder)
{
    QTemporaryDir configured;
    QTemporaryDir fallback;
    TFreeMain window(nullptr);
    QStringList opened;
    // Replaces the real opener by one that records the path, so no file manager starts. The lambda
    // refers to the local `opened`, so it has to be taken out again before the test returns.
    FolderOpener::setOpener([&](const QString& path, bool) { opened.append(path); });
    WinIniFile config = TGlobalOption::OpenConfigFile();
    const QString section = QStringLiteral("Global Settings");
    const QString key = QStringLiteral("Snapshot Folder");
    // The configuration file outlives this test, so the old value is read first and written back
    // after the clicks.
    const QString saved = config.readString(section, key, {});
    TGlobalOption::Instance()->SnapshotFolder = fallback.path();
    // File and options name different folders here, so the first click shows that the file's entry
    // wins.
    ASSERT_TRUE(config.writeString(section, key, configured.path()));
    window.Preview->ButtonPicSavePathClick();
    ASSERT_TRUE(config.writeString(section, key, QStringLiteral("  ")));
    window.Preview->ButtonPicSavePathClick(); // blank: the options' folder
    config.writeString(section, key, saved);
    FolderOpener::setOpener({});
    ASSERT_EQ(opened.size(), 2);
    // Compared as QDir, so a different spelling of the same folder does not matter.
    EXPECT_EQ(QDir(opened[0]), QDir(configured.path()));
    EXPECT_EQ(QDir(opened[1]), QDir(fallback.path()));
}

TEST(FreeMainPreview, APlayerThatCannotStartLeavesTheStateAndThePicture)
{
    // Declared before the window and therefore destroyed after it, so the fake player is in force
    // for the window's whole life.
    const PlayerSupport::FakePlayer none({});
    TFreeMain window(nullptr);
    const auto item = MainWindowTest::videoItem(QStringLiteral("clip.avi"));
    window.ItemList->Add(item);
    window.JobList->AddVideo(item, {}, {}, {}, nullptr);
    ASSERT_EQ(window.JobList->Rows.size(), 1u);
    window.Actions->OnRowActivated(window.JobList->Rows[0]);
    // Puts the preview into a known stopped state, so that the following click is an attempt to
    // start and not a stop.
    window.Preview->SetPreviewStopped();
    window.Preview->ButtonStopClick();
    // A failed start must leave nothing half begun: the state stays stopped, the picture stays in
    // view, no item is kept as the one being previewed and the player holds no file.
    EXPECT_EQ(window.Preview->PreviewState, MainPreview::psStopped);
    EXPECT_FALSE(window.Preview->ImageBigScreenshot->isHidden());
    EXPECT_EQ(window.Preview->PreviewItem, nullptr);
    EXPECT_FALSE(window.Preview->Player->Loaded());
}

TEST(FreeMainPreview, StopAndCloseReturnAtOnceWhileAStubbornPlayerIsStillEnding)
{
    // A player ignoring "quit" and termination keeps the module busy until its kill.
    const PlayerSupport::FakePlayer stubborn("trap '' TERM INT\nwhile :; do sleep 0.2; done\n");
    TFreeMain window(nullptr);
    const auto item = MainWindowTest::videoItem(QStringLiteral("clip.avi"));
    window.ItemList->Add(item);
    window.JobList->AddVideo(item, {}, {}, {}, nullptr);
    window.Actions->OnRowActivated(window.JobList->Rows[0]);
    // The window has to be shown, or the later check that closing hides it would prove nothing.
    window.show();
    window.Preview->ButtonStopClick();
    ASSERT_EQ(window.Preview->PreviewState, MainPreview::psPlaying);
    ASSERT_TRUE(window.Preview->Player->Playing());

    // State and player part ways here: the preview reports stopped at once, although the player is
    // still loaded until its process has gone.
    window.Preview->ButtonStopClick();
    EXPECT_EQ(window.Preview->PreviewState, MainPreview::psStopped);
    EXPECT_TRUE(window.Preview->Player->Loaded()); // the module is still ending the player
    window.close();
    EXPECT_FALSE(window.isVisible());
    // Closing only hides this window object, which lives on to the end of the test, so its player
    // can still be watched until it unloads.
    EXPECT_TRUE(TestSupport::waitFor([&] { return !window.Preview->Player->Loaded(); })) << "the player stayed loaded";
    EXPECT_TRUE(PlayerSupport::playerChildren().isEmpty());
}

TEST(FreeMainPreview, AnOnlinePreviewMarksHowFarTheStreamIsBuffered)
{
    TFreeMain window(nullptr);
    TOnlineVideoInfo info;
    // One format only, so index 0 is valid and index 1 lies just outside the list.
    info.Formats.resize(1);
    const auto online = std::make_shared<TVideoConverter::TYoutubeData>();
    online->OnlineVideo = &info;
    window.Preview->PreviewItem = online;
    // With a duration of 100 the position 10 is also 10 percent, so the marks below read as plain
    // percentages.
    window.Preview->PreviewDuration = 100;
    struct Case {
        const char* name;
        double size;
        uint32_t cacheKb;
        int formatIndex;
        int cacheStatus;
        int mark;
    };
    // The mark is the played percentage plus the buffered share of the stream. Half of 512 KiB is
    // 256 KiB, a quarter of 1 MiB: 10 + 25 = 35. In the third case 50000 * 1024 * 100 is
    // 5,120,000,000, more than 32 bits hold, so the sum must be done in a wider type; the cache is
    // half of the stream, giving 10 + 50.
    const Case cases[] = {
        { "half of 512 KiB of a 1 MiB stream", 1048576, 512, 0, 50, 10 + 25 },
        { "no cache figure", 1048576, 512, 0, -1, 10 },
        { "beyond 32 bits", 50000.0 * 1024 * 2, 50000, 0, 100, 10 + 50 },
        { "unknown size: the mark stays", 0, 512, 0, 50, 90 },
        { "format index outside the list: the mark stays", 1048576, 512, 1, 50, 90 },
    };
    for (const Case& c : cases) {
        // Starts every case from 90, a value no calculation here yields, so an untouched mark can
        // be told from a newly set one.
        window.Preview->VideoProgress->SetPosition2(90);
        info.Formats[0].Size = c.size;
        info.CacheSize = c.cacheKb;
        info.FormatIndex = c.formatIndex;
        window.Preview->OnPreviewProgress(10, c.cacheStatus);
        EXPECT_EQ(window.Preview->VideoProgress->Position(), 10) << c.name;
        EXPECT_EQ(window.Preview->VideoProgress->Position2(), c.mark) << c.name;
    }
    // `info` is declared after the window and so destroyed before it. The item that points to it
    // has to be dropped from the preview first.
    window.Preview->PreviewItem = nullptr;
}
