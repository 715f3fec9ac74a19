// The player's report as both previews take it: into the item's description upright, with the shape the
// play area takes. The scripted playback module reports a stored 720 x 576 picture.
#include "player/PreviewReport.h"

#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "koplayer/KoPlayerApi.h"
#include "player/PlayerCore.h"
#include "support/ScriptedPlayerModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A preview playing on the scripted module, which reports `length` seconds.
class ScriptedPreview : public ScriptedPlayerModule {
public:
    // Set before any play, because the module applies the second value when a start is accepted; 0
    // there makes the preview count as playing at once.
    explicit ScriptedPreview(int length)
        : ScriptedPlayerModule(QString::fromUtf8(VELT_SCRIPTED_PLAYER_DIR))
    {
        set(KOPLAYER_STARTED, 0, 0, -1, length);
    }
    // This body runs before the base class is destroyed, so the core is released while the base is
    // still whole.
    ~ScriptedPreview() { TPlayerCore::FreeInstance(); }

    bool play() { return core().Play(int(m_argv.size()), m_argv.data(), nullptr, nullptr); }
    TPlayerCore& core() { return *TPlayerCore::GetInstance(); }

private:
    char m_program[12] = "mplayer.exe";
    char m_source[10] = "/clip.avi";
    // Holds pointers into this object's own arrays, so a copied preview would pass the original's
    // text.
    std::vector<char*> m_argv { m_program, m_source };
};

// A description that a probe got wrong: another stored size and length than the player's.
void describe(MediaFileInfo& media, int rotation, const char* aspect, bool video)
{
    // Differs from the 12 seconds the player reports below, so a 99 afterwards shows that the
    // length was left alone. It is set even without a video stream.
    media.m_Duration = 99;
    if (!video)
        return;
    media.m_Video = std::shared_ptr<Video[]>(new Video[1]);
    media.m_VideoCount = 1;
    media.m_Video[0].m_Width = 1280;
    media.m_Video[0].m_Height = 720;
    media.m_Video[0].m_Rotation = rotation;
    media.m_Video[0].m_AspectRatio = QString::fromLatin1(aspect);
}

} // namespace

TEST(PreviewReport, TheReportIsTakenUprightAndTheShownShapeFollowsTheDisplayAspect)
{
    enum class Kind { File, DiscTitle, Slideshow };
    const struct {
        const char* name;
        Kind kind;
        int rotation;
        const char* aspect;
        bool video; // the description has a video stream
        int length; // reported by the player; 0 for none
        bool taken;
        // The stored 720 x 576 turned upright: 90 and 270 degrees swap the sides to 576 x 720,
        // while 0 and 180 keep them. An empty {} is Qt's invalid size of -1 x -1, not 0 x 0.
        QSize picture; // also the stream's size afterwards
        // The picture with one side reduced to meet the aspect. At 16:9 the width stays and the
        // height becomes 720 * 9 / 16 = 405; the upright 576 x 720 at 9:16 keeps its height and
        // narrows to 405. Without an aspect it equals the picture.
        QSize shown;
        // Stays at the described 99 when the player reports 0 or the report is not taken.
        uint32_t duration;
    } cases[] = {
        { "a file, square pixels", Kind::File, 0, "", true, 12, true, { 720, 576 }, { 720, 576 }, 12 },
        { "a file at 16:9", Kind::File, 0, "16:9", true, 12, true, { 720, 576 }, { 720, 405 }, 12 },
        { "a file turned upside down at 4:3", Kind::File, 180, "4:3", true, 12, true, { 720, 576 }, { 720, 540 }, 12 },
        { "a file turned a quarter", Kind::File, 90, "", true, 12, true, { 576, 720 }, { 576, 720 }, 12 },
        { "a file turned a quarter the other way at 9:16", Kind::File, 270, "9:16", true, 12, true, { 576, 720 },
            { 405, 720 }, 12 },
        { "no length from the player", Kind::File, 0, "", true, 0, true, { 720, 576 }, { 720, 576 }, 99 },
        { "a file without a video stream", Kind::File, 0, "", false, 12, true, {}, {}, 12 },
        { "a disc title at 16:9", Kind::DiscTitle, 0, "16:9", true, 12, true, { 720, 576 }, { 720, 405 }, 12 },
        { "a slideshow", Kind::Slideshow, 0, "", true, 12, false, {}, {}, 99 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPreview preview(c.length);
        ASSERT_TRUE(preview.play());
        MediaFileInfo media;
        describe(media, c.rotation, c.aspect, c.video);
        std::unique_ptr<TVideoConverter::TDataBase> item;
        if (c.kind == Kind::File) {
            auto video = std::make_unique<TVideoConverter::TVideoData>();
            // The item owns a copy of the description, so the result has to be read from the item,
            // not from media.
            video->VideoFile = std::make_unique<MediaFileInfo>(media);
            item = std::move(video);
        } else if (c.kind == Kind::DiscTitle) {
            // The title gets the address of media and the result is read back there; media is
            // declared before item and so outlives it.
            item = std::make_unique<TVideoConverter::TTitleData>(&media, nullptr);
        } else {
            item = std::make_unique<TVideoConverter::TImageData>();
        }
        // Both branches are lvalues of one type, so this binds to the description itself without a
        // copy and shows what TakeReport changed.
        const MediaFileInfo& described
            = c.kind == Kind::File ? *dynamic_cast<TVideoConverter::TVideoData&>(*item).VideoFile : media;

        const PreviewReport::Report report = PreviewReport::TakeReport(preview.core(), item.get());
        EXPECT_EQ(report.taken, c.taken);
        EXPECT_EQ(report.picture, c.picture);
        EXPECT_EQ(report.shown, c.shown);
        EXPECT_EQ(described.m_Duration, c.duration);
        if (c.video) {
            const QSize stream(described.m_Video[0].m_Width, described.m_Video[0].m_Height);
            EXPECT_EQ(stream, c.taken ? c.picture : QSize(1280, 720));
            EXPECT_EQ(described.m_Video[0].m_AspectRatio, QString::fromLatin1(c.aspect));
        }
    }
}

// A file item whose description was never made takes nothing, and says so by an empty picture.
TEST(PreviewReport, AFileWithoutADescriptionTakesNothing)
{
    ScriptedPreview preview(12);
    ASSERT_TRUE(preview.play());
    TVideoConverter::TVideoData item;
    const PreviewReport::Report report = PreviewReport::TakeReport(preview.core(), &item);
    // The flag stays true even with nothing to fill in, so a caller has to test the picture for
    // emptiness as well.
    EXPECT_TRUE(report.taken);
    EXPECT_TRUE(report.picture.isEmpty());
    EXPECT_TRUE(report.shown.isEmpty());
}
