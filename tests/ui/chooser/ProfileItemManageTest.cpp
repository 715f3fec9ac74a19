/*
 * Exercises the list of profile tiles and the one-line summary of a profile. Adding a profile
 * makes a tile, the first of which is selected and reported to the window; presses, drags and
 * double clicks on a tile then change the profile itself and post further messages. A message
 * carries a row id, which FindTile turns back into the tile. Tests that look at later messages
 * first call take() to drop the one posted for the first tile.
 */
#include "ChooserTestSupport.h"
#include "ControlTestSupport.h"

#include "ui/chooser/ProfileItemManage.h"
#include "ui/chooser/ProfileSummary.h"

#include <gtest/gtest.h>

using ChooserTest::RecordingWindow;

namespace {

// The three phases give the slider its stops, and the default bitrate of 1000 is the middle one.
// An empty bitrate makes a profile without a video quality value.
TProfile videoProfile(const char* id, const char* bitrate = "1000")
{
    TProfile profile;
    profile.ID = id;
    profile.Title = QByteArray("Profile ") + id;
    profile.Description = "A description";
    profile.VideoCodec.DefaultValue = "H264";
    profile.AudioCodec.DefaultValue = "AAC";
    profile.VideoResolution.DefaultValue = "640x360";
    profile.VideoQuality.DefaultValue = bitrate;
    profile.VideoQuality.VideoBitratePhases.Values = { "500", "1000", "2000" };
    return profile;
}

class TileList : public ::testing::Test {
protected:
    TileList()
    {
        list = new TProfileItemManage(window.panel);
        list->setGeometry(0, 0, 530, 308);
        list->show();
        window.panel->resize(530, 308);
    }

    // The list is a child of the panel and goes with it, so the fixture deletes nothing itself.
    // Its messages reach this window because it is the parent of the list's parent.
    RecordingWindow window;
    TProfileItemManage* list;
};

TEST_F(TileList, FirstTileIsSelectedAndReportedOnce)
{
    TProfile profiles[3] = { videoProfile("A"), videoProfile("B"), videoProfile("C") };
    for (TProfile& profile : profiles)
        list->AddItem(&profile);
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->Tile(0)->y(), 1);
    EXPECT_EQ(list->Tile(1)->y(), 78);
    EXPECT_EQ(list->Tile(2)->y(), 156);
    EXPECT_EQ(list->Tile(1)->x(), 2);
    EXPECT_TRUE(list->Tile(0)->Selected());
    EXPECT_FALSE(list->Tile(1)->Selected());
    const auto messages = window.take();
    // Adding the second and third profile posts nothing more.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, WM_USER + 1702);
    EXPECT_EQ(list->FindTile(messages[0].row)->Profile(), &profiles[0]);
}

TEST_F(TileList, FilterHidesThePhysicalDiscProfiles)
{
    TProfile profiles[3] = { videoProfile("001000002"), videoProfile("001000005"), videoProfile("001000003") };
    // The filter is set before the profiles are added. Of the three ids just 001000003 passes, so
    // the third profile becomes the first tile and takes the selection and the message.
    list->SetFilter(true);
    for (TProfile& profile : profiles)
        list->AddItem(&profile);
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->Tile(0)->Profile(), &profiles[2]);
    EXPECT_TRUE(list->Tile(0)->Selected());
    EXPECT_EQ(window.take().size(), 1u);

    list->Clear();
    list->SetFilter(false);
    for (TProfile& profile : profiles)
        list->AddItem(&profile);
    EXPECT_EQ(list->RowCount(), 3);
}

TEST_F(TileList, SliderGeometryInA530PixelTile)
{
    TProfile profile = videoProfile("A");
    list->AddItem(&profile);
    TProfileItem* tile = list->Tile(0);
    // The slider lies at the right of the tile, so its positions hold for this width alone: the
    // track ends at 410 + 90 = 500, 30 pixels before the edge.
    tile->resize(530, tile->height());
    EXPECT_EQ(tile->TrackRect(), QRect(410, 35, 90, 6));
    EXPECT_EQ(tile->KnobRect().top(), 30);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The knob is 16 pixels
    // high and centred on the track: both have their middle at 38.
    EXPECT_EQ(tile->KnobRect().bottom() + 1, 46);
    EXPECT_EQ(tile->KnobLeftOf(0), 408);
    EXPECT_EQ(tile->KnobLeftOf(1), 436);
    EXPECT_EQ(tile->KnobLeftOf(2), 465);
    EXPECT_EQ(tile->StopAt(420), 0);
    EXPECT_EQ(tile->StopAt(460), 1);
    // 500 is one past the last track pixel, 499, and still counts as the last stop; 503 is outside
    // and gives -1.
    EXPECT_EQ(tile->StopAt(500), 2);
    EXPECT_EQ(tile->StopAt(503), -1);
}

