// The main window previews a clip through the real player, its picture embedded in the play area.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowTestSupport.h"
#include "controls/MyButton.h"
#include "controls/MyMusicProgressBar.h"
#include "foundation/GlobalOption.h"
#include "itemlist/DataManager.h"
#include "items/VideoData.h"
#include "player/PlayerCore.h"
#include "player/PreviewPlayArea.h"
#include "support/PlayerSupport.h"
#include "support/TestSupport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/PictureBox.h"
#include "ui/profiles/ProfileUnit.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>

#include "support/widgets/HiddenUnderPlayArea.h"

#include <gtest/gtest.h>

namespace {

// Seconds shown by the time label.
int shownSeconds(const TFreeMain& window)
{
    const QStringList parts = window.Preview->LabelPlayTime->text().split(QLatin1Char(':'));
    return parts.size() == 3 ? parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt() : -1;
}

void clickAt(QWidget* widget, QPoint at)
{
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

} // namespace

TEST(FreeMainPlayerPreview, AClipPlaysSeeksPausesTakesASnapshotAndStops)
{
    const QString clip = PlayerSupport::tenSecondClip();
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir shots;
    TGlobalOption::Instance()->SnapshotFolder = shots.path();

    TFreeMain window(nullptr);
    TProfileForm chooser(&window);
    window.ProfileForm = &chooser;
    MainWindowTest::ChooserAnswerer answer(chooser, "C_VIDEO");
    window.Sources->UpdateListEmptyFlag();
    const auto item = MainWindowTest::videoItem(QStringLiteral("clip.avi"));
    item->VideoFile->m_FilePath = clip;
    item->VideoFile->m_Duration = 10;
    // The player's figures replace the description's size at the start.
    item->VideoFile->m_Video[0].m_Width = 1280;
    item->VideoFile->m_Video[0].m_Height = 720;
    window.ItemList->Add(item);
    window.Sources->OnMediaLoaded(item->Id());
    window.Sources->OnLoadingFinished();
    MainWindowTest::settle();
    ASSERT_EQ(window.JobList->Rows.size(), 1u);
    item->VideoEditInfo.AudioTrack.Enable = true;
    window.show();
    window.SetAlphaBlend(false);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isVisible(); })) << "the window was not shown";
    window.Actions->OnRowActivated(window.JobList->Rows[0]);
    ASSERT_TRUE(window.Preview->ButtonStop->Enable());

    window.Preview->ButtonStopClick();
    EXPECT_EQ(window.Preview->PreviewState, MainPreview::psPlaying);
    EXPECT_TRUE(window.Preview->ImageBigScreenshot->isHidden());
    ASSERT_TRUE(TestSupport::waitFor([&] { return shownSeconds(window) >= 2; }))
        << "the preview showed " << window.Preview->LabelPlayTime->text().toStdString();
    EXPECT_GE(window.Preview->VideoProgress->Position(), 20);
    // 4:3 in the 365 x 237 area: full height, centred.
    EXPECT_EQ(window.Preview->PanelPlayArea->geometry(), QRect(24, 0, 316, 237));
    EXPECT_EQ(QSize(item->VideoFile->m_Video[0].m_Width, item->VideoFile->m_Video[0].m_Height), QSize(320, 240));
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
    EXPECT_TRUE(DialogTest::saveToGallery(picture, QStringLiteral("main-preview.png")));

    window.Preview->MyButtonShotClick();
    const QString shot = shots.filePath(QStringLiteral("shot0001.png"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return QFile::exists(shot); }))
        << "no picture in " << shots.path().toStdString();
    EXPECT_EQ(QImage(shot).size(), QSize(320, 240));

    // A click at the bar's middle seeks to half the clip.
    clickAt(window.Preview->VideoProgress,
        QPoint(window.Preview->VideoProgress->width() / 2, window.Preview->VideoProgress->height() / 2));
    ASSERT_TRUE(TestSupport::waitFor([&] { return shownSeconds(window) >= 4; }))
        << "the preview showed " << window.Preview->LabelPlayTime->text();
    EXPECT_LE(shownSeconds(window), 7) << window.Preview->LabelPlayTime->text();

    {
        const PlayerSupport::ProgressTicks ticks(TPlayerCore::GetInstance()->OnProgress);
        window.Preview->ButtonPauseClick();
        EXPECT_EQ(window.Preview->PreviewState, MainPreview::psPaused);
        ASSERT_TRUE(TestSupport::waitFor([&] { return PlayerSupport::positionHeld(ticks.positions()); }))
            << "positions " << ticks.positions();
        EXPECT_EQ(shownSeconds(window), ticks.positions().last()) << window.Preview->LabelPlayTime->text();
    }

    window.Preview->ButtonStopClick();
    EXPECT_EQ(window.Preview->PreviewState, MainPreview::psStopped);
    // The player ends after the stop, on its own time.
    EXPECT_TRUE(TestSupport::waitFor([] { return PlayerSupport::playerChildren().isEmpty(); }))
        << "players left: " << PlayerSupport::playerChildren().size();
    EXPECT_EQ(window.Preview->LabelPlayTime->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(window.Preview->VideoProgress->Position(), 0);
    EXPECT_FALSE(window.Preview->ImageBigScreenshot->isHidden());
    EXPECT_EQ(window.Preview->PanelPlayArea->geometry(), QRect(0, 0, 365, 237));

    // The view reset stops a playing preview too.
    window.Preview->ButtonStopClick();
    ASSERT_TRUE(TestSupport::waitFor([&] { return shownSeconds(window) >= 1; }))
        << "the preview showed " << window.Preview->LabelPlayTime->text().toStdString();
    window.ResetView();
    EXPECT_EQ(window.Preview->PreviewState, MainPreview::psStopped);
    // The player ends after the stop, on its own time.
    EXPECT_TRUE(TestSupport::waitFor([] { return PlayerSupport::playerChildren().isEmpty(); }))
        << "players left: " << PlayerSupport::playerChildren().size();
}

// Nothing of the main window lies over the play area, so the player's picture hides none of its controls.
TEST(FreeMainPlayerPreview, NoControlIsHiddenUnderThePlayersPicture)
{
    TFreeMain window(nullptr);
    window.show();
    window.SetAlphaBlend(false);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isVisible(); })) << "the window was not shown";
    EXPECT_EQ(TestSupport::HiddenUnderPlayArea(*window.Preview->PanelPlayArea), QStringList());
}
