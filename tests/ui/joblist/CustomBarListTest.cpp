/*
 * Checks what a job row works out from its data: output names, the target line, icons, disc
 * titles, stream lists, thumbnails and the placing of its parts. makeRow builds a bare row, and
 * the test then adds media, profile or disc data and calls UpdateTarget, a fill method or
 * Relayout. Nothing updates by itself when a profile or title is changed, so each change is
 * followed by one of these calls before the row's fields are read.
 */
#include "ui/joblist/CustomBarList.h"

#include "TitleFixture.h"
#include "controls/SkinImages.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/MediaFileInfo.h"
#include "items/OnlineVideoInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "profiles/Profile.h"
#include "ui/joblist/JobRowName.h"
#include "ui/joblist/JobRowSkin.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace TVideoConverter;

namespace {

// Loaded once, on first use and so not before main has started, then shared by the rows of these
// tests.
const TJobRowSkin& skin()
{
    static const TJobRowSkin loaded = [] {
        TJobRowSkin s;
        s.Load(QStringLiteral("en"));
        return s;
    }();
    return loaded;
}

// Returns a row that is neither laid out nor shown. Profile, MediaInfo and DiscInfo are left to
// the caller, who must set what the kind needs before calling Relayout.
std::unique_ptr<TCustomBarList> makeRow(int kind, int height, std::shared_ptr<TDataBase> item = nullptr)
{
    auto row = std::make_unique<TCustomBarList>();
    row->Skin = &skin();
    row->Kind = kind;
    row->RowHeight = height;
    row->Item = std::move(item);
    row->resize(560, height);
    return row;
}

TProfile profile(const char* title, const char* suffix)
{
    TProfile p;
    p.Title = title;
    p.FileNameSuffix = suffix;
    return p;
}

// The file has a path but no streams, which is enough for tests that only need a source name.
std::unique_ptr<MediaFileInfo> videoFile(const QString& path)
{
    auto file = std::make_unique<MediaFileInfo>();
    file->m_FilePath = path;
    return file;
}

} // namespace

TEST(CustomBarList, BaseNameKeepsWhatPrecedesTheFirstOccurrenceOfTheExtension)
{
    // The extension is mp4 and the name is cut at the first ".mp4", which comes right after "a",
    // so the result is "a" and not "a.mp4x".
    EXPECT_EQ(TJobRowName::FileNameWithoutExtension(QStringLiteral("/v/a.mp4x.mp4")), QStringLiteral("a"));
    EXPECT_EQ(TJobRowName::FileNameWithoutExtension(QStringLiteral("/v/movie.mkv")), QStringLiteral("movie"));
    // A name without an extension gives an empty string, and the dot in the folder's name does not
    // count as one.
    EXPECT_EQ(TJobRowName::FileNameWithoutExtension(QStringLiteral("/v.d/noextension")), QString());
}

