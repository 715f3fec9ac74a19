#include "player/PlayerCore.h"

#include "foundation/GlobalOption.h"
#include "koplayer/KoPlayerApi.h"
#include "platform/WindowMessage.h"
#include "support/LogCapture.h"
#include "support/ScriptedPlayerModule.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using TestSupport::LogCapture;

// A window that records the messages it receives.
class Owner : public MessageReceiver {
public:
    QList<unsigned> messages;

protected:
    void onWindowMessage(const WindowMessage& message) override { messages.append(message.message()); }
};

// The core on the scripted module of the given folder.
class ScriptedPlayer : public ScriptedPlayerModule {
public:
    explicit ScriptedPlayer(const char* folder = VELT_SCRIPTED_PLAYER_DIR)
        : ScriptedPlayerModule(QString::fromUtf8(folder))
    {
    }
    ~ScriptedPlayer() { TPlayerCore::FreeInstance(); }

    bool play(QObject* owner = nullptr) { return core()->Play(int(m_argv.size()), m_argv.data(), nullptr, owner); }
    // A preview whose start is seen on a later poll and whose quit is not seen until setFinished(1).
    bool playHoldingQuit()
    {
        set(KOPLAYER_STARTED, 1, 0, -1, 0);
        if (!play())
            return false;
        setFinished(0);
        return TestSupport::waitFor([&] { return core()->Playing(); });
    }
    TPlayerCore* core() { return TPlayerCore::GetInstance(); }

private:
    char m_program[12] = "mplayer.exe";
    char m_source[10] = "/clip.avi";
    std::vector<char*> m_argv { m_program, m_source };
};

} // namespace

TEST(PlayerCore, NothingIsSentBeforeAPlayAndAStopWhileIdleCallsNoHandler)
{
    ScriptedPlayer player;
    int finishedCalls = 0;
    player.core()->OnFinished = [&] { ++finishedCalls; };
    player.core()->Pause();
    player.core()->Continue();
    player.core()->Seek(50);
    player.core()->Snapshot();
    player.core()->Stop();
    EXPECT_EQ(player.calls(), QString());
    EXPECT_EQ(finishedCalls, 0);
    EXPECT_EQ(player.core()->GetTitleLengthTime(), 0);
    int first = 0;
    int second = 0;
    EXPECT_EQ(player.core()->GetVideoResolution(&first, &second), 0);
}

TEST(PlayerCore, APreviewForwardsItsCommandsPollsOnceASecondAndStops)
{
    QTemporaryDir shots;
    TGlobalOption::Instance()->SnapshotFolder = shots.path();
    const QString folderBefore = QDir::currentPath();
    ScriptedPlayer player;
    LogCapture log;
    player.set(KOPLAYER_STARTED, 0, 7, 42, 12);
    QList<QPair<int, int>> progress;
    int finishedCalls = 0;
    player.core()->OnProgress = [&](int position, int cache) { progress.append({ position, cache }); };
    player.core()->OnFinished = [&] { ++finishedCalls; };

    ASSERT_TRUE(player.play());
    EXPECT_TRUE(player.core()->Playing());
    EXPECT_TRUE(player.core()->TimerActive());
    EXPECT_EQ(player.calls(), QStringLiteral("ZZ_XMyXdll_Player:2:mplayer.exe;"));
    EXPECT_FALSE(player.play()); // a second start while one plays
    player.core()->Pause();
    player.core()->Continue();
    player.core()->Seek(50);
    player.core()->Snapshot();
    EXPECT_EQ(player.calls(),
        QStringLiteral("Cmd:pause 1;Cmd:pause;Cmd:seek 50 1\n;Snapshot_Folder:%1;run_command:screenshot 0;")
            .arg(shots.path()));
    EXPECT_EQ(QDir::currentPath(), folderBefore);
    EXPECT_EQ(player.core()->GetTitleLengthTime(), 12);
    int first = 0;
    int second = 0;
    ASSERT_NE(player.core()->GetVideoResolution(&first, &second), 0);
    EXPECT_EQ(first, 576);
    EXPECT_EQ(second, 720);

    ASSERT_TRUE(TestSupport::waitFor([&] { return !progress.isEmpty(); }))
        << "no progress; module calls " << player.calls();
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress.front(), qMakePair(7, 42));
    EXPECT_EQ(player.calls(), QStringLiteral("Cache_Status;Progress_Time;")); // the cache first

    player.core()->Stop();
    EXPECT_EQ(player.calls(), QStringLiteral("run_command:quit;"));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_FALSE(player.core()->Loaded());
    EXPECT_FALSE(player.core()->TimerActive());
    const QString text = log.text();
    for (const char* line : { "ZZ_XMyXdll_Player 0", "Play Thread Start", "Pause", "continue", "Stop", "Clear" })
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
}

