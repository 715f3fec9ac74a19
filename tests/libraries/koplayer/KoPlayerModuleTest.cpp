/*
 * Loads the built player module, drives it through its exported entries and checks what it reports
 * back. Calls go through a small wrapper that turns string lists into the count and pointer array
 * the entries take. Results come back as status codes, polled figures, posted messages and files.
 * A start returns before the work is done, so a test waits on a condition before it reads a
 * result. Some tests run a real clip, disc image or loopback server, while others swap in a fake
 * player to record input or to have none at all.
 */
#include "koplayer/KoPlayerApi.h"
#include "platform/DllInterface.h"
#include "support/LoopbackHttpServer.h"
#include "support/PlayerSupport.h"
#include "support/TestDisc.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Args = std::vector<std::string>;

// Atomic because the module may post from a thread of its own while a test polls the value. Both
// are shared by the whole program, so a test that counts has to set the counter to zero before its
// start.
std::atomic<int> infoMessages { 0 };
std::atomic<void*> lastOwner { nullptr };

// Handed to the module as its message poster. It only stores what arrived and makes no checks
// itself; the test compares the owner and the count later.
void countMessage(void* owner, uint32_t message)
{
    if (message == KOPLAYER_INFO_MESSAGE)
        ++infoMessages;
    lastOwner = owner;
}

// Waits without an event loop; the module's figures change on its own threads.
bool waitUntil(const std::function<bool()>& condition)
{
    return TestSupport::pollFor(condition);
}

// The loaded module's entries.
struct Module {
    // A failed load is not reported here. A test that wants a clear failure asserts
    // handle.Loaded() before it calls an entry.
    Module() { handle.Load(TestSupport::programFolder() + QStringLiteral("koplayer.so")); }
    TDllInterface handle;
    // Nothing checks F against the entry that the name finds, so each caller must pair the name
    // with its matching function type.
    template <typename F> F get(const char* name) { return ModuleLoader::symbolAs<F>(handle.Handle(), name); }

    // The list is taken by value because the entry wants writable char pointers. These point into
    // the strings of this copy and are therefore valid only until the call returns. The count
    // travels separately, and the array gets no closing null pointer.
    int32_t play(Args arguments, uint64_t window = 0, void* owner = nullptr)
    {
        std::vector<char*> pointers;
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        return get<ZZXMyXdllPlayerFunction>("ZZ_XMyXdll_Player")(
            int32_t(pointers.size()), pointers.data(), window, owner);
    }
    int32_t copy(Args arguments)
    {
        std::vector<char*> pointers;
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        return get<XPDoDVDTitleCopyFunction>("XP_Do_DVDTitle_Copy")(int32_t(pointers.size()), pointers.data());
    }
    int32_t number(const char* entry) { return get<KoPlayerIntFunction>(entry)(); }
    void cmd(const char* text) { get<KoPlayerTextFunction>("zz_XMyXdll_Cmd")(text); }
    void run(const char* text) { get<KoPlayerTextFunction>("zz_XMyXdll_run_command")(text); }
    bool finished() { return number("XP_Get_Finished") == 1; }
    int32_t position() { return number("XP_Get_Player_Video_Progress_Time"); }
    // Ends what runs and waits for the module to report it.
    void end()
    {
        // Both stops are sent, so the same call ends a preview or a copy. Waiting afterwards keeps
        // the next start from being answered with KOPLAYER_BUSY.
        run("quit");
        get<KoPlayerVoidFunction>("XP_Do_Stop_copy")();
        EXPECT_TRUE(waitUntil([&] { return finished(); })) << "the module did not end";
    }
};

// The vector is in the callers' form, with a program name in the first place. The "screenshot"
// filter has to be there for the snapshot test, and "-slave" makes the player read commands from
// its input.
Args filePreview(const QString& path)
{
    return { "mplayer.exe", path.toStdString(), "-nosub", "-slave", "-vf", "screenshot", "-osdlevel", "0" };
}

