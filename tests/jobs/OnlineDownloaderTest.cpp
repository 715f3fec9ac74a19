// Online-video jobs through the real runner, the program folder's velt-downloader and yt-dlp, against a
// loopback server of generated files.
#include "JobTestSupport.h"
#include "OnlineJobFixture.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "foundation/GlobalOption.h"
#include "items/OnlineVideoInfo.h"
#include "items/YoutubeData.h"
#include "jobs/FFmpeg.h"
#include "online/DownloadTask.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TVideoConverter;
using namespace JobTest;
using namespace JobMessage;
using namespace JobResult;

namespace {

// The command lines of every process whose command line holds the text.
QStringList processesWith(const QByteArray& text)
{
    QStringList found;
    // Listing /proc reaches every running process, whoever started it, so the text searched for
    // has to be particular to the test.
    QDirIterator entries(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        QFile commandLine(entries.next() + QStringLiteral("/cmdline"));
        // Folders in /proc that belong to no process have no such file, and a process may end
        // between the listing and the open; both are passed over.
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        // The arguments in this file are separated by zero bytes. The search runs on those raw
        // bytes, so a text with a space between two arguments would not match; spaces are put in
        // only for the returned copy.
        const QByteArray line = commandLine.readAll();
        if (line.contains(text))
            found << QString::fromUtf8(line).replace(QChar(0), u' ');
    }
    return found;
}

// The stream kinds of a media file, in order ("video", "audio").
QStringList streamKinds(const QString& path)
{
    QByteArray output;
    // The result of the run is not looked at: if ffprobe fails, the list comes back without the
    // expected kinds and the caller's comparison fails. The csv option p=0 leaves out the section
    // name, so each line is the bare kind.
    TestSupport::runProgram(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", path }, TestSupport::HangTimeoutMs,
        &output);
    return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
}

// Writes a two-stream DASH presentation of the job clip into the folder: manifest.mpd with its segments.
bool makeDash(const QString& folder)
{
    // Both streams are copied, not encoded again, so the presentation keeps the clip's length. The
    // segments land beside the manifest, which names them by relative paths; whoever serves the
    // manifest must serve its whole folder.
    return TestSupport::runProgram(QStringLiteral("ffmpeg"),
        { "-y", "-loglevel", "error", "-i", clip(), "-map", "0:v", "-map", "0:a", "-c", "copy", "-f", "dash",
            "-seg_duration", "1", "-use_template", "1", "-use_timeline", "0",
            QDir(folder).filePath(QStringLiteral("manifest.mpd")) });
}

class OnlineDownloader : public OnlineJobFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the next line reaches through online.Downloader.
        OnlineJobFixture::SetUp();
        online.Downloader->DownloaderPath = TestSupport::programFolder() + QStringLiteral("velt-downloader");
    }

    template <typename Item> Item* addFormat(const char* id, const char* extension, const char* note = "")
    {
        auto entry = std::make_unique<Item>();
        entry->FormatId = QString::fromLatin1(id);
        entry->Extension = QString::fromLatin1(extension);
        entry->FormatNote = QString::fromLatin1(note);
        // The pointer is taken before the move empties the unique_ptr. The description's list then
        // owns the format, and the returned pointer is valid as long as the entry stays there.
        Item* raw = entry.get();
        online.Downloader->Description->Formats.push_back(std::move(entry));
        return raw;
    }

    void choose(FileItem* entry, const QByteArray& address)
    {
        online.Downloader->Address = QString::fromUtf8(address);
        online.Formats.push_back({ entry->Extension.toUpper(), entry, 0, address });
        // The index names the entry just added: the first call on an empty list gives 0.
        online.FormatIndex = int32_t(online.Formats.size() - 1);
    }

    testing::AssertionResult finish()
    {
        // The outcome is kept and the job waited for in either case, so the message count in the
        // failure text is read after that wait.
        const bool ended = TestSupport::waitFor([&] { return window.ended(); });
        job->wait();
        if (ended)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
            << "no end message; the job posted " << window.numbers().size() << " messages";
    }

    // Each test gets its own fixture object and so its own server: the request counts start from
    // nothing.
    ScriptedHttpServer server;
};

} // namespace

TEST_F(OnlineDownloader, ADirectMp4IsDownloadedWithProgressAndConverted)
{
    server.serveFile("/clip.mp4", readFile(clip()), "video/mp4");
    online.ConvertAfterDownload = true;
    choose(addFormat<FileItem>("mp4", "mp4"), server.address() + "/clip.mp4");
    startJob();
    ASSERT_TRUE(finish());
    EXPECT_EQ(window.codes(), QList<int> { Success });
    EXPECT_EQ(online.State, 3);
    EXPECT_EQ(online.Downloader->Percent, 100.0);
    EXPECT_EQ(online.Downloader->Destination, QStringLiteral("clip.fmp4.mp4"));
    EXPECT_EQ(streamKinds(online.SavePath), (QStringList { "video", "audio" }));
    EXPECT_EQ(mediaSeconds(video.Target.OutputFile), 2);
    // One good download makes two requests for the address, so a needless second attempt would
    // show as a higher count.
    EXPECT_EQ(server.requestCount("/clip.mp4"), 2);
}

