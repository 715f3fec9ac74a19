/*
 * Drives the player core on the real playback module with a ten-second clip, with no player
 * program and with a shell script that refuses to quit. A Preview builds the arguments and hooks
 * the core's two callbacks; the waits run the event loop while they watch its counters or the
 * player's child processes. The core is one shared instance, released when the Preview goes, so
 * each test begins with its own. Stop reports the end before it returns, but the module may be
 * unloaded only after further events.
 */
#include "player/PlayerCore.h"

#include "platform/WindowMessage.h"
#include "support/PlayerSupport.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QSize>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

// The core on the real playback module, without a picture (the offscreen platform has no X windows).
namespace {

class RealModuleOwner : public MessageReceiver {
public:
    int infoMessages = 0;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        if (message.message() == WM_USER + 3519)
            ++infoMessages;
    }
};

// Must stay where it was built: argv points into its own strings and both callbacks capture this,
// so a copy would still refer to the old object.
struct Preview {
    std::string program = "mplayer.exe";
    std::string source;
    std::string options[6] = { "-nosub", "-slave", "-vf", "screenshot", "-osdlevel", "0" };
    std::vector<char*> argv;
    int finished = 0;
    QList<int> positions;

    explicit Preview(const QString& file)
        : source(file.toStdString())
    {
        // With the six options this gives eight entries. Play gets the count separately, so no
        // null pointer closes the list.
        argv = { program.data(), source.data() };
        for (std::string& option : options)
            argv.push_back(option.data());
        TPlayerCore* core = TPlayerCore::GetInstance();
        core->OnFinished = [this] { ++finished; };
        core->OnProgress = [this](int position, int) { positions.append(position); };
    }
    // Runs before the members are destroyed, so an OnFinished call made while the core shuts down
    // still finds its counter.
    ~Preview() { TPlayerCore::FreeInstance(); }
    bool play(QObject* owner = nullptr)
    {
        return TPlayerCore::GetInstance()->Play(int(argv.size()), argv.data(), nullptr, owner);
    }
};

} // namespace

TEST(PlayerCoreRealModule, AClipPlaysReportsAndStopsWithoutAChildLeft)
{
    const QString clip = PlayerSupport::tenSecondClip();
    ASSERT_FALSE(clip.isEmpty());
    Preview preview(clip);
    RealModuleOwner owner;
    ASSERT_TRUE(preview.play(&owner));
    ASSERT_TRUE(TestSupport::waitFor([&] { return owner.infoMessages == 1; }))
        << owner.infoMessages << " length messages, finished " << preview.finished;
    EXPECT_EQ(TPlayerCore::GetInstance()->GetTitleLengthTime(), 10);
    int first = 0;
    int second = 0;
    ASSERT_NE(TPlayerCore::GetInstance()->GetVideoResolution(&first, &second), 0);
    // The height comes first: first is 240 and second is 320, hence the swapped arguments.
    EXPECT_EQ(QSize(second, first), QSize(320, 240));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !preview.positions.isEmpty() && preview.positions.last() >= 2; }))
        << "positions " << preview.positions << ", finished " << preview.finished;
    TPlayerCore::GetInstance()->Stop();
    // No wait here, since Stop calls OnFinished before it returns.
    EXPECT_EQ(preview.finished, 1);
    ASSERT_TRUE(TestSupport::waitFor([] { return !TPlayerCore::GetInstance()->Loaded(); }))
        << "the module stayed loaded; players " << PlayerSupport::playerChildren().size();
    EXPECT_TRUE(PlayerSupport::playerChildren().isEmpty());
}

TEST(PlayerCoreRealModule, NoPlayerProgramReturnsFalseAtOnce)
{
    const PlayerSupport::FakePlayer none({});
    Preview preview(QStringLiteral("/clip.avi"));
    // A wait runs the events: a queued one still waits when the refused start returns.
    QObject context;
    bool waited = false;
    QTimer::singleShot(0, &context, [&] { waited = true; });
    EXPECT_FALSE(preview.play());
    EXPECT_FALSE(waited);
    EXPECT_FALSE(TPlayerCore::GetInstance()->Loaded());
}

TEST(PlayerCoreRealModule, APlayerKilledMidPlayEndsThePreview)
{
    const QString clip = PlayerSupport::tenSecondClip();
    Preview preview(clip);
    ASSERT_TRUE(preview.play());
    // Without this wait the loop below might run before the child process exists and find nothing
    // to kill.
    ASSERT_TRUE(TestSupport::waitFor([] { return !PlayerSupport::playerChildren().isEmpty(); }))
        << "no player started; finished " << preview.finished;
    for (const qint64 child : PlayerSupport::playerChildren())
        ::kill(pid_t(child), SIGKILL);
    EXPECT_TRUE(TestSupport::waitFor([&] { return preview.finished == 1; }))
        << "finished " << preview.finished << ", positions " << preview.positions;
    EXPECT_FALSE(TPlayerCore::GetInstance()->Loaded());
}

TEST(PlayerCoreRealModule, APlayerIgnoringQuitAndTerminationIsKilledAndStopReturns)
{
    // The script ignores both signals and never reads its input, so a quit command does nothing
    // and SIGKILL has to end it.
    const PlayerSupport::FakePlayer stubborn("trap '' TERM INT\nwhile :; do sleep 0.2; done\n");
    Preview preview(QStringLiteral("/clip.avi"));
    ASSERT_TRUE(preview.play());
    // Quit, terminate, kill: the module ends it, so the core unloads it (a player outliving the core's
    // limit would keep the module loaded).
    TPlayerCore::GetInstance()->Stop();
    EXPECT_EQ(preview.finished, 1);
    ASSERT_TRUE(TestSupport::waitFor([] { return !TPlayerCore::GetInstance()->Loaded(); }))
        << "the module stayed loaded; players " << PlayerSupport::playerChildren().size();
    EXPECT_TRUE(PlayerSupport::playerChildren().isEmpty());
}
