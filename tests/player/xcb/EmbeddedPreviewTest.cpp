#include "player/PlayCmd.h"
#include "player/PlayerCore.h"

#include "foundation/GlobalOption.h"
#include "items/DvdData.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "platform/WindowMessage.h"
#include "readers/GetDVDInfo.h"
#include "support/MediaCheck.h"
#include "support/PlayerSupport.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <sstream>

using namespace TVideoConverter;

namespace {

// A black native window the player draws into, as the main window's play area.
class PlayArea : public QWidget {
public:
    int infoMessages = 0;

    explicit PlayArea(QSize size)
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen); // Qt leaves the picture to the player
        setAttribute(Qt::WA_NoSystemBackground);
        resize(size);
        show();
    }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    bool event(QEvent* event) override
    {
        if (const WindowMessage* message = WindowMessage::from(event)) {
            infoMessages += message->message() == WM_USER + 3519;
            return true;
        }
        return QWidget::event(event);
    }
};

// Plays the command's vector in the area through the core; the handlers count ends and keep positions.
struct EmbeddedPreview {
    QList<int> positions;
    int finished = 0;

    bool play(ConverterCmd::TPlayCmd& cmd, PlayArea& area)
    {
        TPlayerCore* core = TPlayerCore::GetInstance();
        core->OnProgress = [this](int position, int) { positions.append(position); };
        core->OnFinished = [this] { ++finished; };
        std::vector<char*> argv;
        for (int i = 0; i < cmd.GetArgCount(); ++i)
            argv.push_back(const_cast<char*>(cmd.GetArg(unsigned(i))));
        core->Stop();
        return core->Play(int(argv.size()), argv.data(), &area, &area);
    }
    int last() const { return positions.isEmpty() ? -1 : positions.last(); }
    ~EmbeddedPreview() { TPlayerCore::FreeInstance(); }
};

// The share of the area's pixels on screen that are not black.
double coloured(const PlayArea& area)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(area.winId()).toImage();
    if (shot.isNull())
        return 0;
    int count = 0;
    for (int y = 0; y < shot.height(); y += 4) {
        for (int x = 0; x < shot.width(); x += 4)
            count += qGray(shot.pixel(x, y)) > 24;
    }
    return double(count) / ((shot.height() / 4 + 1) * (shot.width() / 4 + 1));
}

// The box around the bright pixels of the lower third of the area on screen, where subtitles stand; empty
// when none shows.
QRect subtitleBox(const PlayArea& area)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(area.winId()).toImage();
    QRect box;
    for (int y = shot.height() * 2 / 3; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) > 160)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A 3 s clip of a large picture (2560 x 1440, black) with two sound tracks, with or without a text
// subtitle track of its own that shows one narrow line ("I") all along.
QString largeClip(bool ownSubtitles)
{
    QStringList arguments { "-f", "lavfi", "-i", "color=black:size=2560x1440:rate=5:duration=3", "-f", "lavfi", "-i",
        "sine=frequency=440:duration=3", "-f", "lavfi", "-i", "sine=frequency=660:duration=3" };
    if (ownSubtitles)
        arguments += { "-i", TestMedia::SubtitleFile };
    arguments += { "-map", "0", "-map", "1", "-map", "2" };
    if (ownSubtitles)
        arguments += { "-map", "3", "-c:s", "srt" };
    arguments += { "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-f", "matroska" };
    return TestMedia::ffmpegFixture(
        ownSubtitles ? QStringLiteral("preview-large-own-subtitles.mkv") : QStringLiteral("preview-large.mkv"),
        arguments, ownSubtitles ? QByteArray("1\n00:00:00,000 --> 00:00:03,000\nI\n") : QByteArray());
}

