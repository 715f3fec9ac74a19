/*
 * Runs Logind's sleep inhibitor and power-off requests against a scripted logind and checks when a
 * request goes out, how long an inhibitor is held and what is told on failure. Apart from the test
 * without a bus, a test starts the scripted service, connects to its bus as a separate caller,
 * makes the request and waits until the call has arrived. Only then does it have the service grant
 * the call, refuse it or go away. Calls are counted from 0 for each method, so Inhibit 1 is the
 * second inhibitor asked for.
 */
#include "foundation/Logind.h"

#include "TestEnvironment.h"
#include "support/ScriptedLogind.h"
#include "support/TestSupport.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

#include <optional>

using TestSupport::waitFor;

namespace {

const QString Inhibit = QStringLiteral("Inhibit");
const QString PowerOff = QStringLiteral("PowerOff");

// The test's own connection to the scripted logind's bus, standing for the system bus.
class CallerBus {
public:
    // The object's own address makes the connection name unique among callers alive at the same
    // time.
    explicit CallerBus(const QString& address)
        : m_name(QStringLiteral("logind-caller-%1").arg(quintptr(this)))
        , m_bus(QDBusConnection::connectToBus(address, m_name))
    {
    }
    // Qt keeps connections by name. A later caller may be built at the same address and so get the
    // same name; without this it would be handed the old connection to a bus that may be gone.
    ~CallerBus() { QDBusConnection::disconnectFromBus(m_name); }
    CallerBus(const CallerBus&) = delete;
    CallerBus& operator=(const CallerBus&) = delete;

    const QDBusConnection& bus() const { return m_bus; }

private:
    // Must stay declared before m_bus, whose initialiser reads it.
    QString m_name;
    QDBusConnection m_bus;
};

// The failures told so far; shared, since an answer may come after the test's own variables are gone.
struct Failures {
    std::shared_ptr<QStringList> told = std::make_shared<QStringList>();
    Logind::Failure report() const
    {
        // Captures a copy of the shared pointer, not this object, so a late answer still has a
        // list to append to.
        return [told = told](const QString& reason) { told->append(reason); };
    }
};

} // namespace

// logind answers only in this thread's events: a call that waited for the answer would come back empty.
TEST(Logind, TheSleepInhibitorIsAskedForWithoutWaitingAndHeldFromItsAnswerUntilReleased)
{
    TestEnvironment environment;
    ScriptedLogind logind;
    ASSERT_TRUE(logind.isReady());
    const CallerBus caller(logind.busAddress());
    const Failures failures;
    std::unique_ptr<SystemSuspend::Refusal> refusal = Logind::inhibitSleep(caller.bus(), failures.report());
    ASSERT_TRUE(refusal) << *failures.told;
    EXPECT_TRUE(failures.told->isEmpty()) << *failures.told;
    ASSERT_TRUE(waitFor([&] { return logind.calls(Inhibit) == 1; }));
    const QList<QVariant> asked = logind.arguments(Inhibit, 0);
    // logind's Inhibit takes what, who, why and mode. The two in the middle are texts for people,
    // so only the first and the last are compared.
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].toString(), QStringLiteral("sleep"));
    EXPECT_EQ(asked[3].toString(), QStringLiteral("block"));

    ASSERT_TRUE(logind.grant(Inhibit, 0));
    ASSERT_TRUE(logind.reachCaller(Inhibit, 0));
    EXPECT_TRUE(logind.inhibitorHeld(0));
    // Dropping the refusal is the only release there is. The service may notice it a little later,
    // hence the wait on the next line.
    refusal.reset();
    EXPECT_TRUE(waitFor([&] { return !logind.inhibitorHeld(0); })) << "the inhibitor was kept";
    EXPECT_TRUE(failures.told->isEmpty()) << *failures.told;
    // That message belongs to answers nobody waits for any more; an ordinary grant and release
    // must not log it.
    EXPECT_FALSE(environment.debugLog().contains("inhibitor came after"));
}

// A run that ended before logind answered, and the next run asking again meanwhile: the late inhibitor is
// let go as it comes, while the next run's is kept.
TEST(Logind, AnInhibitorThatComesAfterItsRefusalEndedIsClosedAtOnceAndLogged)
{
    TestEnvironment environment;
    ScriptedLogind logind;
    ASSERT_TRUE(logind.isReady());
    const CallerBus caller(logind.busAddress());
    const Failures failures;
    // The returned refusal is a temporary that dies with this statement, so it has ended before
    // the call is answered.
    ASSERT_TRUE(Logind::inhibitSleep(caller.bus(), failures.report()));
    ASSERT_TRUE(waitFor([&] { return logind.calls(Inhibit) == 1; }));
    const std::unique_ptr<SystemSuspend::Refusal> next = Logind::inhibitSleep(caller.bus(), failures.report());
    ASSERT_TRUE(next);
    ASSERT_TRUE(waitFor([&] { return logind.calls(Inhibit) == 2; }));
    // The answers are given out of order, the second call's first, so that the late one arrives
    // while another inhibitor is already held.
    ASSERT_TRUE(logind.grant(Inhibit, 1));
    ASSERT_TRUE(logind.reachCaller(Inhibit, 1));
    EXPECT_TRUE(logind.inhibitorHeld(1));

    ASSERT_TRUE(logind.grant(Inhibit, 0));
    EXPECT_TRUE(waitFor([&] { return !logind.inhibitorHeld(0); })) << "the late inhibitor was kept";
    EXPECT_TRUE(
        environment.debugLog().contains("The sleep inhibitor came after it was no longer wanted and is let go at once"))
        << environment.debugLog().toStdString();
    ASSERT_TRUE(logind.reachCaller(Inhibit, 0));
    // Looked at again after the late answer was dealt with: closing inhibitor 0 must not take
    // inhibitor 1 along.
    EXPECT_TRUE(logind.inhibitorHeld(1));
    EXPECT_TRUE(failures.told->isEmpty()) << *failures.told;
}