TEST(CustomBarList, ExtensionRuleFollowsTheProfileSuffix)
{
    // The table covers both replacing and appending. With suffix mkv and previous mp4, "movie.mp4"
    // has its ending exchanged and "movie" just gets one. The comparison is case sensitive, so
    // "movie.MP4" becomes "movie.MP4.mp4". An empty suffix leaves the text alone, an empty name
    // becomes "DVD", and a colon is replaced by an underscore.
    struct Case {
        const char* text;
        const char* suffix;
        const char* previous;
        bool firstCase;
        const char* expected;
    } cases[] = {
        { "movie.mp4", "mkv", "mp4", true, "movie.mkv" },
        { "movie", "mkv", "mp4", true, "movie.mkv" },
        { "movie.MP4", "mp4", "mp4", false, "movie.MP4.mp4" },
        { "movie.mp4", "mp4", "mp4", false, "movie.mp4" },
        { "movie", "mp4", "", true, "movie.mp4" },
        { "movie.mp4", "", "mp4", true, "movie.mp4" },
        { "", "mp4", "mp4", false, "DVD.mp4" },
        { "a:b", "avi", "", false, "a_b.avi" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TJobRowName::ApplyExtensionRule(QString::fromLatin1(c.text), QString::fromLatin1(c.suffix),
                      QString::fromLatin1(c.previous), c.firstCase),
            QString::fromLatin1(c.expected))
            << c.text << " " << c.suffix;
}

TEST(CustomBarList, UpdateTargetReplacesTheExtensionInTheNameEdit)
{
    const auto shared = std::make_shared<TVideoData>();
    TVideoData& item = *shared;
    item.VideoFile = videoFile(QStringLiteral("/v/movie.avi"));
    auto row = makeRow(rkVideo, 117, shared);
    row->MediaInfo = item.VideoFile.get();
    TProfile mp4 = profile("MP4", "mp4");
    TProfile mkv = profile("MKV", "mkv");
    row->Profile = &mp4;
    row->UpdateTarget();
    EXPECT_EQ(row->OutputName, QStringLiteral("movie.mp4")); // not laid out yet: the source's base name
    row->Relayout();
    EXPECT_EQ(row->NameEdit, nullptr); // made when the user first presses on the name
    // Called directly in place of the user's press; the edit starts with the current output name.
    row->CreateNameEdit();
    ASSERT_NE(row->NameEdit, nullptr);
    EXPECT_EQ(row->NameEdit->text(), QStringLiteral("movie.mp4"));
    // The old profile's extension is taken off first, so the name becomes movie.mkv and not
    // movie.mp4.mkv.
    row->Profile = &mkv;
    row->UpdateTarget();
    EXPECT_EQ(row->OutputName, QStringLiteral("movie.mkv"));
    // Text typed into the edit is taken over by the next layout. ".MKV" does not match the suffix
    // "mkv", so the extension is added once more.
    row->NameEdit->setText(QStringLiteral("movie.MKV"));
    row->Relayout();
    EXPECT_EQ(row->OutputName, QStringLiteral("movie.MKV.mkv"));
    EXPECT_TRUE(row->NameEdit->isHidden()); // an unselected row never shows its edit after a layout
}

TEST(CustomBarList, UnknownProfileIconShowsTheDefaultIcon)
{
    auto row = makeRow(rkVideo, 117);
    TProfile p = profile("X", "mp4");
    p.IconID = "NO_SUCH_ICON";
    row->Profile = &p;
    // The row keeps a pointer to the profile, so a new IconID takes effect only when the icon is
    // updated again.
    row->UpdateProfileIcon();
    EXPECT_EQ(row->ProfileIcon, LoadPngFromResource(QStringLiteral("EN_DEFAULT_ICON_ON")));
    p.IconID = "profile_icon_mp4";
    row->UpdateProfileIcon();
    // The ID is given in small letters, while the resource name is in capitals and ends in _NOR.
    // If that picture is not among the resources, the default icon is expected instead, so the
    // test holds either way.
    EXPECT_EQ(row->ProfileIcon,
        LoadPngFromResource(QStringLiteral("PROFILE_ICON_MP4_NOR")).isNull()
            ? LoadPngFromResource(QStringLiteral("EN_DEFAULT_ICON_ON"))
            : LoadPngFromResource(QStringLiteral("PROFILE_ICON_MP4_NOR")));
}

TEST(CustomBarList, DvdRowListsCheckedTitlesAndOffersMergingOnlyForSplittableProfiles)
{
    const auto shared = std::make_shared<TDvdData>();
    TDvdData& dvd = *shared;
    dvd.DiscInfo = std::make_unique<CompactDiscInfo>();
    CompactDiscInfo& disc = *dvd.DiscInfo;
    disc.m_VolumeName = QStringLiteral("MY:DISC");
    disc.m_TitleCount = 4;
    disc.m_Titles = std::make_unique<MediaFileInfo[]>(4);
    auto row = makeRow(rkDvd, 86, shared);
    row->DiscInfo = &disc;
    TProfile mp4 = profile("MP4", "mp4");
    row->Profile = &mp4;
    row->Relayout();
    // With no title checked, the label ends at its colon and merging is not offered.
    EXPECT_EQ(row->ReadyTitlesText, QStringLiteral("Ready to rip titles:"));
    EXPECT_FALSE(row->MergeTitlesEnabled);
    // The name comes from the volume name, with the colon replaced by an underscore.
    EXPECT_EQ(row->OutputName, QStringLiteral("MY_DISC.mp4"));

    disc.m_Titles[0].m_Checked = true;
    disc.m_Titles[2].m_Checked = true;
    row->Relayout();
    // Titles are shown counting from 1, so the checked places 0 and 2 read as 1 and 3.
    EXPECT_EQ(row->ReadyTitlesText, QStringLiteral("Ready to rip titles:1,3"));
    EXPECT_TRUE(row->MergeTitlesEnabled);

    // The choice follows the profile's English title, whatever language the shown title is in.
    TProfile copy = profile("Copie intégrale", "vob");
    copy.Titles[QByteArrayLiteral("en")] = "Full Title Copy";
    row->Profile = &copy;
    // Set on the row but read back from the item below, which shows that the option reaches the
    // data.
    row->MergeTitles = true;
    row->Relayout();
    EXPECT_FALSE(row->MergeTitlesEnabled);
    EXPECT_TRUE(dvd.MergeTitles); // the option keeps its value while it cannot be changed
    TProfile audioOnly = profile("mp3", "mp3");
    // The same two titles are still checked, so only the change to an audio profile can switch
    // merging off.
    row->Profile = &audioOnly;
    row->Relayout();
    EXPECT_FALSE(row->MergeTitlesEnabled);
}

TEST(CustomBarList, DownloadOnlyOnlineRowSaysDownloadAndHasAWideNameEdit)
{
    TOnlineVideoInfo info;
    info.Title = QStringLiteral("clip");
    const auto shared = std::make_shared<TYoutubeData>();
    TYoutubeData& online = *shared;
    online.OnlineVideo = &info;
    auto row = makeRow(rkOnlineVideo, 117, shared);
    // Works with no formats and without a list widget having been created.
    row->FillFormatList();
    row->Relayout();
    row->CreateNameEdit();
    ASSERT_NE(row->NameEdit, nullptr);
    EXPECT_EQ(row->NameEdit->width(), 225);
    // The name is the video's title; no profile is set, so no extension follows.
    EXPECT_EQ(row->OutputName, QStringLiteral("clip"));
    EXPECT_EQ(row->Naming().TargetText(), QStringLiteral("Target:  Download"));
}

// The target line is drawn shortened when even the narrower face cannot hold it; the row still reports the
// whole line, so that a layout check sees the cut.
TEST(CustomBarList, TheTargetLineIsReportedWholeAlsoWhenItIsDrawnShortened)
{
    const struct {
        const char* title;
        bool fits;
    } cases[] = {
        { "MP4", true },
        { "Android Tablet (General) for the widest screens", false },
    };
    for (const auto& c : cases) {
        const auto shared = std::make_shared<TVideoData>();
        shared->VideoFile = videoFile(QStringLiteral("/v/movie.avi"));
        auto row = makeRow(rkVideo, 117, shared);
        row->MediaInfo = shared->VideoFile.get();
        TProfile target = profile(c.title, "mp4");
        row->Profile = &target;
        row->UpdateTarget();
        row->Relayout();
        const QList<SkinText> texts = row->DrawnTexts();
        // For this row DrawnTexts reports a single entry, the target line.
        ASSERT_EQ(texts.size(), 1) << c.title;
        const SkinText& line = texts.front();
        EXPECT_EQ(line.text, row->Naming().TargetText()) << c.title;
        // Measured in the font the line is drawn with. For the long title this is already the
        // narrower face, and the whole line is still wider than its room.
        EXPECT_EQ(QFontMetrics(line.font).horizontalAdvance(line.text) <= line.room.width(), c.fits) << c.title;
        // The semi-condensed face is used for the long line only; the short one keeps the normal
        // width.
        EXPECT_EQ(line.font.stretch() == QFont::SemiCondensed, !c.fits) << c.title;
    }
}

TEST(CustomBarList, MergeGroupDrawsEachMembersThumbnailInItsOwnSlot)
{
    const QColor colours[] = { Qt::red, Qt::green, Qt::blue };
    std::vector<QImage> pictures;
    std::vector<std::unique_ptr<TCustomBarList>> members;
    for (const QColor& colour : colours) {
        pictures.emplace_back(160, 90, QImage::Format_RGB32);
        pictures.back().fill(colour);
    }
    auto group = makeRow(rkMergeGroup, 117);
    // Row thumbnails point into the pictures vector, so it must be complete before this loop
    // starts: adding an image later could move the others and leave the pointers dangling.
    for (const QImage& picture : pictures) {
        members.push_back(makeRow(rkMergeMember, 86));
        members.back()->Thumbnail = &picture;
        // The group gets plain pointers; the members vector owns the rows and is declared before
        // the group, so it outlives it.
        group->SubRows.push_back(members.back().get());
    }
    group->Relayout();
    // grab() draws the row into a picture without showing it on screen.
    const QImage shot = group->grab().toImage();
    const QRect box = group->Rects->Thumbnail;
    ASSERT_EQ(box.width(), 250);
    const int slot = 83; // 250 / 3
    for (int i = 0; i < 3; ++i) {
        // Samples two pixels inside both edges of each slot. For the middle one these are 85 and
        // 164 pixels from the left of the box, so a picture that is shifted or too narrow would be
        // noticed.
        EXPECT_EQ(shot.pixelColor(box.left() + i * slot + 2, box.top() + 40), colours[i]) << i;
        EXPECT_EQ(shot.pixelColor(box.left() + i * slot + slot - 2, box.top() + 40), colours[i]) << i;
    }
    // Three slots of 83 cover 249 of the 250 pixels, and the last column stays black.
    EXPECT_EQ(shot.pixelColor(box.left() + 3 * slot, box.top() + 40), QColor(Qt::black)); // the pixel left over
}

TEST(CustomBarList, StreamListsNameTracksAndPreferTheLargestNonMjpegPicture)
{
    const auto shared = std::make_shared<TVideoData>();
    TVideoData& item = *shared;
    item.VideoFile = videoFile(QStringLiteral("/v/a.mkv"));
    MediaFileInfo& file = *item.VideoFile;
    // 3723 seconds are 3600 + 2 * 60 + 3, shown below as 01:02:03.
    file.m_Duration = 3723;
    file.m_AudioCount = 2;
    file.m_Audio = std::make_shared<Audio[]>(2);
    file.m_Audio[0].m_Language = QStringLiteral("eng");
    file.m_Audio[0].m_Channels = QStringLiteral("6");
    // This track has no language, so its entry shows the ID in place of one.
    file.m_Audio[1].m_ID = 1;
    file.m_Audio[1].m_Channels = QStringLiteral("6");
    file.m_VideoCount = 2;
    file.m_Video = std::make_shared<Video[]>(2);
    // The larger picture, 640x480, is passed over because of its codec, so the default becomes the
    // 320x240 stream at position 1 with ID 7.
    file.m_Video[0].m_Codec = QStringLiteral("mjpeg");
    file.m_Video[0].m_Width = 640;
    file.m_Video[0].m_Height = 480;
    file.m_Video[1].m_ID = 7;
    file.m_Video[1].m_Width = 320;
    file.m_Video[1].m_Height = 240;
    file.m_SubtitleCount = 0;
    auto row = makeRow(rkVideo, 117, shared);
    row->MediaInfo = &file;
    row->CreateAudioList();
    row->CreateVideoList();
    row->CreateSubtitleList();
    row->FillAudioList();
    row->FillVideoList();
    row->FillSubtitleList();
    EXPECT_EQ(row->AudioList->itemText(0), QStringLiteral("[eng] 6CH"));
    EXPECT_EQ(row->AudioList->itemText(1), QStringLiteral("[ID : 1] 6CH"));
    EXPECT_EQ(row->VideoList->itemText(1), QStringLiteral("01:02:03  320x240"));
    EXPECT_EQ(row->VideoList->currentIndex(), 1);
    EXPECT_EQ(item.VideoEditInfo.VideoID, 7);
    EXPECT_EQ(row->SubtitleList->currentText(), QStringLiteral("No Subtitle"));
    // Even without subtitle tracks the list offers one more entry besides "No Subtitle".
    EXPECT_EQ(row->SubtitleList->count(), 2);
}

TEST(CustomBarList, VideoEntriesPadTheTimeToTwoDigitsAndShowAnyPictureSize)
{
    // Hours are padded to two digits but never cut. The largest duration, 4294967295 seconds, is
    // 1193046 hours with 1695 seconds left, which makes 28:15. Sizes are printed as they stand,
    // even zero or negative ones.
    const struct {
        uint32_t duration;
        int width, height;
        const char* entry;
    } cases[] = {
        { 0, 0, 0, "00:00:00  0x0" },
        { 59, 7, 1080, "00:00:59  7x1080" },
        { 3600 * 9 + 60 * 10 + 5, 1920, 1080, "09:10:05  1920x1080" },
        { 3600 * 123 + 61, 4096, 2160, "123:01:01  4096x2160" },
        { 0xFFFFFFFFu, -1, 2147483647, "1193046:28:15  -1x2147483647" },
    };
    for (const auto& c : cases) {
        const auto shared = std::make_shared<TVideoData>();
        shared->VideoFile = videoFile(QStringLiteral("/v/a.mp4"));
        MediaFileInfo& file = *shared->VideoFile;
        file.m_Duration = c.duration;
        file.m_VideoCount = 1;
        file.m_Video = std::make_shared<Video[]>(1);
        file.m_Video[0].m_Width = c.width;
        file.m_Video[0].m_Height = c.height;
        auto row = makeRow(rkVideo, 117, shared);
        row->MediaInfo = &file;
        // No list widget is created here: the entries are kept in Choices and can be read without
        // one.
        row->FillVideoList();
        EXPECT_EQ(row->Choices[lsVideo].currentText(), QLatin1String(c.entry)) << c.entry;
    }
}

TEST(CustomBarList, TitleWithTwoSubtitlesListsTracksThenDisabledForcedAndExternal)
{
    MediaFileInfo title;
    title.m_TitleNo = 3;
    title.m_SubtitleCount = 2;
    title.m_Subtitle = std::make_shared<Subtitle[]>(2);
    // Only the first track gets a language; the second must appear as Unknown. Track numbers count
    // from 1.
    title.m_Subtitle[0].m_Language = QStringLiteral("English");
    const auto shared = std::make_shared<TTitleData>(&title, nullptr);
    auto row = makeRow(rkDvdTitle, 28, shared);
    row->MediaInfo = &title;
    row->CreateSubtitleList();
    row->FillTitleSubtitleList();
    QStringList entries;
    for (int i = 0; i < row->SubtitleList->count(); ++i)
        entries << row->SubtitleList->itemText(i);
    EXPECT_EQ(entries,
        QStringList(
            { "Track1 [English]", "Track2 [Unknown]", "Subtitle Disabled", "Forced Subtitle", "Add External SRT..." }));
    // Having tracks does not switch subtitles on: the choice stays on the disabled entry until
    // something is picked.
    EXPECT_EQ(row->SubtitleList->currentText(), QStringLiteral("Subtitle Disabled"));
}

TEST(FitPicture, CentresWidePicturesDownAndTallPicturesAcross)
{
    const QRect box(10, 2, 100, 80);
    // The wide picture takes the full box width of 100 and keeps its shape, which gives a height
    // of 50.
    EXPECT_EQ(FitPicture(box, QImage(200, 100, QImage::Format_RGB32)), QRect(10, 19, 100, 50));
    // The tall picture is limited by the height. Its width of 38 leaves 62 of the 100 pixels, 31
    // on each side, so it starts at 10 + 31 = 41.
    EXPECT_EQ(FitPicture(box, QImage(50, 100, QImage::Format_RGB32)), QRect(41, 3, 38, 74));
}

TEST(CustomBarList, TitleRowListsMakeRoomForTheirEntriesWithoutOverlapping)
{
    MediaFileInfo title;
    describeFilmTitle(title, 1, 1800);
    const auto shared = std::make_shared<TTitleData>(&title, nullptr);
    // The same title is laid out in a roomy row and a narrower one; the order of the parts must
    // hold in both.
    for (const int width : { 640, 572 }) {
        auto row = makeRow(rkDvdTitle, 28, shared);
        row->MediaInfo = &title;
        row->resize(width, 28);
        row->CreateAudioList();
        row->CreateSubtitleList();
        row->FillTitleAudioList();
        row->FillTitleSubtitleList();
        // Laid out after filling, because the room given to the lists depends on their entries.
        row->Relayout();
        const auto& r = *row->Rects;
        // QRect::right() is the last column inside the rectangle, so a strict comparison means
        // that the two share no pixel.
        EXPECT_LT(r.TitleAspect.right(), r.AudioIcon.left()) << width;
        EXPECT_LE(row->AudioList->geometry().right(), r.SubtitleIcon.left()) << width;
        EXPECT_LT(row->SubtitleList->geometry().right(), r.TitleEdit.left()) << width;
        // In the narrower row the text may get less than its full width, so only the wide row is
        // held to this.
        if (width == 640) { // room enough: the text has its full width, in the row's own font
            EXPECT_GE(r.AudioText.width(), QFontMetrics(row->font()).horizontalAdvance(row->AudioList->itemText(0)));
        }
    }
}
