#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

// Failing assertions say texts and lists as they read: `ASSERT_TRUE(waitFor(...)) << path`.
std::ostream& operator<<(std::ostream& out, const QString& text);
std::ostream& operator<<(std::ostream& out, const QStringList& texts);
std::ostream& operator<<(std::ostream& out, const QList<int>& numbers);

// Helpers shared by the tests.
namespace TestSupport {

// The build's program folder (with the stand-in modules and data), ending with "/".
QString programFolder();

// A folder shared by all tests of one run for generated fixtures (media clips, disc images).
QString fixtureFolder();

// Returns the path of a fixture file in the fixture folder, making it first with `make(path)` when it
// does not exist yet. The file is keyed by its name and its recipe (every input that decides its bytes:
// the generator's arguments, texts it embeds), so a changed recipe never reuses a file made by an older
// one. Concurrent test processes make each fixture once: the maker writes to a private name that is
// renamed into place when it succeeds. An empty result means the maker failed.
QString sharedFixture(
    const QString& name, const QStringList& recipe, const std::function<bool(const QString& path)>& make);

// The deadline of a wait that only guards against a hang. Waits return as soon as their condition holds,
// so it is sized for a machine several times oversubscribed, not for the expected time; a test that
// means "within a time" waits for the state it means instead.
inline constexpr int HangTimeoutMs = 3 * 60 * 1000;

// A deadline of the tests, stretched on slow machines by the factor in VELT_TEST_TIME_SCALE (a number of
// at least 1; 1 when unset). waitFor and runProgram apply it to their timeouts.
int scaledTimeout(int timeoutMs);

// HangTimeoutMs, scaled: the deadline to hand to waits of Qt and the standard library.
int hangTimeout();

// Runs a program with arguments and waits (up to the scaled timeout); true when it exited with status 0.
// The output, when asked for, is kept even when the program fails, so that a test can say what it wrote.
bool runProgram(
    const QString& program, const QStringList& arguments, int timeoutMs = HangTimeoutMs, QByteArray* output = nullptr);

// Processes posted events until the predicate holds or the (scaled) timeout runs out; returns the
// predicate. A failing wait should say what it reached: `ASSERT_TRUE(waitFor(...)) << state`.
bool waitFor(const std::function<bool()>& predicate, int timeoutMs = HangTimeoutMs);
// The same wait without an event loop, for state that other threads change: the predicate is tried every
// 20 ms, as many times as the hang limit holds, counted rather than read from a clock.
bool pollFor(const std::function<bool()>& predicate);

// Points the program folder elsewhere for the life of the object.
class ProgramFolderOverride {
public:
    explicit ProgramFolderOverride(const QString& folder);
    ~ProgramFolderOverride();
    ProgramFolderOverride(const ProgramFolderOverride&) = delete;
    ProgramFolderOverride& operator=(const ProgramFolderOverride&) = delete;

private:
    QString m_saved;
};

// Records the message boxes shown while it lives (as "caption|text").
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    QStringList boxes() const { return m_boxes; }

private:
    QStringList m_boxes;
};

// Thread contract tests: ends the test program with a message when the object is still alive after the
// (scaled) timeout, so that a deadlock fails its test instead of holding up the suite.
class Watchdog {
public:
    explicit Watchdog(const char* what, int timeoutMs = HangTimeoutMs);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace TestSupport