Args titleCopy(const QString& disc, int title, const QString& output)
{
    return { "Mplayer", "dvdnav://" + std::to_string(title), "-dvd-device", disc.toStdString(), "-lavdopts",
        "threads=8", "-dumpstream", "-dumpfile", output.toStdString(), "-cache", "8192" };
}

} // namespace

TEST(KoPlayerModule, PreviewReportsLengthSizeOnceAndPausesIdempotentlyUntilItsNaturalEnd)
{
    const QString clip = PlayerSupport::tenSecondClip();
    ASSERT_FALSE(clip.isEmpty());
    Module player;
    ASSERT_TRUE(player.handle.Loaded());
    player.get<XPSetMessagePosterFunction>("XP_Set_Message_Poster")(countMessage);
    infoMessages = 0;
    int owner = 0;
    ASSERT_EQ(player.play(filePreview(clip), 0, &owner), KOPLAYER_STARTED);
    EXPECT_FALSE(player.finished());
    // This start passes a null owner. The later check of lastOwner shows that a refused start does
    // not replace the owner of the running preview.
    EXPECT_EQ(player.play(filePreview(clip)), KOPLAYER_BUSY);
    ASSERT_TRUE(waitUntil([] { return infoMessages > 0; })) << "no length message; finished " << player.finished();
    EXPECT_EQ(lastOwner.load(), &owner);
    EXPECT_EQ(player.number("XP_Get_TitleLength_Time"), 10);
    int32_t first = 0;
    int32_t second = 0;
    ASSERT_NE(player.get<XPGetPlayerVideoResolutionFunction>("XP_Get_Player_Video_Resolution")(&first, &second), 0);
    EXPECT_EQ(first, 240); // height first
    EXPECT_EQ(second, 320);
    EXPECT_EQ(player.number("zz_XMyXdll_Cache_Status"), -1); // a file has no cache

    ASSERT_TRUE(waitUntil([&] { return player.position() >= 1; })) << "position " << player.position();
    // Two pauses pause once and two resumes resume once (what each sends: the recorded player's test):
    // the picture plays on from where it was.
    const int32_t before = player.position();
    player.cmd("pause 1");
    player.cmd("pause 1");
    player.cmd("pause");
    player.cmd("pause");
    // The clip has to move past the second noted before the four commands. Had an odd number of
    // toggles reached the player, the picture would stand still and this wait would run out.
    EXPECT_TRUE(waitUntil([&] { return player.position() > before; }))
        << "position " << player.position() << " after " << before;
    // The entry gives back the last command that was accepted. It must still say "pause" after the
    // two refused ones below, so a refusal leaves no trace in it.
    EXPECT_EQ(std::string(player.get<KoPlayerGetTextFunction>("zz_XMyXdll_Get_Cmd")()), "pause");
    player.cmd("loadfile /etc/passwd"); // refused: only the preview's own commands reach the player
    // The trailing 1 makes the number a percentage, and 150 lies beyond the end of the clip.
    player.cmd("seek 150 1\n");
    EXPECT_EQ(std::string(player.get<KoPlayerGetTextFunction>("zz_XMyXdll_Get_Cmd")()), "pause");

    player.cmd("pause 1");
    // 50 percent of the ten-second clip is second 5. The upper bound of 7 below leaves room for
    // the clip playing on before the position is read. If the seek left the picture paused, the
    // clip would never reach its end and the wait for finished() would fail.
    player.cmd("seek 50 1\n"); // a seek resumes
    ASSERT_TRUE(waitUntil([&] { return player.position() >= 5; }))
        << "position " << player.position() << ", finished " << player.finished();
    EXPECT_LE(player.position(), 7);
    // Without "-idle" mplayer ends with the clip.
    EXPECT_TRUE(waitUntil([&] { return player.finished(); })) << "position " << player.position();
    // One message for the whole run: neither pausing nor seeking posts the length again.
    EXPECT_EQ(infoMessages.load(), 1);
}

