/*
 * Drives the drop-down lists of a job row with a real key event and checks two results: what a
 * choice writes into the row's item, and which messages the row posts to its main form. A test
 * fills an item with streams or formats, creates and fills a list, then picks entries by position.
 * The recorder takes the place of the main form, and each take() hands over what arrived since the
 * one before, so a test calls it first to drop the messages of earlier steps.
 */
#include "ui/joblist/CustomBarList.h"

#include "RowMessageRecorder.h"
#include "items/MediaFileInfo.h"
#include "items/OnlineVideoInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "online/DownloadTask.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/joblist/JobRowSkin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace TVideoConverter;

namespace {

// Picks an entry as the user does: the open list's entry is chosen with the Enter key, which closes it.
void pick(QComboBox* list, int position)
{
    // A list is hidden once it closes, and some tests pick without pressing on the row first, so
    // it is shown again before its popup opens.
    list->show();
    list->showPopup();
    // A failed ASSERT only leaves this helper, which must return void for that reason; the calling
    // test goes on.
    ASSERT_TRUE(list->view()->isVisible());
    list->view()->setCurrentIndex(list->model()->index(position, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so callers can check the item straight after
    // the pick.
    QApplication::sendEvent(list->view(), &enter);
}

bool contains(const std::vector<unsigned>& messages, unsigned message)
{
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

// Holds a row with its skin and message recorder, ready for show() to give it a kind, an item and
// a size.
struct ChoiceFixture {
    ChoiceFixture()
    {
        skin.Load(QStringLiteral("en"));
        row.Skin = &skin;
        // RowId and Index differ on purpose: ListClosed is expected to carry 42 and SubtitlePage
        // 3, so mixing them up fails a test.
        row.RowId = 42;
        row.Index = 3;
        row.MainForm = &recorder;
    }

    // The row shares ownership of the item but gets media as a plain pointer, so the caller must
    // keep the media file alive as long as the row.
    void show(int kind, int height, std::shared_ptr<TDataBase> item, MediaFileInfo* media)
    {
        row.Kind = kind;
        row.Item = std::move(item);
        row.MediaInfo = media;
        row.resize(560, height);
        row.show();
        // The layout comes last because it works from the kind, item and size set above; tests
        // take their click points from its Rects.
        row.Relayout();
    }

    // The row points to the skin and the recorder. Members are destroyed in reverse order, so
    // declaring the row last lets it go first, while both still exist.
    TJobRowSkin skin;
    RowMessageRecorder recorder;
    TCustomBarList row;
};

// Builds a file whose stream IDs differ from their positions, so a test can tell which of the two
// was stored: video 3 and 7, audio 1 and 2, subtitles 0x20 and 0x21, each at positions 0 and 1.
std::unique_ptr<MediaFileInfo> twoOfEachStream()
{
    auto file = std::make_unique<MediaFileInfo>();
    file->m_FilePath = QStringLiteral("/v/a.mkv");
    file->m_VideoCount = 2;
    file->m_Video = std::make_shared<Video[]>(2);
    file->m_Video[0].m_ID = 3;
    file->m_Video[0].m_Width = 1280;
    file->m_Video[0].m_Height = 720;
    file->m_Video[1].m_ID = 7;
    file->m_Video[1].m_Width = 1920;
    file->m_Video[1].m_Height = 1080;
    file->m_AudioCount = 2;
    file->m_Audio = std::make_shared<Audio[]>(2);
    file->m_Audio[0].m_ID = 1;
    file->m_Audio[1].m_ID = 2;
    file->m_SubtitleCount = 2;
    file->m_Subtitle = std::make_shared<Subtitle[]>(2);
    file->m_Subtitle[0].m_ID = 0x20;
    file->m_Subtitle[1].m_ID = 0x21;
    return file;
}

} // namespace

TEST(CustomBarListChoices, PickingAStreamStoresItAndTheClosedListHidesAndIsAnnounced)
{
    const auto shared = std::make_shared<TVideoData>();
    TVideoData& item = *shared;
    item.VideoFile = twoOfEachStream();
    ChoiceFixture f;
    f.show(rkVideo, 117, shared, item.VideoFile.get());
    f.row.CreateAudioList();
    f.row.CreateVideoList();
    f.row.FillAudioList();
    // Filling the list also stores a default choice, so VideoID is set before anything is picked.
    f.row.FillVideoList();
    EXPECT_EQ(item.VideoEditInfo.VideoID, 7); // the larger picture
    // The layout in show() ran before the lists existed, so it is repeated before AudioText serves
    // as the click point.
    f.row.Relayout();

    f.row.RowMouseDown(Qt::LeftButton, {}, f.row.Rects->AudioText.center());
    EXPECT_TRUE(f.row.AudioList->isVisible());
    pick(f.row.AudioList, 1);
    EXPECT_EQ(item.VideoEditInfo.AudioTrack.ID, 2);
    EXPECT_EQ(item.VideoEditInfo.AudioTrack.Index, 1);
    EXPECT_TRUE(f.row.AudioList->isHidden());
    // RowActivated comes from the press on the audio text, ListClosed from the pick.
    EXPECT_EQ(f.recorder.take(), (std::vector<unsigned> { JobListMessage::RowActivated, JobListMessage::ListClosed }));
    EXPECT_EQ(f.recorder.takenWParams.back().toULongLong(), 42u);

    // Replaces the default made while filling: ID 7 at position 1 becomes ID 3 at position 0.
    pick(f.row.VideoList, 0);
    EXPECT_EQ(item.VideoEditInfo.VideoID, 3);
    EXPECT_EQ(item.VideoEditInfo.VideoIndex, 0);

    // A list closed without a pick changes nothing but is announced all the same.
    f.recorder.take();
    // The take() above dropped the messages of the last pick, so only this opening and closing is
    // counted.
    f.row.VideoList->showPopup();
    f.row.VideoList->hidePopup();
    EXPECT_EQ(f.recorder.take(), (std::vector<unsigned> { JobListMessage::ListClosed }));
    EXPECT_EQ(item.VideoEditInfo.VideoID, 3);
}

TEST(CustomBarListChoices, SubtitleChoicesSetTheSwitchesAndAddExternalAsksForTheSubtitlePage)
{
    const auto shared = std::make_shared<TVideoData>();
    TVideoData& item = *shared;
    item.VideoFile = twoOfEachStream();
    // The title gets a plain pointer to the file, which the video item owns; that item is declared
    // first and so outlives the title and the row.
    const auto sharedTitle = std::make_shared<TTitleData>(item.VideoFile.get(), nullptr);
    TTitleData& title = *sharedTitle;
    ChoiceFixture f;
    f.show(rkDvdTitle, 28, sharedTitle, item.VideoFile.get());
    f.row.CreateSubtitleList();
    f.row.FillTitleSubtitleList(); // Track1, Track2, Subtitle Disabled, Forced Subtitle, Add External SRT...
    const TVideoEditInfo::TSubtitleTrack& chosen = title.VideoEditInfo.SubtitleTrack;
    // The cases run in order and build on each other. Disabling at position 2 keeps track 0x21
    // from the case before, and the forced and external choices keep track 0x20 chosen at position
    // 0.
    struct Case {
        int position;
        bool enable, external, forced;
        int id, index;
    } cases[] = {
        { 1, true, false, false, 0x21, 1 },
        { 2, false, false, false, 0x21, 1 },
        { 0, true, false, false, 0x20, 0 },
        { 3, true, false, true, 0x20, 0 },
        { 4, true, true, false, 0x20, 0 },
    };
    for (const Case& c : cases) {
        // Emptied in each round, so the messages read after the loop belong to the last pick
        // alone, the external one.
        f.recorder.take();
        pick(f.row.SubtitleList, c.position);
        EXPECT_EQ(chosen.Enable, c.enable) << c.position;
        EXPECT_EQ(chosen.External, c.external) << c.position;
        EXPECT_EQ(chosen.ForcedOnly, c.forced) << c.position;
        EXPECT_EQ(chosen.ID, c.id) << c.position;
        EXPECT_EQ(chosen.Index, c.index) << c.position;
    }
    const std::vector<unsigned> posted = f.recorder.take();
    EXPECT_TRUE(contains(posted, JobListMessage::SubtitlePage));
    EXPECT_TRUE(contains(posted, JobListMessage::ListClosed));
    // takenWParams runs parallel to the messages returned by take(), so the place of a message
    // also finds its parameter.
    const auto at = std::find(posted.begin(), posted.end(), JobListMessage::SubtitlePage) - posted.begin();
    EXPECT_EQ(f.recorder.takenWParams[size_t(at)].toInt(), 3); // the row's index
    EXPECT_EQ(f.row.SubtitleList->currentText(), QStringLiteral("Add External SRT...")); // until a refresh
}

TEST(CustomBarListChoices, ExternalSubtitleFileIsListedAfterTheTracksAndChoosingItTurnsItOn)
{
    const auto shared = std::make_shared<TVideoData>();
    TVideoData& item = *shared;
    item.VideoFile = twoOfEachStream();
    ChoiceFixture f;
    f.show(rkVideo, 117, shared, item.VideoFile.get());
    f.row.CreateSubtitleList();
    TVideoEditInfo::TSubtitleTrack& subtitle = item.VideoEditInfo.SubtitleTrack;
    subtitle.Enable = true;
    subtitle.External = true;
    subtitle.FileName = QStringLiteral("/home/me/sub.srt");
    f.row.RefreshSubtitleList();
    EXPECT_EQ(f.row.SubtitleList->currentText(), QStringLiteral("sub.srt"));
    // The tracks hold positions 0 and 1, so the file follows at 2, shown without its folder.
    EXPECT_EQ(f.row.SubtitleList->currentIndex(), 2);

    pick(f.row.SubtitleList, 0);
    EXPECT_FALSE(subtitle.External);
    pick(f.row.SubtitleList, 2);
    EXPECT_TRUE(subtitle.External);
    EXPECT_TRUE(subtitle.Enable);

    // Enable and External are still set when the name is emptied; the refresh must notice that no
    // file is left and switch the subtitle off.
    subtitle.FileName.clear();
    f.row.RefreshSubtitleList();
    EXPECT_FALSE(subtitle.Enable);
    EXPECT_EQ(f.row.SubtitleList->currentText(), QStringLiteral("Subtitle Disabled"));
}

TEST(CustomBarListChoices, FormatChoiceStoresThePlaceInTheFormatListPastSkippedAudioStreams)
{
    FileItem audio;
    audio.FormatNote = QStringLiteral("audio");
    FileItem hd;
    hd.FormatNote = QStringLiteral("720p");
    FileItem sd;
    sd.FormatNote = QStringLiteral("360p");
    TOnlineVideoInfo info;
    // The audio format at place 0 is not listed, so list entry 0 is format 1 and entry 1 is format
    // 2. FormatIndex 2 therefore shows the webm entry, and picking entry 0 stores 1.
    info.Formats = { { QStringLiteral("aac"), &audio, 1048576, {} }, { QStringLiteral("mp4"), &hd, 20 * 1048576, {} },
        { QStringLiteral("webm"), &sd, 5 * 1048576, {} } };
    info.FormatIndex = 2;
    info.ConvertAfterDownload = true;
    const auto shared = std::make_shared<TYoutubeData>();
    TYoutubeData& online = *shared;
    online.OnlineVideo = &info;
    ChoiceFixture f;
    f.show(rkOnlineVideo, 117, shared, nullptr);
    f.row.CreateFormatList();
    f.row.FillFormatList();
    ASSERT_EQ(f.row.FormatList->count(), 2);
    EXPECT_EQ(f.row.FormatList->itemText(0), QStringLiteral("720p  mp4"));
    EXPECT_EQ(f.row.FormatList->currentText(), QStringLiteral("360p  webm"));

    pick(f.row.FormatList, 0);
    EXPECT_EQ(info.FormatIndex, 1);
}

TEST(CustomBarListChoices, ARowRemovedWhileItsListIsOpenPostsNothingMore)
{
    const auto shared = std::make_shared<TVideoData>();
    TVideoData& item = *shared;
    item.VideoFile = twoOfEachStream();
    RowMessageRecorder recorder;
    TJobRowSkin skin;
    skin.Load(QStringLiteral("en"));
    // Held by pointer instead of in the fixture, so the row can be destroyed while the recorder
    // goes on listening.
    auto row = std::make_unique<TCustomBarList>();
    row->Skin = &skin;
    row->Item = shared;
    row->MediaInfo = item.VideoFile.get();
    row->MainForm = &recorder;
    row->resize(560, 117);
    row->show();
    row->CreateAudioList();
    row->FillAudioList();
    row->AudioList->show();
    row->AudioList->showPopup();
    ASSERT_TRUE(row->AudioList->view()->isVisible());
    // Closing a list normally posts ListClosed; a row being destroyed must not, as the message
    // would name a row that no longer exists.
    row.reset();
    EXPECT_TRUE(recorder.take().empty());
}