// Plays the clip (with `audioCount` sound tracks) with the subtitle file in the edit window's preview area
// until text a few pixels tall and wider than a clip's own "I" shows, or the clip ends; true when it showed.
// `seen` tells what showed last.
bool showsSubtitleFile(
    const QString& clip, uint32_t audioCount, const QString& file, const QString& codePage, std::string& seen)
{
    TVideoData item;
    item.VideoFile = std::make_unique<MediaFileInfo>();
    item.VideoFile->m_FilePath = clip;
    item.VideoFile->m_VideoCount = 1;
    item.VideoFile->m_AudioCount = audioCount;
    item.VideoEditInfo.AudioTrack.Enable = true;
    auto& subtitle = item.VideoEditInfo.SubtitleTrack;
    subtitle.Enable = true;
    subtitle.External = true;
    subtitle.FileName = file;
    subtitle.CodePage = codePage;
    PlayArea area(QSize(484, 272));
    ConverterCmd::TPlayCmd cmd;
    EmbeddedPreview preview;
    if (!cmd.BuildCommand(&item, &area, false) || !preview.play(cmd, area)) {
        seen = "no preview";
        return false;
    }
    QRect shown;
    const bool showed = TestSupport::waitFor([&] {
        shown = subtitleBox(area);
        return (shown.width() > 40 && shown.height() > 5) || preview.finished > 0;
    }) && !preview.finished;
    std::ostringstream said;
    said << "the lines shown last were " << shown.width() << " x " << shown.height() << " pixels, positions "
         << preview.positions;
    seen = said.str();
    TPlayerCore::GetInstance()->Stop();
    TestSupport::waitFor([] { return PlayerSupport::playerChildren().isEmpty(); });
    return showed;
}

} // namespace

TEST(EmbeddedPreview, AClipPlaysInTheAreaPausesSeeksAndTakesASnapshot)
{
    const QString clip = PlayerSupport::tenSecondClip();
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir shots;
    TGlobalOption::Instance()->SnapshotFolder = shots.path();
    TVideoData item;
    item.VideoFile = std::make_unique<MediaFileInfo>();
    item.VideoFile->m_FilePath = clip;
    item.VideoFile->m_VideoCount = 1;
    item.VideoFile->m_AudioCount = 1;
    item.VideoEditInfo.AudioTrack.Enable = true;
    PlayArea area(QSize(316, 237));
    ConverterCmd::TPlayCmd cmd;
    ASSERT_TRUE(cmd.BuildCommand(&item, &area, true));
    EmbeddedPreview preview;
    ASSERT_TRUE(preview.play(cmd, area));
    ASSERT_TRUE(TestSupport::waitFor([&] { return area.infoMessages == 1 && preview.last() >= 2; }))
        << area.infoMessages << " length messages, positions " << preview.positions;
    EXPECT_GT(coloured(area), 0.5); // the embedded picture, not the black area

    const int paused = preview.last();
    TPlayerCore::GetInstance()->Pause();
    ASSERT_TRUE(TestSupport::waitFor([&] { return PlayerSupport::positionHeld(preview.positions); }))
        << "positions " << preview.positions;
    EXPECT_GE(preview.last(), paused);
    EXPECT_FALSE(preview.finished);

    TPlayerCore::GetInstance()->Snapshot();
    const QString shot = shots.filePath(QStringLiteral("shot0001.png"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return QFile::exists(shot); })) << "no picture in " << shots.path();
    EXPECT_EQ(QImage(shot).size(), QSize(320, 240));

    TPlayerCore::GetInstance()->Seek(50); // resumes
    ASSERT_TRUE(TestSupport::waitFor([&] { return preview.last() >= 4; })) << "positions " << preview.positions;
    EXPECT_LE(preview.last(), 7) << "positions " << preview.positions;
    TPlayerCore::GetInstance()->Stop();
    EXPECT_EQ(preview.finished, 1);
    // The player ends after the stop, on its own time.
    EXPECT_TRUE(TestSupport::waitFor([] { return PlayerSupport::playerChildren().isEmpty(); }))
        << "players left: " << PlayerSupport::playerChildren().size();
}

