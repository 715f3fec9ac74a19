/*
 * Checks how a download is prepared, run and judged. A fixture holds a task with one video format;
 * starting it picks a matching audio format, builds both a readable argument text and the list
 * handed to the program, and puts passwords in the environment. Other tests skip the process and
 * pass output chunks, single lines or error text straight to the handlers, then look at the task's
 * fields and callbacks.
 */
#include "online/DownloadTask.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The item type matters as much as the values, since the audio choice looks at audio items only.
// The returned pointer is not an owner: the description keeps the item, and adding further formats
// does not move it.
template <typename Item>
Item* addFormat(
    BaseItem& description, const char* id, const char* extension, uint32_t bitrate = 0, const char* note = "")
{
    auto item = std::make_unique<Item>();
    item->FormatId = QString::fromLatin1(id);
    item->Extension = QString::fromLatin1(extension);
    item->Bitrate = bitrate;
    item->FormatNote = QString::fromLatin1(note);
    Item* raw = item.get();
    description.Formats.push_back(std::move(item));
    return raw;
}

// A task whose downloader is a missing program: the start builds everything, the run fails at once.
struct Fixture {
    Fixture(const char* site = "youtube")
    {
        task.Description = std::make_unique<BaseItem>();
        task.Description->Site = QString::fromLatin1(site);
        task.Address = QStringLiteral("https://videos.example/watch?v=1");
        task.DownloaderPath = QStringLiteral("/no/such/downloader");
        video = addFormat<FileItem>(*task.Description, "137", "mp4", 0, "1080p DASH video");
    }
    void start(const QString& folder = QStringLiteral("/videos/"))
    {
        // Starting and waiting belong together, because the tests look at the task's fields only
        // after the run has ended.
        StartYoutubeDownload(task, video, folder);
        WaitProcess(task);
    }
    TDownloadTask task;
    FileItem* video;
};

} // namespace

TEST(DownloadTask, ASplitVideoOfYoutubeGetsTheBestAudioOfItsKind)
{
    Fixture f;
    addFormat<AudioItem>(*f.task.Description, "139", "m4a", 128);
    addFormat<AudioItem>(*f.task.Description, "140", "m4a", 160);
    addFormat<AudioItem>(*f.task.Description, "251", "webm", 160);
    // A lure: it has the right extension and the highest bitrate, but it is not an audio item. Of
    // the real ones, 251 is webm and does not go with an mp4 video, and 140 beats 139 with 160
    // against 128.
    addFormat<FileItem>(*f.task.Description, "999", "m4a", 900);
    f.start();
    // The text puts quotes around the folder, while the list below holds it bare, since each
    // element is already one argument.
    EXPECT_EQ(f.task.Arguments,
        QStringLiteral(" -d  -v 1.0.0  -i https://videos.example/watch?v=1  -o \"/videos\"  -f 137,140 "));
    EXPECT_EQ(f.task.CommandLine,
        (QStringList {
            "-d", "-v", "1.0.0", "-i", "https://videos.example/watch?v=1", "-o", "/videos", "-f", "137,140" }));
}

TEST(DownloadTask, OfEqualRanksTheLaterAudioWinsAndARankOf0CanWin)
{
    Fixture f;
    addFormat<AudioItem>(*f.task.Description, "a", "m4a", 0);
    // A bitrate of 0 has to count as a candidate, so the search cannot use 0 to mean that nothing
    // was found. With "b" equal to "a", the later one replaces it. No m4a goes with a webm video,
    // which gives null.
    EXPECT_EQ(SelectAudioItem(f.task, *f.video, f.task.Description->Formats)->FormatId, "a");
    addFormat<AudioItem>(*f.task.Description, "b", "m4a", 0);
    EXPECT_EQ(SelectAudioItem(f.task, *f.video, f.task.Description->Formats)->FormatId, "b");
    f.video->Extension = QStringLiteral("webm");
    EXPECT_EQ(SelectAudioItem(f.task, *f.video, f.task.Description->Formats), nullptr);
}