TEST(PlayerCore, TheNaturalEndCallsOnFinishedOnceWithoutQuitAndTheNextPlayLoadsAgain)
{
    ScriptedPlayer player;
    int finishedCalls = 0;
    player.core()->OnFinished = [&] { ++finishedCalls; };
    ASSERT_TRUE(player.play());
    player.setFinished(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return finishedCalls > 0; }))
        << "not finished; module calls " << player.calls();
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_FALSE(player.core()->Playing());
    EXPECT_FALSE(player.core()->Loaded());
    // Without the poll no later tick can report the end again.
    EXPECT_FALSE(player.core()->TimerActive());
    EXPECT_FALSE(player.calls().contains(QStringLiteral("quit")));
    EXPECT_TRUE(player.play());
}

TEST(PlayerCore, TheOwnerGetsTheModulesMessageOfItsCurrentPreview)
{
    ScriptedPlayer player;
    Owner owner;
    ASSERT_TRUE(player.play(&owner));
    player.postInfo();
    EXPECT_TRUE(TestSupport::waitFor([&] { return !owner.messages.isEmpty(); }))
        << "no message; module calls " << player.calls();
    EXPECT_EQ(owner.messages, QList<unsigned> { KOPLAYER_INFO_MESSAGE });
    player.core()->Stop();
    // A message of an ended preview reaches no one.
    Owner other;
    ASSERT_TRUE(player.play(&other));
    player.core()->Stop();
    player.postInfo();
    // The module's message reaches an owner in two posted steps: the core's, then the owner's.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(other.messages.isEmpty());
}

TEST(PlayerCore, LoadFailuresReturnFalse)
{
    QTemporaryDir empty;
    {
        const TestSupport::ProgramFolderOverride nowhere(empty.path() + u'/');
        const TestSupport::MessageBoxRecorder boxes;
        LogCapture log;
        EXPECT_FALSE(TPlayerCore::GetInstance()->Play(0, nullptr, nullptr, nullptr));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(boxes.boxes().front().startsWith(QStringLiteral("Error(126)|")));
        EXPECT_TRUE(log.text().contains(QStringLiteral("Load koplayer.dll Failed!!")));
    }
    {
        // A missing entry: logged, no box, the module freed at once.
        ScriptedPlayer player(VELT_SCRIPTED_PLAYER_MISSING_DIR);
        const TestSupport::MessageBoxRecorder boxes;
        LogCapture log;
        EXPECT_FALSE(player.play());
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_TRUE(log.text().contains(QStringLiteral("Load koplayer.dll Failed!!")));
        EXPECT_FALSE(player.core()->Loaded());
    }
    {
        // The module refuses the start (no player program, a title copy running): no wait.
        ScriptedPlayer player;
        player.set(KOPLAYER_BUSY, 0, 0, -1, 0);
        // A wait runs the events: a queued one still waits when the refused start returns.
        QObject context;
        bool waited = false;
        QTimer::singleShot(0, &context, [&] { waited = true; });
        EXPECT_FALSE(player.play());
        EXPECT_FALSE(waited);
        EXPECT_FALSE(player.core()->Loaded());
    }
}

TEST(PlayerCore, AStartNeverSeenIsQuitAfterTheLimitAndEndsInOnFinished)
{
    ScriptedPlayer player;
    player.set(KOPLAYER_STARTED, 1, 0, -1, 0); // the module never reports the start
    TPlayerCore* core = player.core();
    int finishedCalls = 0;
    core->OnFinished = [&] { ++finishedCalls; };
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(core->Starting());
    EXPECT_FALSE(core->Playing());
    EXPECT_FALSE(player.play()); // one start at a time
    ASSERT_TRUE(TestSupport::waitFor([&] { return finishedCalls > 0; }))
        << "not finished; module calls " << player.calls();
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(player.calls().contains(QStringLiteral("run_command:quit")));
    EXPECT_FALSE(core->Starting());
    EXPECT_FALSE(core->Loaded());
}

