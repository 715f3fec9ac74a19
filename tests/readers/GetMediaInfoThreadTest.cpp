#include "readers/GetMediaInfoThread.h"

#include "ProbeTestSupport.h"
#include "items/MediaFileInfo.h"
#include "items/Thumbnails.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The loader window: records the messages and the hand-overs in the order they reach the user-interface
// thread.
class LoaderWindow : public MessageReceiver {
public:
    QStringList events;
    std::vector<std::unique_ptr<MediaFileInfo>> infos;
    // What the end of loading named as not read.
    LeftOutFiles leftOut;

    void receive(std::unique_ptr<MediaFileInfo> info, TGetMediaInfoThread*)
    {
        EXPECT_EQ(QThread::currentThread(), thread());
        events.append(info ? QStringLiteral("info ") + info->m_FilePath : QStringLiteral("null"));
        infos.push_back(std::move(info));
    }

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        if (message.message() == WM_LOADER_PROGRESS) {
            EXPECT_EQ(message.wParam().toInt(), 0);
            events.append(QStringLiteral("1500 ") + message.lParam().toString());
        } else if (message.message() == WM_LOADING_FINISHED) {
            EXPECT_EQ(message.wParam().toInt(), 0);
            leftOut = message.lParam().value<LeftOutFiles>();
            events.append(QStringLiteral("1501"));
        }
    }
};

QStringList readAll(const QStringList& files, LoaderWindow& window, const QString& thumbnailFolder = QString())
{
    TGetMediaInfoThread thread;
    thread.Files() = files;
    thread.SetThumbnailFolder(thumbnailFolder);
    thread.SetLoaderWindow(&window);
    thread.SetOnMediaInfo([&window](std::unique_ptr<MediaFileInfo> info, TGetMediaInfoThread* from) {
        window.receive(std::move(info), from);
    });
    thread.start();
    EXPECT_TRUE(TestSupport::waitFor([&] { return window.events.contains(QStringLiteral("1501")); }))
        << "events " << window.events;
    EXPECT_TRUE(thread.wait(TestSupport::hangTimeout()));
    return window.events;
}

} // namespace

TEST(GetMediaInfoThread, EmptyList_PostsOnlyLoadingFinished)
{
    LoaderWindow window;
    EXPECT_EQ(readAll({}, window), QStringList { QStringLiteral("1501") });
    EXPECT_TRUE(window.leftOut.isEmpty());
}

TEST(GetMediaInfoThread, Files_AnnouncedBeforeEachProbeAndFinishedAfterTheLastNamingTheUnreadOnes)
{
    const QString clip = ProbeFixtures::mp4Clip();
    const QString notes = ProbeFixtures::notMedia();
    const QString tone = ProbeFixtures::mp3Tone();
    ASSERT_FALSE(clip.isEmpty() || notes.isEmpty() || tone.isEmpty());
    QTemporaryDir thumbnails;
    const QString missing = thumbnails.filePath(QStringLiteral("gone.mp4"));
    LoaderWindow window;

    const QStringList events = readAll({ clip, notes, tone, missing }, window, thumbnails.path());
    EXPECT_EQ(events,
        (QStringList { "1500 " + clip, "info " + clip, "1500 " + notes, "null", "1500 " + tone, "info " + tone,
            "1500 " + missing, "null", "1501" }));
    EXPECT_EQ(window.leftOut.NotMedia, QStringList { notes });
    EXPECT_EQ(window.leftOut.CouldNotRead, QStringList { missing });
    ASSERT_EQ(window.infos.size(), 4u);
    EXPECT_EQ(window.infos[0]->m_VideoCount, 1u);
    EXPECT_TRUE(HasThumbnail(*window.infos[0]));
    EXPECT_EQ(window.infos[2]->m_AudioCount, 1u);
}

// A file the probe cannot describe is told by whether its bytes could be read at all: a file that is not
// there, one that is no file, and one whose reading fails as on a damaged disc (the reader's own memory, which
// gives an input/output error where nothing is mapped) could not be read; a file read whole that holds no
// media, whatever its name, is not media the program can read.
TEST(GetMediaInfoThread, FilesLeftOutAreToldByWhetherTheyCouldBeRead)
{
    QTemporaryDir folder;
    const QDir in(folder.path());
    const QString missing = in.filePath(QStringLiteral("gone.mp4"));
    const QString noFile = in.filePath(QStringLiteral("folder.mp4"));
    ASSERT_TRUE(in.mkdir(QStringLiteral("folder.mp4")));
    const QString failing = in.filePath(QStringLiteral("damaged.mp4"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), failing));
    const QString notes = in.filePath(QStringLiteral("notes.ogv"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("the harbour at dawn\n") > 0);
    text.close();
    const QString empty = in.filePath(QStringLiteral("empty.mkv"));
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    LoaderWindow window;

    readAll({ missing, notes, noFile, failing, empty }, window);
    EXPECT_EQ(window.leftOut.CouldNotRead, (QStringList { missing, noFile, failing }));
    EXPECT_EQ(window.leftOut.NotMedia, (QStringList { notes, empty }));
}