TEST(DownloadTask, OnlyTheVideoIdFollowsFormatWithoutAPair)
{
    const struct {
        const char* name;
        const char* site;
        const char* extension;
        const char* note;
    } cases[] = {
        { "other site", "vimeo", "mp4", "DASH video" },
        { "Youtube in another case", "Youtube", "mp4", "DASH video" },
        { "no DASH note", "youtube", "mp4", "720p" },
        { "other extension", "youtube", "flv", "DASH video" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.site);
        f.video->Extension = QString::fromLatin1(c.extension);
        f.video->FormatNote = QString::fromLatin1(c.note);
        addFormat<AudioItem>(*f.task.Description, "140", "m4a", 160);
        addFormat<AudioItem>(*f.task.Description, "171", "webm", 160);
        f.start();
        EXPECT_TRUE(f.task.Arguments.endsWith(QStringLiteral(" -f 137 ")));
        EXPECT_EQ(f.task.CommandLine.last(), QStringLiteral("137"));
    }
}

TEST(DownloadTask, TheFolderLosesOneTrailingSlashButTheRootStays)
{
    const struct {
        QString folder;
        QString stored;
    } cases[] = {
        { QStringLiteral("/home/u/Videos/"), QStringLiteral("/home/u/Videos") },
        { QStringLiteral("/home/u/Videos"), QStringLiteral("/home/u/Videos") },
        { QStringLiteral("/"), QStringLiteral("/") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        Fixture f;
        f.start(c.folder);
        EXPECT_EQ(f.task.Folder, c.stored);
        EXPECT_TRUE(f.task.Arguments.contains(QStringLiteral(" -o \"") + c.stored + QStringLiteral("\" ")));
    }
}

TEST(DownloadTask, TheOptionGroupHoldsWhatIsSetAndTheChildGetsNoPassword)
{
    const struct {
        const char* user;
        const char* password;
        const char* proxy;
        int rate;
        QString group;
        QStringList tail;
    } cases[] = {
        { "", "", "", 0, QString(), {} },
        { "me", "", "", 0, QString(), {} },
        { "", "", "", 500, QStringLiteral(" -c \" -r 500K\""), { "-r", "500K" } },
        { "me", "pw", "proxy.lan:3128", 64, QStringLiteral(" -c \" -u me -p pw -proxy proxy.lan:3128 -r 64K\""),
            { "-u", "me", "-proxy", "proxy.lan:3128", "-r", "64K" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group.toStdString());
        Fixture f;
        f.task.UserName = QString::fromLatin1(c.user);
        f.task.Password = QString::fromLatin1(c.password);
        f.task.Proxy = QString::fromLatin1(c.proxy);
        f.task.RateLimit = c.rate;
        EXPECT_EQ(BuildDownloadOptions(f.task), c.group);
        f.start();
        EXPECT_TRUE(f.task.Arguments.endsWith(QStringLiteral(" -f 137 ") + c.group));
        // The first nine elements are the fixed part, from "-d" to the video id "137", so the rest
        // is exactly what the options added.
        EXPECT_EQ(f.task.CommandLine.mid(9), c.tail);
        EXPECT_FALSE(f.task.CommandLine.contains(QStringLiteral("pw")));
    }
}

TEST(DownloadTask, SecretsReachTheDownloaderThroughItsEnvironmentOnly)
{
    QTemporaryDir folder;
    Fixture f;
    // A program that exists, unlike the fixture's, so this start is not cut short by a missing
    // downloader.
    f.task.DownloaderPath = QStringLiteral("/bin/sh");
    f.task.UserName = QStringLiteral("me");
    f.task.Password = QStringLiteral("site secret");
    f.task.Proxy = QStringLiteral("proxy.lan:3128");
    f.task.ProxyUser = QStringLiteral("pu");
    f.task.ProxyPassword = QStringLiteral("proxy secret");
    f.start(folder.path());
    // The user name for the site is not among these entries, as it travels as "-u". Both passwords
    // contain the word "secret", which is what the loop below searches each argument for.
    EXPECT_EQ(f.task.Environment,
        (QStringList {
            "VELT_DOWNLOAD_PASSWORD=site secret", "VELT_PROXY_USER=pu", "VELT_PROXY_PASSWORD=proxy secret" }));
    for (const QString& argument : f.task.CommandLine)
        EXPECT_FALSE(argument.contains(QStringLiteral("secret")));
}

TEST(DownloadTask, WithoutAddressOrDescriptionNothingStarts)
{
    for (int missing = 0; missing < 3; ++missing) {
        Fixture f;
        if (missing == 0)
            f.task.Address.clear();
        else if (missing == 1)
            f.task.Description.reset();
        StartYoutubeDownload(f.task, missing == 2 ? nullptr : f.video, QStringLiteral("/videos/"));
        // A refused start must leave the task untouched: no thread, no argument text, no folder
        // and no end callback.
        EXPECT_EQ(f.task.Thread, nullptr);
        EXPECT_TRUE(f.task.Arguments.isEmpty());
        EXPECT_TRUE(f.task.Folder.isEmpty());
        EXPECT_FALSE(f.task.OnEnd);
    }
}

TEST(DownloadTask, OutputLinesAreSplitAtCarriageReturnsAcrossChunks)
{
    TDownloadTask task;
    int destinations = 0;
    int progresses = 0;
    task.OnDestination = [&](TDownloadTask* t) {
        ++destinations;
        EXPECT_EQ(t->Destination, QStringLiteral("clip.f137 DASH video.mp4"));
        EXPECT_EQ(progresses, 0);
    };
    task.OnProgress = [&](TDownloadTask*) { ++progresses; };
    // The first line ends in "\r\n", so the next piece begins with the line feed and must still be
    // read as progress. The last piece has no carriage return yet and has to wait in LineBuffer.
    QByteArray chunk("[download] Destination: clip.f137 DASH video.mp4\r\n"
                     "[download]  42.3% of ~1.50MiB at 2.00MiB/s ETA 00:03\r[download]  5");
    chunk.reserve(chunk.size() + 1);
    OnDownloadOutput(task, chunk.data(), int(chunk.size()));
    EXPECT_EQ(destinations, 1);
    EXPECT_EQ(progresses, 1);
    EXPECT_EQ(task.Percent, 42.3);
    EXPECT_EQ(task.Size, 1.5);
    EXPECT_EQ(task.SizeUnit, QStringLiteral("MiB"));
    EXPECT_EQ(task.Speed, 2.0);
    EXPECT_EQ(task.SpeedUnit, QStringLiteral("MiB/s"));
    EXPECT_EQ(task.Eta, QStringLiteral("00:03"));
    EXPECT_EQ(task.LineBuffer, QByteArray("[download]  5"));
    // Joined to the waiting "[download]  5", this gives 50.0%. Had the pieces been read apart,
    // there would be no valid line and no second progress call.
    QByteArray rest("0.0% of 3.00KiB at 1.00KiB/s ETA 00:01\r");
    rest.reserve(rest.size() + 1);
    OnDownloadOutput(task, rest.data(), int(rest.size()));
    EXPECT_EQ(progresses, 2);
    EXPECT_EQ(task.Percent, 50.0);
    EXPECT_TRUE(task.LineBuffer.isEmpty());
}

TEST(DownloadTask, LinesThatAreNoProgressChangeNothing)
{
    const char* lines[] = {
        "[download]  42.3% of 1.50MiB at Unknown speed ETA 00:03",
        "[download] 100% of 1.50MiB at 2.00MiB/s ETA 00:00",
        "[youtube] abc: Downloading webpage",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        TDownloadTask task;
        // A starting value other than 0 shows that a refused line does not reset the field. The
        // plain "100%" has no decimal part and is refused like the line with an unknown speed.
        task.Percent = 7;
        EXPECT_FALSE(ParseDownloadProgress(task, line));
        EXPECT_FALSE(ParseDownloadDestination(task, line));
        EXPECT_EQ(task.Percent, 7);
    }
}

TEST(DownloadTask, TheVerdictLooksForErrorInTheErrorTextOnly)
{
    const struct {
        QByteArray errors;
        bool done;
    } cases[] = {
        { "", true },
        { "WARNING: slow\nWARNING: again\n", true },
        { "WARNING: x\nsomething ERROR: broken\n", false },
        { "error: lower case\n", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errors.toStdString());
        TDownloadTask task;
        int finished = 0;
        task.OnFinished = [&](TDownloadTask* t) {
            ++finished;
            EXPECT_EQ(t->Done, c.done);
        };
        task.ErrorText = c.errors;
        // Called directly without a process, so the verdict rests on the stored error text alone,
        // and the callback must come exactly once either way.
        OnDownloadFinished(task, nullptr);
        EXPECT_EQ(finished, 1);
    }
}
