/*
 * Checks how a JSON description of an online video becomes a list of formats to choose from, and
 * how a chosen format becomes an item with its download task. One sample description with four
 * formats feeds most of the tests; only its extractor name changes, which is enough to change the
 * formats offered. `ReadOnlineVideoListing` comes first, and `MakeOnlineVideoItem` then takes its
 * listing, an index into the choices and the program's options. No network is used.
 */
#include "ui/online/OnlineVideoListing.h"

#include "foundation/GlobalOption.h"
#include "items/YoutubeData.h"
#include "online/DownloadTask.h"

#include <gtest/gtest.h>

namespace {

// The four formats differ in what they carry: 140 has sound only, 137 picture only, 18 both, and
// "direct" names no codecs at all. The extractor name is pasted in between two raw strings, so it
// must need no JSON escaping.
QByteArray description(const char* extractor)
{
    return QByteArray(R"({"extractor_key": ")") + extractor
        + R"(", "title": "Harbour <b>at</b> dusk", "duration": 3725.4,
        "formats": [
          {"format_id": "140", "ext": "m4a", "vcodec": "none", "acodec": "mp4a.40.2", "abr": 129.5, "filesize": 1000},
          {"format_id": "137", "ext": "mp4", "vcodec": "avc1", "acodec": "none", "width": 1920, "height": 1080,
           "filesize_approx": 52428800, "url": "https://cdn.example/137"},
          {"format_id": "18", "ext": "mp4", "vcodec": "avc1", "acodec": "mp4a", "width": 640, "height": 360,
           "filesize": 1048576, "url": "https://cdn.example/18"},
          {"format_id": "direct", "ext": "webm", "url": "https://cdn.example/direct"}
        ]})";
}

// Flattens the choices to "id|container|note" in their order, so one comparison covers selection,
// order and texts.
QStringList offered(const OnlineVideoListing& listing)
{
    QStringList texts;
    for (const TOnlineVideoFormat& choice : listing.Choices)
        texts << choice.Entry->FormatId + u'|' + choice.ContainerName + u'|' + choice.Entry->FormatNote;
    return texts;
}

} // namespace

TEST(OnlineVideoListing, OffersFormatsWithPictureAndSoundAndSplitVideoOnlyForYoutube)
{
    const OnlineVideoListing other = ReadOnlineVideoListing(description("Generic"));
    ASSERT_TRUE(other.Valid);
    EXPECT_EQ(other.Title, QStringLiteral("Harbour <b>at</b> dusk"));
    // Fractions of a second are cut off: 3725.4 gives 3725.
    EXPECT_EQ(other.Duration, 3725u);
    EXPECT_EQ(other.Description->Site, QStringLiteral("generic"));
    // 140 and 137 each lack one half and drop out. "direct" stays because missing codec fields
    // don't count as "none"; without width and height its note is empty.
    EXPECT_EQ(offered(other), (QStringList { "18|MP4|640x360", "direct|WEBM|" }));
    // The description keeps all four formats, including those not offered, so its indexes are not
    // those of `Choices`.
    EXPECT_EQ(other.Description->Formats.size(), 4u);

    const OnlineVideoListing youtube = ReadOnlineVideoListing(description("Youtube"));
    // For Youtube the picture-only 137 is offered too and marked as DASH video. The sound-only 140
    // still isn't.
    EXPECT_EQ(offered(youtube), (QStringList { "137|MP4|1920x1080 DASH video", "18|MP4|640x360", "direct|WEBM|" }));
    // Entry 0 is format 140. Its type, not only its note, tells it from a video format; the bit
    // rate 129.5 is cut to 129.
    const auto* audio = dynamic_cast<const AudioItem*>(youtube.Description->Formats[0].get());
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->FormatNote, QStringLiteral("audio"));
    EXPECT_EQ(audio->Bitrate, 129u);
    // Format 137 has no exact size, so the approximate one is taken.
    EXPECT_EQ(youtube.Choices[0].Size, 52428800.0);
    EXPECT_EQ(youtube.Choices[0].Address, QByteArray("https://cdn.example/137"));
}

TEST(OnlineVideoListing, AnAnswerWithoutFormatsIsNoListing)
{
    // Empty input, text that isn't JSON, an empty format list and a list without a usable format
    // all give an invalid listing instead of an error.
    for (const QByteArray& json : { QByteArray(), QByteArray("not json"), QByteArray(R"({"formats": []})"),
             QByteArray(R"({"formats": [{"format_id": "a", "vcodec": "none"}]})") })
        EXPECT_FALSE(ReadOnlineVideoListing(json).Valid) << json.constData();
}

TEST(OnlineVideoListing, TheItemOwnsItsRecordAndTakesProxyAndLimitFromTheOptions)
{
    TGlobalOption options;
    options.UseProxy = true;
    options.ProxyHost = QStringLiteral("proxy.lan");
    options.ProxyPort = 3128;
    options.ProxyUser = QStringLiteral("pu");
    options.ProxyPassword = QStringLiteral("secret");
    options.SpeedLimitOn = true;
    options.SpeedLimit = 200;
    // Index 0 counts in `Choices`, which for Youtube is format 137.
    auto item = MakeOnlineVideoItem(ReadOnlineVideoListing(description("Youtube")), 0,
        QStringLiteral("https://videos.example/watch?v=1"), options, QStringLiteral("/opt/velt/velt-downloader"));
    ASSERT_TRUE(item);
    // `OnlineVideo` is a plain pointer to the object `Record` owns, so it is valid only as long as
    // some item holds that record.
    ASSERT_EQ(item->OnlineVideo, item->Record.get());
    const TOnlineVideoInfo& record = *item->OnlineVideo;
    EXPECT_TRUE(record.ConvertAfterDownload);
    EXPECT_FALSE(record.Picture.isNull());
    // Three are the offered choices, not the four formats of the description.
    EXPECT_EQ(record.Formats.size(), 3u);
    const TDownloadTask& task = *record.Downloader;
    EXPECT_EQ(task.Description->Site, QStringLiteral("youtube"));
    // Host and port are joined into one text, while the password stays in a field of its own.
    EXPECT_EQ(task.Proxy, QStringLiteral("proxy.lan:3128"));
    EXPECT_EQ(task.ProxyPassword, QStringLiteral("secret"));
    EXPECT_EQ(task.RateLimit, 200);
    EXPECT_EQ(task.DownloaderPath, QStringLiteral("/opt/velt/velt-downloader"));

    // The record goes with the last of the item and its copies.
    std::weak_ptr<TOnlineVideoInfo> watch = item->Record;
    // The copy shares the record instead of duplicating it, so the weak pointer expires only when
    // both are gone.
    auto copy = std::make_unique<TVideoConverter::TYoutubeData>(*item);
    item.reset();
    EXPECT_FALSE(watch.expired());
    copy.reset();
    EXPECT_TRUE(watch.expired());

    // Host and limit values stay filled in, which shows that the two switches alone decide whether
    // they are used.
    options.UseProxy = false;
    options.SpeedLimitOn = false;
    auto plain = MakeOnlineVideoItem(ReadOnlineVideoListing(description("Generic")), 1,
        QStringLiteral("https://x.example/"), options, QStringLiteral("/d"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->OnlineVideo->Downloader->Proxy.isEmpty());
    EXPECT_EQ(plain->OnlineVideo->Downloader->RateLimit, 0);
    // The generic listing has two choices, so 1 is the last valid index and 2 gives no item.
    EXPECT_FALSE(MakeOnlineVideoItem(ReadOnlineVideoListing(description("Generic")), 2, {}, options, {}));
}
