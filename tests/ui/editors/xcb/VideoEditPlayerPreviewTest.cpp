// The video edit window previews its item through the real player, the picture embedded in its preview area.
#include "ui/editors/VideoEditForm.h"
#include "ui/editors/VideoEditPreview.h"

#include "DialogTestSupport.h"
#include "controls/MyCheckBox.h"
#include "controls/MyTimerBar.h"
#include "items/VideoData.h"
#include "player/PlayerCore.h"
#include "player/PreviewPlayArea.h"
#include "readers/MediaProbe.h"
#include "support/PlayerSupport.h"
#include "support/RoundPicture.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "support/widgets/HiddenUnderPlayArea.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/VideoEditCropPage.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int ClipSeconds = 30;
// What the description says until the player reports; the window seeks by it.
constexpr int DescribedSeconds = 24;

// 720 x 480 with a key frame every 5 frames, so that seeks land close to where they aim.
QString clip()
{
    return TestMedia::ffmpegFixture(QStringLiteral("video-edit-clip-720x480-30s.avi"),
        TestMedia::videoInput(ClipSeconds, QStringLiteral("720x480")) + TestMedia::toneInput(ClipSeconds)
            + QStringList { QStringLiteral("-g"), QStringLiteral("5"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                QStringLiteral("-q:v"), QStringLiteral("5"), QStringLiteral("-c:a"), QStringLiteral("mp2") });
}

// The clip as an item whose description is wrong until the player reports: 640 x 360 and shorter.
class EditedClip {
public:
    EditedClip()
    {
        item.VideoFile = std::make_unique<MediaFileInfo>();
        MediaFileInfo& description = *item.VideoFile;
        probed = TMediaProbe::Probe(clip(), description, QString()) && description.m_VideoCount > 0;
        if (!probed)
            return;
        description.m_Duration = DescribedSeconds;
        description.m_Video[0].m_Width = 640;
        description.m_Video[0].m_Height = 360;
        form.MediaInfo = item.VideoFile.get();
        form.EditInfo = &item.VideoEditInfo;
        form.Duration = int(description.m_Duration);
        form.CurPlayData = &item;
    }
    ~EditedClip() { TPlayerCore::FreeInstance(); }

    const Video& stream() const { return item.VideoFile->m_Video[0]; }

    TVideoConverter::TVideoData item;
    TVideoEditForm form { nullptr };
    bool probed = false;
};

// Seconds shown by the time label.
int shownSeconds(const TVideoEditForm& form)
{
    const QStringList parts = form.LabelPlayTime->text().split(QLatin1Char(':'));
    return parts.size() == 3 ? parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt() : -1;
}

} // namespace