// mplayer's "pause" toggles: the module sends it only when the picture's state changes, so that the
// player's state always matches the last command; a seek resumes.
TEST(KoPlayerModule, PauseCommandsReachThePlayerOnlyWhenTheyChangeItsState)
{
    const QString clip = PlayerSupport::tenSecondClip();
    ASSERT_FALSE(clip.isEmpty());
    // A player that records the pause, seek and quit commands it gets.
    const PlayerSupport::FakePlayer recorded(R"(while read -r line; do
case "$line" in pause*|seek*|quit*) echo "$line" >> "$(dirname "$0")/input" ;; esac
case "$line" in quit*) exit 0 ;; esac
done
)");
    Module player;
    ASSERT_EQ(player.play(filePreview(clip)), KOPLAYER_STARTED);
    // Traced: "pause 1" sends a toggle and its repeat nothing, "pause" sends a toggle and its
    // repeat nothing, and the third "pause 1" sends a toggle. "seek 30 1" resumes, so the "pause"
    // after it finds the picture playing and sends nothing. That makes three toggles and two
    // seeks.
    for (const char* command : { "pause 1", "pause 1", "pause", "pause", "pause 1", "seek 30 1", "pause", "seek 40 1" })
        player.cmd(command);
    // The last seek is the last line the player gets: once it is there, everything before it is.
    QFile input(recorded.folder() + QStringLiteral("/input"));
    QByteArray received;
    // The file appears only with the first recorded line, so a failed open just means another
    // round. Each round reads from the start, because the script may still be appending.
    ASSERT_TRUE(waitUntil([&] {
        if (input.open(QIODevice::ReadOnly)) {
            received = input.readAll();
            input.close();
        }
        return received.contains("seek 40");
    })) << "the player got: "
        << received.toStdString();
    EXPECT_EQ(received, QByteArray("pause\npause\npause\nseek 30 1\nseek 40 1\n"));
    // Quit is asked of the player itself, which then ends at once.
    player.run("quit");
    ASSERT_TRUE(waitUntil([&] { return player.finished(); })) << "the player did not end at quit";
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_TRUE(input.readAll().endsWith("seek 40 1\nquit\n"));
}

TEST(KoPlayerModule, SnapshotTakesTheNextFreeNameAndQuitEndsAtOnce)
{
    const QString clip = PlayerSupport::tenSecondClip();
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir shots;
    // Occupies the first name, so the snapshot has to go to shot0002.png and must leave these four
    // bytes alone.
    QFile existing(shots.filePath(QStringLiteral("shot0001.png")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly) && existing.write("kept") == 4);
    existing.close();
    Module player;
    player.get<KoPlayerTextFunction>("XP_Set_Snapshot_Folder")(shots.path().toUtf8().constData());
    ASSERT_EQ(player.play(filePreview(clip)), KOPLAYER_STARTED);
    ASSERT_TRUE(waitUntil([&] { return player.position() >= 1; })) << "position " << player.position();
    player.run("screenshot 0");
    const QString taken = shots.filePath(QStringLiteral("shot0002.png"));
    // The image is read as soon as its name exists, so the module has to put the complete picture
    // there under its final name.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(taken); }))
        << "in the folder: " << QDir(shots.path()).entryList(QDir::Files);
    EXPECT_EQ(QImage(taken).size(), QSize(320, 240));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "kept");

    player.run("quit");
    ASSERT_TRUE(waitUntil([&] { return player.finished(); })) << "the player did not end at quit";
}