TEST(EmbeddedPreview, ADvdTitlePlaysWithItsLengthAndPictureSizeAndTakesASnapshot)
{
    ASSERT_TRUE(TestDisc::holidayDisc().isValid());
    QTemporaryDir logs;
    TDvdData disc;
    disc.DiscInfo = std::make_unique<CompactDiscInfo>();
    TGetDVDInfo reader;
    ASSERT_TRUE(
        reader.Read(TestDisc::holidayDisc().labelledImage, *disc.DiscInfo, logs.filePath(QStringLiteral("t.log"))));
    disc.DiscInfo->m_DiscPath = TestDisc::holidayDisc().labelledImage;
    TTitleData title(&disc.DiscInfo->m_Titles[1], &disc);
    ASSERT_EQ(title.Title->m_TitleNo, 2);
    title.VideoEditInfo.AudioTrack = { true, 128, 0, false, {} };

    QTemporaryDir shots;
    TGlobalOption::Instance()->SnapshotFolder = shots.path();
    PlayArea area(QSize(365, 237));
    ConverterCmd::TPlayCmd cmd;
    ASSERT_TRUE(cmd.BuildCommand(&title, &area, true));
    EmbeddedPreview preview;
    ASSERT_TRUE(preview.play(cmd, area));
    ASSERT_TRUE(TestSupport::waitFor([&] { return area.infoMessages == 1; }))
        << area.infoMessages << " length messages, finished " << preview.finished;
    EXPECT_EQ(TPlayerCore::GetInstance()->GetTitleLengthTime(), 4);
    int first = 0;
    int second = 0;
    ASSERT_NE(TPlayerCore::GetInstance()->GetVideoResolution(&first, &second), 0);
    EXPECT_EQ(QSize(second, first), QSize(720, 576));
    ASSERT_TRUE(TestSupport::waitFor([&] { return preview.last() >= 1; })) << "positions " << preview.positions;
    EXPECT_GT(coloured(area), 0.5);
    // The snapshot holds the title's picture, not a black one.
    TPlayerCore::GetInstance()->Snapshot();
    const QString shot = shots.filePath(QStringLiteral("shot0001.png"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return QFile::exists(shot); })) << "no picture in " << shots.path();
    const QString titles = QDir(TestDisc::holidayDisc().videoTs).filePath(QStringLiteral("VTS_01_1.VOB"));
    EXPECT_LE(MediaCheck::colourDistance(MediaCheck::frameColour(shot, 0), MediaCheck::frameColour(titles, 1)), 16);
    // The 4 s title ends by itself.
    EXPECT_TRUE(TestSupport::waitFor([&] { return preview.finished == 1; }))
        << "positions " << preview.positions << ", finished " << preview.finished;
    EXPECT_FALSE(TPlayerCore::GetInstance()->Loaded());
}

// Decoders that draw in slices fed the player's screenshot filter straight: it saved black pictures, and a
// VP9 screen recording corrupted the player's memory, after which it hung with the picture frozen.
TEST(EmbeddedPreview, EveryKindOfFileGivesASnapshotOfItsPictureAndPlaysOn)
{
    const auto clip = [](const QString& name, const QStringList& options) {
        return TestMedia::ffmpegFixture(
            name, TestMedia::videoInput(10) + TestMedia::toneInput(10) + options + QStringList { "-shortest" });
    };
    struct Kind {
        const char* what;
        QString clip;
        QSize size;
    };
    const Kind kinds[] = {
        { "VP9 and Opus in WebM at a varying rate", TestMedia::screenRecording(),
            { TestMedia::ScreenRecordingWidth, TestMedia::ScreenRecordingHeight } },
        { "MPEG-2 in a program stream", clip("player-mpeg2.mpg", { "-c:v", "mpeg2video", "-c:a", "mp2", "-f", "mpeg" }),
            { 320, 240 } },
        // One encoder thread: libvpx's VP8 threads wait for each other in busy loops, which on a loaded
        // machine cost tens of processor seconds for this clip instead of half of one.
        { "VP8 and Vorbis in WebM",
            clip("player-vp8.webm",
                { "-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8", "-threads", "1", "-c:a", "libvorbis",
                    "-f", "webm" }),
            { 320, 240 } },
    };
    for (const Kind& kind : kinds) {
        ASSERT_FALSE(kind.clip.isEmpty()) << kind.what;
        QTemporaryDir shots;
        TGlobalOption::Instance()->SnapshotFolder = shots.path();
        TVideoData item;
        item.VideoFile = std::make_unique<MediaFileInfo>();
        item.VideoFile->m_FilePath = kind.clip;
        item.VideoFile->m_VideoCount = 1;
        item.VideoFile->m_AudioCount = 1;
        item.VideoEditInfo.AudioTrack.Enable = true;
        PlayArea area(QSize(365, 237));
        ConverterCmd::TPlayCmd cmd;
        ASSERT_TRUE(cmd.BuildCommand(&item, &area, true)) << kind.what;
        EmbeddedPreview preview;
        ASSERT_TRUE(preview.play(cmd, area)) << kind.what;
        ASSERT_TRUE(TestSupport::waitFor([&] { return preview.last() >= 1; }))
            << kind.what << ": positions " << preview.positions;

        TPlayerCore::GetInstance()->Snapshot();
        const QString shot = shots.filePath(QStringLiteral("shot0001.png"));
        ASSERT_TRUE(TestSupport::waitFor([&] { return QFile::exists(shot); }))
            << kind.what << ": no picture in " << shots.path();
        EXPECT_EQ(QImage(shot).size(), kind.size) << kind.what;
        // The clip's picture, not a black or torn one (the test picture's colours change little over time).
        EXPECT_LE(
            MediaCheck::colourDistance(MediaCheck::frameColour(shot, 0), MediaCheck::frameColour(kind.clip, 1)), 16)
            << kind.what;
        const int taken = preview.last();
        EXPECT_TRUE(TestSupport::waitFor([&] { return preview.last() > taken; }))
            << kind.what << ": the preview stopped at the snapshot; positions " << preview.positions;
        TPlayerCore::GetInstance()->Stop();
        EXPECT_TRUE(TestSupport::waitFor([] { return PlayerSupport::playerChildren().isEmpty(); }))
            << kind.what << ": players left: " << PlayerSupport::playerChildren().size();
    }
}