TEST_F(TileList, PressOnTheTrackSelectsThePhaseAndReports)
{
    TProfile first = videoProfile("A");
    TProfile profile = videoProfile("B");
    list->AddItem(&first);
    list->AddItem(&profile);
    window.take();
    TProfileItem* tile = list->Tile(1);
    tile->resize(530, tile->height());

    // The track covers x 410 to 499 and y 35 to 40, so this is its last column. One press both
    // selects the tile and sets the third phase, 2000.
    ControlTest::press(tile, QPoint(499, 37));
    ControlTest::release(tile, QPoint(499, 37));
    EXPECT_EQ(profile.VideoQuality.QualityLevel, 2);
    EXPECT_EQ(profile.VideoQuality.DefaultValue, "2000");
    EXPECT_TRUE(tile->Selected());
    EXPECT_FALSE(list->Tile(0)->Selected());

    // Dragging the knob to the left end, whatever the height of the pointer.
    ControlTest::press(tile, QPoint(tile->KnobLeftOf(2) + 5, 38));
    // At y 70 the pointer is far below the track, yet the drag goes on and x 412 picks the first
    // stop.
    ControlTest::move(tile, QPoint(412, 70), Qt::LeftButton);
    ControlTest::release(tile, QPoint(412, 70));
    EXPECT_EQ(profile.VideoQuality.QualityLevel, 0);
    EXPECT_EQ(profile.VideoQuality.DefaultValue, "500");

    const auto messages = window.take();
    // One message for each of the two presses; the drag adds none.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].number, WM_USER + 1702);
    EXPECT_EQ(list->FindTile(messages[0].row)->Profile(), &profile);
}

TEST_F(TileList, PhasesChangeTheProfileOnlyWithExactlyThreePhases)
{
    TProfile four = videoProfile("A");
    four.VideoQuality.VideoBitratePhases.Values.append("4000");
    TProfile audio = videoProfile("B", "");
    audio.AudioQuality.DefaultValue = "128";
    list->AddItem(&four);
    list->AddItem(&audio);
    list->Tile(0)->SelectPhase(0);
    // With a fourth phase the stops no longer match the values, so choosing stop 0 leaves the
    // profile at 1000 and level 1.
    EXPECT_EQ(four.VideoQuality.DefaultValue, "1000");
    EXPECT_EQ(four.VideoQuality.QualityLevel, 1);

    TProfileItem* tile = list->Tile(1);
    tile->resize(530, tile->height());
    tile->SelectPhase(2);
    // The knob follows the choice even though the empty video bitrate is not filled in.
    EXPECT_EQ(tile->KnobRect().left(), tile->KnobLeftOf(2));
    EXPECT_TRUE(audio.VideoQuality.DefaultValue.isEmpty());
}

TEST_F(TileList, DoubleClickChoosesTheProfile)
{
    TProfile profile = videoProfile("A");
    list->AddItem(&profile);
    window.take();
    // The event is sent on its own, without a press before it, so the one message comes from the
    // double click alone.
    QMouseEvent event(
        QEvent::MouseButtonDblClick, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->Tile(0), &event);
    const auto messages = window.take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, WM_USER + 1705);
}

TEST(ProfileSummary, LinesForVideoAndAudioProfiles)
{
    TProfile audio;
    // "Keep origin" is recognised in any mix of case. As video codec it leads to the audio line,
    // as audio codec to "original audio", and as resolution it is written in small letters.
    audio.VideoCodec.DefaultValue = "keep Origin";
    audio.AudioCodec.DefaultValue = "AAC";
    audio.AudioSampleRate.DefaultValue = "44100";
    EXPECT_EQ(ProfileSummaryLine(audio), "Codec :AAC , Sample Rate :44100");

    TProfile video;
    video.VideoCodec.DefaultValue = "H264";
    video.AudioCodec.DefaultValue = "KEEP ORIGIN";
    video.VideoResolution.DefaultValue = "KEEP ORIGIN";
    EXPECT_EQ(ProfileSummaryLine(video), "Codec : H264 + original audio, Resolution : keep origin");

    // An audio codec of blanks counts as none, so the "+" part is left out.
    video.AudioCodec.DefaultValue = " ";
    video.VideoResolution.DefaultValue = "640x360";
    EXPECT_EQ(ProfileSummaryLine(video), "Codec : H264, Resolution : 640x360");

    // An empty video codec is not the same as "keep origin": the line stays empty although an
    // audio codec is set.
    TProfile neither;
    neither.AudioCodec.DefaultValue = "AAC";
    EXPECT_EQ(ProfileSummaryLine(neither), "");
}

} // namespace