TEST_F(OnlineDownloader, TheTwoPartsOfASplitYoutubeVideoAreMuxed)
{
    const QString dash = folder.filePath(QStringLiteral("dash"));
    ASSERT_TRUE(QDir().mkpath(dash));
    ASSERT_TRUE(makeDash(dash));
    for (const QString& name : QDir(dash).entryList(QDir::Files))
        server.serveFile("/dash/" + name.toUtf8(), readFile(QDir(dash).filePath(name)),
            name.endsWith(u".mpd") ? "application/dash+xml" : "video/iso.segment");
    // The site, the DASH notes and the separate audio item together describe a video whose picture
    // and sound come as two formats.
    online.Downloader->Description->Site = QStringLiteral("youtube");
    FileItem* videoPart = addFormat<FileItem>("0", "mp4", "DASH video");
    addFormat<AudioItem>("1", "m4a", "DASH audio");
    choose(videoPart, server.address() + "/dash/manifest.mpd");
    startJob();
    ASSERT_TRUE(finish());
    EXPECT_EQ(window.codes(), QList<int> { Success });
    // The ids given to the two formats above, joined by a comma: yt-dlp then fetches them as
    // separate files, where a plus sign would have it merge them itself.
    ASSERT_EQ(online.Downloader->CommandLine.mid(7, 2), (QStringList { "-f", "0,1" }));
    EXPECT_EQ(streamKinds(online.SavePath), (QStringList { "video", "audio" }));
    EXPECT_EQ(mediaSeconds(online.SavePath), 2);
    // Only the joined file may remain; a part left behind would make the list longer.
    EXPECT_EQ(downloadedFiles(), QStringList { QFileInfo(online.SavePath).fileName() });
}

TEST_F(OnlineDownloader, AMissingVideoFailsThreeTimesAndLeavesTheErrorInTheLog)
{
    // Nothing is registered for this path, so the download has no file to find.
    choose(addFormat<FileItem>("mp4", "mp4"), server.address() + "/missing.mp4");
    startJob();
    ASSERT_TRUE(finish());
    EXPECT_EQ(window.codes(), QList<int> { NotDownloaded });
    // Each of the three attempts ends at its first request, unlike a good download, which makes
    // two.
    EXPECT_EQ(server.requestCount("/missing.mp4"), 3);
    EXPECT_EQ(online.State, 4);
    EXPECT_TRUE(readFile(TGlobalOption::GetTitleLogFile()).contains("ERROR:"));
    EXPECT_TRUE(downloadedFiles().isEmpty());
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}

TEST_F(OnlineDownloader, AStopEndsTheDownloaderAndYtDlp)
{
    server.serveFile("/slow.mp4", readFile(clip()), "video/mp4", 200, 8000);
    choose(addFormat<FileItem>("mp4", "mp4"), server.address() + "/slow.mp4");
    startJob();
    // Progress above zero shows that the transfer is under way, so both processes exist when they
    // are counted below.
    ASSERT_TRUE(TestSupport::waitFor([&] { return online.Downloader->Percent > 0; }))
        << "percent " << online.Downloader->Percent << ", messages " << window.numbers().size();
    // Splitting at the colons leaves the port last. With the port in the marker, command lines
    // that use another server are not counted.
    const QByteArray marker = "127.0.0.1:" + server.address().split(':').last() + "/slow.mp4";
    // The downloader and the yt-dlp it starts both carry the address on their command lines.
    EXPECT_EQ(processesWith(marker).size(), 2);
    job->Stop();
    ASSERT_TRUE(finish());
    // A stopped download ends with the same code as one that failed.
    EXPECT_EQ(window.codes(), QList<int> { NotDownloaded });
    EXPECT_EQ(processesWith(marker), QStringList());
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

// The loopback server stands in for the proxy: the password reaches it, but no command line and no log.
TEST_F(OnlineDownloader, TheProxyPasswordReachesTheProxyButNoCommandLineOrLog)
{
    TestSupport::LogCapture log;
    // The top-level name "invalid" is reserved and never resolves, so the download can succeed
    // only through the proxy.
    const QByteArray address = "http://videos.invalid/clip.mp4";
    // A client sends a proxy the whole address in its request line, so the file is registered
    // under the full address and not under a path.
    server.serveFile(address, readFile(clip()), "video/mp4", 200, 40000);
    choose(addFormat<FileItem>("mp4", "mp4"), address);
    online.Downloader->Proxy = QString::fromUtf8(server.address().mid(7));
    online.Downloader->ProxyUser = QStringLiteral("proxy-user");
    online.Downloader->ProxyPassword = QStringLiteral("proxy-secret");
    startJob();
    QStringList exposed;
    // The condition is also the probe: every poll looks through the process list until the end
    // message comes, so the command lines are sampled throughout the job and not just once.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        exposed << processesWith("proxy-secret");
        return window.ended();
    })) << "end codes so far "
        << window.codes();
    job->wait();
    EXPECT_EQ(window.codes(), QList<int> { Success });
    EXPECT_EQ(exposed, QStringList());
    EXPECT_FALSE(log.text().contains(QStringLiteral("proxy-secret")));
    ASSERT_FALSE(server.requests().isEmpty());
    // Basic authentication is the Base64 form of user, colon and password; finding it in the first
    // request shows that the password did arrive, so its absence elsewhere is not due to its being
    // dropped.
    EXPECT_TRUE(server.requests()[0].contains(
        "Proxy-Authorization: Basic " + QByteArray("proxy-user:proxy-secret").toBase64()));
}