TEST(VideoEditPlayerPreview, TheReportCorrectsTheDescriptionFitsTheAreaAndThePreviewPausesSkipsAndCloses)
{
    EditedClip edited;
    ASSERT_TRUE(edited.probed);
    TVideoEditForm& form = edited.form;
    form.ChangeTrimClick();
    form.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return form.Preview->PlayState == TVideoEditForm::StatePlaying; }))
        << "the preview's state stayed " << int(form.Preview->PlayState);
    ASSERT_TRUE(TestSupport::waitFor([&] { return shownSeconds(form) >= 2; }))
        << "the preview showed " << form.LabelPlayTime->text().toStdString();

    // The player's length and size replace the description's; the window's duration stays as handed.
    EXPECT_EQ(edited.item.VideoFile->m_Duration, uint32_t(ClipSeconds));
    EXPECT_EQ(QSize(edited.stream().m_Width, edited.stream().m_Height), QSize(720, 480));
    EXPECT_EQ(QSize(form.Preview->VideoWidth, form.Preview->VideoHeight), QSize(720, 480));
    EXPECT_EQ(form.Duration, DescribedSeconds);
    EXPECT_EQ(form.TimerBar->TotalTime(), uint32_t(DescribedSeconds));
    // 3:2 in the 484 x 272 area at 8,8: full height, 408 wide, centred.
    EXPECT_EQ(form.PanelPlayArea->geometry(), QRect(46, 8, 408, 272));
    EXPECT_TRUE(form.ImageBigScreenshot->isHidden());
    // The crop page is filled from the reported size with the selected preset, the letterbox.
    const QStringList crop { form.EditCropLeft->text(), form.EditCropTop->text(), form.EditCropWidth->text(),
        form.EditCropHeight->text() };
    EXPECT_EQ(crop, QStringList({ "0", "76", "720", "324" }));
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(form.winId()).toImage();
    EXPECT_TRUE(DialogTest::saveToGallery(picture, QStringLiteral("video-edit-preview.png")));
    // The crop page over the playing picture.
    form.ChangeCopClick();
    form.CheckBoxCrop->SetChecked(true);
    emit form.CheckBoxCrop->OnChecked(true);
    {
        // The player has drawn on by the next report.
        const PlayerSupport::ProgressTicks ticks(TPlayerCore::GetInstance()->OnProgress);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !ticks.positions().isEmpty(); }))
            << "no report; the preview showed " << form.LabelPlayTime->text();
    }
    const QImage cropping = QGuiApplication::primaryScreen()->grabWindow(form.winId()).toImage();
    EXPECT_TRUE(DialogTest::saveToGallery(cropping, QStringLiteral("video-edit-crop-preview.png")));

    {
        const PlayerSupport::ProgressTicks ticks(TPlayerCore::GetInstance()->OnProgress);
        form.Preview->PlayButtonClick();
        EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StatePaused);
        ASSERT_TRUE(TestSupport::waitFor([&] { return PlayerSupport::positionHeld(ticks.positions()); }))
            << "positions " << ticks.positions();
        EXPECT_EQ(shownSeconds(form), ticks.positions().last()) << form.LabelPlayTime->text();
    }

    // Skip while paused: 10 s ahead, playing again.
    const uint32_t marker = form.TimerBar->CurTime();
    form.Preview->MyButton1Click();
    EXPECT_EQ(form.TimerBar->CurTime(), marker + 10);
    EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StatePlaying);
    ASSERT_TRUE(TestSupport::waitFor([&] { return shownSeconds(form) >= int(marker) + 9; }))
        << "after the skip from " << marker << " s the preview showed " << form.LabelPlayTime->text().toStdString();

    form.Preview->PlayButtonClick();
    EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StatePaused);
    form.Preview->PlayButtonClick();
    EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StatePlaying);
    form.Preview->PlayButtonClick();

    // Closing a paused preview continues and stops it: nothing of the player is left.
    form.close();
    EXPECT_EQ(form.Preview->PlayState, TVideoEditForm::StateStopped);
    // The player ends after the stop, on its own time.
    EXPECT_TRUE(TestSupport::waitFor([] { return PlayerSupport::playerChildren().isEmpty(); }))
        << "players left: " << PlayerSupport::playerChildren().size();
    EXPECT_FALSE(TPlayerCore::GetInstance()->Playing());
    EXPECT_FALSE(TPlayerCore::GetInstance()->OnProgress);
    EXPECT_FALSE(TPlayerCore::GetInstance()->OnFinished);
    EXPECT_EQ(form.PanelPlayArea->geometry(), QRect(8, 8, 484, 272));
}