// Stop and Play return without running events; the ending preview and the start queued behind it are
// advanced by the event loop, which keeps delivering other events meanwhile.
TEST(PlayerCore, AStartAfterAStopIsQueuedBehindTheEndingPreviewWithoutANestedEventLoop)
{
    ScriptedPlayer player;
    TPlayerCore* core = player.core();
    int finishedCalls = 0;
    core->OnFinished = [&] { ++finishedCalls; };
    ASSERT_TRUE(player.playHoldingQuit());
    player.calls();

    QObject context;
    bool delivered = false;
    QTimer::singleShot(0, &context, [&] { delivered = true; });
    core->Stop();
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(player.play());
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(core->Starting());
    EXPECT_EQ(player.calls(), QStringLiteral("run_command:quit;"));

    ASSERT_TRUE(TestSupport::waitFor([&] { return delivered; })) << "not delivered";
    EXPECT_TRUE(core->Loaded()); // the earlier preview is still ending
    player.setFinished(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return player.calls().contains(QStringLiteral("ZZ_XMyXdll_Player")); }))
        << "module calls " << player.calls();
    player.setFinished(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return core->Playing(); }))
        << "not playing; module calls " << player.calls();
    EXPECT_EQ(finishedCalls, 1);
    core->Stop();
    EXPECT_EQ(finishedCalls, 2);
    player.setFinished(1);
    EXPECT_TRUE(TestSupport::waitFor([&] { return !core->Loaded(); }))
        << "still loaded; module calls " << player.calls();
}

// A busy machine can take longer than the core's ten seconds of polls to end a player. A start queued behind
// it waits for the end, since the module takes no start before, and begins then; nothing is abandoned.
TEST(PlayerCore, AQueuedStartWaitsForAnEndThatComesLate)
{
    // More polls than the core makes within its 10 s limit of waiting for an end, at one each 100 ms.
    constexpr int PollsPastTheLimit = 120;
    LogCapture log;
    ScriptedPlayer player;
    TPlayerCore* core = player.core();
    int finishedCalls = 0;
    core->OnFinished = [&] { ++finishedCalls; };
    ASSERT_TRUE(player.playHoldingQuit());
    core->Stop();
    ASSERT_TRUE(player.play());
    player.calls();

    const int before = player.finishedPolls();
    ASSERT_TRUE(TestSupport::waitFor([&] { return player.finishedPolls() - before > PollsPastTheLimit; }))
        << "the core stopped asking the module; module calls " << player.calls();
    EXPECT_TRUE(core->Starting());
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_FALSE(player.calls().contains(QStringLiteral("ZZ_XMyXdll_Player"))) << "started before the end";
    EXPECT_FALSE(log.text().contains(QStringLiteral("stays loaded"))) << log.text().toStdString();

    player.setFinished(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return player.calls().contains(QStringLiteral("ZZ_XMyXdll_Player")); }))
        << "the queued start did not begin";
    player.setFinished(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return core->Playing(); }));
    EXPECT_EQ(finishedCalls, 1);
}

TEST(PlayerCore, AStopBeforeAQueuedStartBeginsDropsItAndAnswersItOnce)
{
    ScriptedPlayer player;
    TPlayerCore* core = player.core();
    int finishedCalls = 0;
    core->OnFinished = [&] { ++finishedCalls; };
    ASSERT_TRUE(player.playHoldingQuit());
    core->Stop();
    ASSERT_TRUE(player.play());
    core->Stop();
    core->Stop();
    EXPECT_EQ(finishedCalls, 2);
    EXPECT_FALSE(core->Starting());
    player.setFinished(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !core->Loaded(); }))
        << "still loaded; module calls " << player.calls();
    EXPECT_EQ(player.calls().count(QStringLiteral("ZZ_XMyXdll_Player")), 1);
}

TEST(PlayerCore, FreeInstanceDuringAPreviewQuitsWaitsAndCallsOnFinished)
{
    ScriptedPlayer player;
    int finishedCalls = 0;
    player.core()->OnFinished = [&] { ++finishedCalls; };
    ASSERT_TRUE(player.play());
    TPlayerCore::FreeInstance();
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(player.calls().contains(QStringLiteral("run_command:quit")));
}