// A FIFO among the files, as one dropped under a video's name: opening it would wait for a writer, and the
// load with it. It is named at once as not read, and the files after it are read.
TEST(GetMediaInfoThread, AFifoIsNamedAsNotReadWithoutWaitingForAWriter)
{
    const QString clip = ProbeFixtures::mp4Clip();
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir folder;
    const QString fifo = QDir(folder.path()).filePath(QStringLiteral("pipe.mp4"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    LoaderWindow window;
    TGetMediaInfoThread thread;
    thread.Files() = QStringList { fifo, clip };
    thread.SetLoaderWindow(&window);
    thread.SetOnMediaInfo([&window](std::unique_ptr<MediaFileInfo> info, TGetMediaInfoThread* from) {
        window.receive(std::move(info), from);
    });
    thread.start();
    const bool finished = TestSupport::waitFor([&] { return window.events.contains(QStringLiteral("1501")); });
    // A reader still waiting on the FIFO is let go by a writer that opens and closes it, so that a failing
    // case cannot hang the test.
    while (!thread.wait(QDeadlineTimer(0))) {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
        TestSupport::waitFor([&] { return thread.isFinished(); }, 100);
    }
    EXPECT_TRUE(finished) << "the load waited on the FIFO";
    EXPECT_EQ(window.leftOut.CouldNotRead, QStringList { fifo });
    EXPECT_TRUE(window.leftOut.NotMedia.isEmpty()) << window.leftOut.NotMedia;
    EXPECT_TRUE(window.events.contains(QStringLiteral("info ") + clip)) << window.events;
}

TEST(GetMediaInfoThread, WithoutCallbackOrWindow_ReadsAllFilesAndEnds)
{
    TGetMediaInfoThread thread;
    thread.Files() = QStringList { ProbeFixtures::notMedia(), QString() };
    thread.start();
    EXPECT_TRUE(TestSupport::waitFor([&] { return thread.isFinished(); })) << "the reading thread runs on";
}

// The owner may stop or delete the thread while it reads: it stops before the next file, hands over
// nothing after its deletion, and never waits for the user-interface thread that deletes it.
TEST(GetMediaInfoThread, StoppedOrDeletedMidRun_EndsBeforeTheNextFile)
{
    const QString clip = ProbeFixtures::mp4Clip();
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir thumbnails;
    const QStringList files(200, clip);
    for (const bool deleteIt : { false, true }) {
        SCOPED_TRACE(deleteIt ? "deleted" : "stopped");
        LoaderWindow window;
        auto thread = std::make_unique<TGetMediaInfoThread>();
        thread->Files() = files;
        thread->SetThumbnailFolder(thumbnails.path());
        thread->SetLoaderWindow(&window);
        thread->SetOnMediaInfo([&window](std::unique_ptr<MediaFileInfo> info, TGetMediaInfoThread* from) {
            window.receive(std::move(info), from);
        });
        thread->start();
        ASSERT_TRUE(TestSupport::waitFor([&] { return !window.infos.empty(); })) << "events " << window.events;
        if (deleteIt) {
            TestSupport::Watchdog watchdog("deleting a reading thread");
            thread.reset();
        } else {
            thread->Stop();
            EXPECT_TRUE(thread->wait(30000));
        }
        const size_t handedOver = window.infos.size();
        // The end comes behind the hand-overs still on their way.
        EXPECT_TRUE(TestSupport::waitFor([&] { return window.events.contains(QStringLiteral("1501")); }))
            << "events " << window.events;
        const qsizetype announced = window.events.filter(QStringLiteral("1500 ")).size();
        EXPECT_LT(announced, files.size());
        if (deleteIt) {
            EXPECT_EQ(window.infos.size(), handedOver);
        } else {
            EXPECT_EQ(qsizetype(window.infos.size()), announced);
        }
    }
}

// Files are probed a few at a time, yet announced and handed over one by one in the list's order, each
// with its own thumbnail.
TEST(GetMediaInfoThread, ManyFiles_HandedOverInTheListsOrderWithTheirThumbnails)
{
    const QStringList kinds { ProbeFixtures::mp4Clip(), ProbeFixtures::notMedia(), ProbeFixtures::oneSecondClip(),
        ProbeFixtures::matroskaClip() };
    ASSERT_FALSE(kinds.contains(QString()));
    QStringList files;
    QStringList expected;
    for (int i = 0; i < 12; ++i) {
        const QString& file = kinds.at(i % kinds.size());
        files.append(file);
        expected << "1500 " + file << (file == ProbeFixtures::notMedia() ? QStringLiteral("null") : "info " + file);
    }
    expected << QStringLiteral("1501");
    QTemporaryDir thumbnails;
    LoaderWindow window;
    EXPECT_EQ(readAll(files, window, thumbnails.path()), expected);
    for (const auto& info : window.infos)
        EXPECT_TRUE(!info || HasThumbnail(*info));
    EXPECT_TRUE(QDir(thumbnails.path()).isEmpty());
}