TEST(Logind, ARefusalOrAMissingAnswerIsToldAlsoAfterTheRefusalEnded)
{
    struct Case {
        const char* name;
        bool released; // the refusal ended before the answer
        bool answered; // logind refuses; otherwise it leaves the bus without answering
        const char* told;
    };
    // The last field is only the start of the text told. For a missing answer just the error's
    // name is fixed, since the wording after it is not this test's concern.
    const Case cases[] = {
        { "refused", false, true, "org.freedesktop.DBus.Error.AccessDenied: not now" },
        { "refused after the refusal ended", true, true, "org.freedesktop.DBus.Error.AccessDenied: not now" },
        { "never answered", false, false, "org.freedesktop.DBus.Error.NoReply" },
        { "never answered after the refusal ended", true, false, "org.freedesktop.DBus.Error.NoReply" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held in an optional so that a case can destroy the service while the call is still open.
        std::optional<ScriptedLogind> logind(std::in_place);
        ASSERT_TRUE(logind->isReady());
        const CallerBus caller(logind->busAddress());
        const Failures failures;
        std::unique_ptr<SystemSuspend::Refusal> refusal = Logind::inhibitSleep(caller.bus(), failures.report());
        ASSERT_TRUE(refusal);
        ASSERT_TRUE(waitFor([&] { return logind->calls(Inhibit) == 1; }));
        if (c.released)
            refusal.reset();
        // Resetting the optional ends the service with the call pending, which has to come out as
        // a NoReply error and not as silence.
        if (c.answered)
            ASSERT_TRUE(logind->refuse(
                Inhibit, 0, QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), QStringLiteral("not now")));
        else
            logind.reset();
        ASSERT_TRUE(waitFor([&] { return !failures.told->isEmpty(); })) << "nothing was told";
        EXPECT_TRUE(failures.told->front().startsWith(QString::fromUtf8(c.told))) << *failures.told;
        // One failure is told once, whether or not the refusal was still alive.
        EXPECT_EQ(failures.told->size(), 1);
    }
}

TEST(Logind, WithoutABusTheSleepInhibitorIsRefusedAtOnce)
{
    const CallerBus caller(QStringLiteral("unix:path=/nonexistent/velt-no-bus"));
    const Failures failures;
    // No waitFor here: with no connection there is no answer to come, so both the empty result and
    // the reason must be there on return.
    EXPECT_FALSE(Logind::inhibitSleep(caller.bus(), failures.report()));
    // Asserted, because front() on an empty list is not allowed.
    ASSERT_EQ(failures.told->size(), 1);
    EXPECT_TRUE(failures.told->front().startsWith(QStringLiteral("org.freedesktop.DBus.Error."))) << *failures.told;
}

// The power-off is asked for without waiting, as the end of a run shows the main window again.
TEST(Logind, PowerOffIsAskedForWithoutWaitingAndARefusalIsTold)
{
    for (const bool accepted : { true, false }) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        ScriptedLogind logind;
        ASSERT_TRUE(logind.isReady());
        const CallerBus caller(logind.busAddress());
        const Failures failures;
        Logind::powerOff(caller.bus(), failures.report());
        // The service has not answered yet, so anything told at this point would be a failure made
        // up by the caller's side.
        EXPECT_TRUE(failures.told->isEmpty()) << *failures.told;
        ASSERT_TRUE(waitFor([&] { return logind.calls(PowerOff) == 1; }));
        const QList<QVariant> asked = logind.arguments(PowerOff, 0);
        // PowerOff has a single argument, the flag that lets the system ask the user interactively
        // for permission.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_FALSE(asked[0].toBool()) << "the power-off asked for an authentication dialog";
        if (accepted) {
            ASSERT_TRUE(logind.grant(PowerOff, 0));
            ASSERT_TRUE(logind.reachCaller(PowerOff, 0));
            // Silence proves something only after the answer has reached the caller, so this check
            // follows reachCaller.
            EXPECT_TRUE(failures.told->isEmpty()) << *failures.told;
        } else {
            ASSERT_TRUE(logind.refuse(PowerOff, 0, QStringLiteral("org.freedesktop.login1.BlockedByInhibitor"),
                QStringLiteral("Operation inhibited")));
            ASSERT_TRUE(waitFor([&] { return !failures.told->isEmpty(); })) << "nothing was told";
            // The reason told is the error's name, a colon with a space, and the error's message.
            EXPECT_EQ(failures.told->front(),
                QStringLiteral("org.freedesktop.login1.BlockedByInhibitor: Operation inhibited"));
        }
    }
}