// A wide NTSC DV clip stores 720 x 480, 3:2: it plays at 16:9, its disc round, and a crop rectangle typed in
// stored pixels around the disc frames it on the screen.
TEST(VideoEditPlayerPreview, AWideDvClipPlaysAt169AndItsCropRectangleFramesWhatItCovers)
{
    const QString clip = RoundPicture::dvClip(RoundPicture::Standard::Ntsc, { 16, 9 }, 20);
    ASSERT_FALSE(clip.isEmpty());
    TVideoConverter::TVideoData item;
    item.VideoFile = std::make_unique<MediaFileInfo>();
    ASSERT_TRUE(TMediaProbe::Probe(clip, *item.VideoFile, QString()));
    // The disc, three quarters of the height across, is 304 of the 720 stored pixels wide.
    const QRect disc(208, 60, 304, 360);
    item.VideoEditInfo.Crop = { true, disc.x(), disc.y(), disc.width(), disc.height() };
    TVideoEditForm form { nullptr };
    form.MediaInfo = item.VideoFile.get();
    form.EditInfo = &item.VideoEditInfo;
    form.Duration = int(item.VideoFile->m_Duration);
    form.CurPlayData = &item;
    form.LoadSettings();
    form.ChangeCopClick();
    form.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return form.Preview->VideoWidth != 0; })) << "no report from the player";
    {
        // The player has drawn into the fitted area by the next report.
        const PlayerSupport::ProgressTicks ticks(TPlayerCore::GetInstance()->OnProgress);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !ticks.positions().isEmpty(); }))
            << "no report; the preview showed " << form.LabelPlayTime->text();
    }

    // The description keeps the stored size; 16:9 fills the 484 x 272 area.
    EXPECT_EQ(QSize(form.Preview->VideoWidth, form.Preview->VideoHeight), QSize(720, 480));
    EXPECT_EQ(QSize(item.VideoFile->m_Video[0].m_Width, item.VideoFile->m_Video[0].m_Height), QSize(720, 480));
    EXPECT_EQ(form.PanelPlayArea->geometry(), QRect(8, 8, 484, 272));

    // Inside the rectangle as the page draws it over the picture, the disc touches each side and is round.
    const auto& edges = form.Crop->CropPreviewRect;
    const QRect frame = QRect(QPoint(edges.Left, edges.Top), QPoint(edges.Right - 1, edges.Bottom - 1))
                            .translated(form.CropBox->mapTo(&form, QPoint(0, 0)));
    constexpr int SidePixels = 3;
    // A report can come before the player's picture reaches the screen: the step is about the picture, so
    // it waits for the picture around the disc to show in the rectangle.
    QImage window;
    QImage inside;
    const bool shown = TestSupport::waitFor([&] {
        window = QGuiApplication::primaryScreen()->grabWindow(form.winId()).toImage();
        inside = window.copy(frame).convertToFormat(QImage::Format_Grayscale8);
        return !inside.isNull() && qGray(inside.pixel(SidePixels, SidePixels)) > 200;
    });
    EXPECT_TRUE(DialogTest::saveToGallery(window, QStringLiteral("video-edit-crop-preview-dv-16x9.png")));
    ASSERT_TRUE(shown) << "the picture did not show in the rectangle; the preview showed "
                       << form.LabelPlayTime->text();
    QRect dark;
    for (int y = 0; y < inside.height(); ++y) {
        for (int x = 0; x < inside.width(); ++x) {
            if (qGray(inside.pixel(x, y)) < 100)
                dark |= QRect(x, y, 1, 1);
        }
    }
    const QRect within = QRect(QPoint(0, 0), inside.size()).adjusted(SidePixels, SidePixels, -SidePixels, -SidePixels);
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    EXPECT_TRUE(dark.contains(within)) << "frame " << text(frame) << ", disc " << text(dark);
    // The picture around the disc, not the black boundaries, shows in the rectangle's corners.
    for (const QPoint corner : { within.topLeft(), within.topRight(), within.bottomLeft(), within.bottomRight() })
        EXPECT_GT(qGray(inside.pixel(corner)), 200) << corner.x() << "," << corner.y();
    EXPECT_NEAR(double(dark.width()) / dark.height(), 1, 0.03) << "disc " << text(dark);
    form.close();
    EXPECT_TRUE(TestSupport::waitFor([] { return PlayerSupport::playerChildren().isEmpty(); }))
        << "players left: " << PlayerSupport::playerChildren().size();
}

// The crop frame and its handles lie over the play area: each keeps an X window of its own above the
// player's picture, while the window's other controls need none.
TEST(VideoEditPlayerPreview, TheCropFrameStaysAboveThePlayersPicture)
{
    EditedClip edited;
    ASSERT_TRUE(edited.probed);
    edited.item.VideoEditInfo.Crop.Enable = true;
    TVideoEditForm& form = edited.form;
    form.ChangeCopClick();
    form.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return form.Preview->PlayState == TVideoEditForm::StatePlaying; }))
        << "the preview did not play";
    ASSERT_TRUE(TestSupport::waitFor([&] { return form.LTCtrlPoint->isVisible(); })) << "the crop frame is not shown";
    EXPECT_EQ(TestSupport::HiddenUnderPlayArea(*form.PanelPlayArea), QStringList());
}