// A subtitle file in the character set the edit window detects for it: its lines are drawn over the picture,
// in place of the clip's own, whatever script they are in.
TEST(EmbeddedPreview, ASubtitleFileShowsInEachCharacterSetOnALargePictureWithOrWithoutItsOwnTrack)
{
    // Cues from 0.5 s to past the clip's end.
    const auto cue = [](const QByteArray& line) { return "1\r\n00:00:00,500 --> 00:00:07,500\r\n" + line + "\r\n"; };
    struct Encoding {
        const char* what;
        QByteArray bytes;
        const char* codePage;
    };
    const Encoding encodings[] = {
        // "Zażółć gęślą jaźń" in each set.
        { "Windows-1250", cue("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"), "WINDOWS-1250" },
        { "UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + cue(QStringLiteral("Zażółć gęślą jaźń").toUtf8()), "UTF-8" },
        // "こんにちは世界".
        { "Shift-JIS", cue("\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x90\xA2\x8A\x45"), "SHIFT_JIS" },
    };
    QTemporaryDir folder;
    for (const bool ownSubtitles : { false, true }) {
        const QString clip = largeClip(ownSubtitles);
        ASSERT_FALSE(clip.isEmpty());
        for (const Encoding& encoding : encodings) {
            SCOPED_TRACE(testing::Message() << encoding.what << (ownSubtitles ? ", its own track too" : ""));
            const QString file = folder.filePath(QString::fromLatin1(encoding.codePage) + QStringLiteral(".srt"));
            ASSERT_TRUE(TestMedia::writeFile(file, encoding.bytes));
            std::string seen;
            EXPECT_TRUE(showsSubtitleFile(clip, 2, file, QString::fromLatin1(encoding.codePage), seen)) << seen;
        }
    }
}

// The conversion times a subtitle file from the clip's start, also when the clip's timestamps begin later
// (as those of a recording cut from a broadcast do): the preview shows the cues at the same moments.
TEST(EmbeddedPreview, ASubtitleFileIsTimedFromTheStartOfAClipWhoseTimestampsBeginLater)
{
    // Black, so that only the line is bright.
    const QString clip = TestMedia::ffmpegFixture(QStringLiteral("preview-later-timestamps.mkv"),
        QStringList { "-f", "lavfi", "-i", "color=black:size=320x240:rate=10:duration=3" } + TestMedia::h264Options()
            + QStringList { "-output_ts_offset", "10", "-f", "matroska" });
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lines.srt"));
    ASSERT_TRUE(TestMedia::writeFile(file, "1\n00:00:00,500 --> 00:00:07,500\nThe line of the first seconds\n"));
    std::string seen;
    EXPECT_TRUE(showsSubtitleFile(clip, 0, file, QStringLiteral("UTF-8"), seen)) << seen;
}