TEST(KoPlayerModule, StreamCacheFiguresArriveDirectlyAndThroughAProxy)
{
    const QString clip = PlayerSupport::tenSecondClip();
    QFile file(clip);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LoopbackHttpServer server;
    const QByteArray bytes = file.readAll();
    server.serve("/clip.avi", bytes);
    // A proxy is asked for the full address, so the same bytes are also served under that name.
    // The ".invalid" domain never resolves, so this request can only arrive through the proxy.
    server.serve("http://media.invalid/clip.avi", bytes);
    const QByteArray host = server.address().mid(7); // "127.0.0.1:<port>"
    const std::string sources[] = { (server.address() + "/clip.avi").toStdString(),
        "http_proxy://" + host.toStdString() + "/http://media.invalid/clip.avi" };
    for (const std::string& source : sources) {
        Module player;
        ASSERT_EQ(player.play({ "mplayer.exe", "-cache", "512", "-vf", "screenshot", source, "-osdlevel", "0" }),
            KOPLAYER_STARTED);
        // The figure is -1 until the player has reported a cache fill, and from then on a
        // percentage from 0 to 100.
        EXPECT_TRUE(waitUntil([&] { return player.number("zz_XMyXdll_Cache_Status") >= 0; }))
            << source << ": cache " << player.number("zz_XMyXdll_Cache_Status") << ", finished " << player.finished();
        EXPECT_LE(player.number("zz_XMyXdll_Cache_Status"), 100);
        player.end();
    }
    EXPECT_TRUE(server.requests().contains(QStringLiteral("http://media.invalid/clip.avi")));
}

TEST(KoPlayerModule, StartsAreRefusedWithoutAPlayerOrWithBadVectors)
{
    Module player;
    {
        // The fake player is given no script and lives only in this block, so both kinds of start
        // are refused for want of a player.
        const PlayerSupport::FakePlayer none({});
        EXPECT_EQ(player.play({ "mplayer.exe", "/x.avi" }), KOPLAYER_NO_PLAYER);
        EXPECT_EQ(player.copy({ "Mplayer", "dvd://1" }), KOPLAYER_NO_PLAYER);
    }
    EXPECT_EQ(player.play({}), KOPLAYER_BAD_ARGUMENTS);
    // Refused starts leave the module idle: finished() must not wait for a run that never began.
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.number("XP_Set_Par"), KOPLAYER_UNSUPPORTED);
}

TEST(KoPlayerModule, WholeTitleCopyDumpsTheTitleAndAMissingTitleFails)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    QTemporaryDir out;
    Module copier;
    const QString output = out.filePath(QStringLiteral("title2.vob"));
    ASSERT_EQ(copier.copy(titleCopy(disc.labelledImage, 2, output)), KOPLAYER_STARTED);
    EXPECT_EQ(copier.play(filePreview(output)), KOPLAYER_BUSY); // no preview during a copy
    ASSERT_TRUE(waitUntil([&] { return copier.finished(); }))
        << "copied " << copier.number("XP_Get_Current_Copy_Time_Progress") << " s";
    EXPECT_EQ(copier.number("XP_Get_Copy_Result"), KOPLAYER_COPY_OK);
    EXPECT_EQ(copier.number("XP_Get_TitleLength_Time"), 4);
    EXPECT_EQ(copier.number("XP_Get_Current_Copy_Time_Progress"), 4);

    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("format=duration:stream=codec_name"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
            output });
    ASSERT_TRUE(ffprobe.waitForFinished(TestSupport::hangTimeout()));
    const QString probed = QString::fromUtf8(ffprobe.readAllStandardOutput());
    EXPECT_TRUE(probed.contains(QStringLiteral("mpeg2video"))) << probed.toStdString();
    EXPECT_TRUE(probed.contains(QStringLiteral("ac3"))) << probed.toStdString();
    // The probe prints the codec names first and the duration on the last line that is not empty.
    const double duration = probed.split(u'\n', Qt::SkipEmptyParts).last().toDouble();
    EXPECT_NEAR(duration, 4.0, 1.0);

    const QString missing = out.filePath(QStringLiteral("title9.vob"));
    // A title that is not on the disc is still accepted at the start. The failure shows only in
    // the result after the run has ended, and no output file may be left behind. The same module
    // takes this second copy because the first one has finished.
    ASSERT_EQ(copier.copy(titleCopy(disc.labelledImage, 9, missing)), KOPLAYER_STARTED);
    ASSERT_TRUE(waitUntil([&] { return copier.finished(); }))
        << "copied " << copier.number("XP_Get_Current_Copy_Time_Progress") << " s";
    EXPECT_EQ(copier.number("XP_Get_Copy_Result"), KOPLAYER_COPY_FAILED);
    EXPECT_FALSE(QFile::exists(missing));
}
