// Run while logind keeps its answer back: the progress window shows and answers at once, and the sleep
// inhibitor that logind sends later is held while the run goes on and let go when it ends.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/ScriptedLogind.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

namespace {

const QString Inhibit = QStringLiteral("Inhibit");

// The programs started while it lives find the message bus at the address as their system bus, where they
// look for logind.
class SystemBusAddress {
public:
    explicit SystemBusAddress(const QString& address)
        : m_saved(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"))
        , m_wasSet(qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
    {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
    }
    ~SystemBusAddress()
    {
        if (m_wasSet)
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_saved);
        else
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
    SystemBusAddress(const SystemBusAddress&) = delete;
    SystemBusAddress& operator=(const SystemBusAddress&) = delete;

private:
    QByteArray m_saved;
    bool m_wasSet;
};

} // namespace

TEST(Journey, RunAnswersAtOnceWhileLogindKeepsItsAnswerBack)
{
    QTemporaryDir inputs;
    // Long enough that the conversion is still running when Stop is pressed.
    const QString longClip = clip(inputs.path(), QStringLiteral("waiting"), 300);
    ASSERT_FALSE(longClip.isEmpty());
    ScriptedLogind logind;
    ASSERT_TRUE(logind.isReady());
    const SystemBusAddress systemBus(logind.busAddress());
    JourneyProgram user;
    const QString destination = QDir(user.home()).filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(destination));
    ASSERT_TRUE(user.start());
    startConversion(user, destination, longClip);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // The window shows while logind has the program's call and keeps silent.
    const JourneyProgram::Window progress = user.waitForWindow(JourneyProgram::sized(ProgressWidth, ProgressHeight));
    ASSERT_TRUE(progress.isValid()) << "no progress window";
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return logind.calls(Inhibit) == 1; })) << "logind was not asked";
    // The program still waits for the answer: the inhibitor it sends now is taken and held while the run goes on.
    ASSERT_TRUE(logind.grant(Inhibit, 0));
    ASSERT_TRUE(logind.reachCaller(Inhibit, 0));
    EXPECT_TRUE(logind.inhibitorHeld(0)) << "the program let the inhibitor go while the run went on";

    stopAndConfirm(user, progress);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(user.waitForWindowGone(progress)) << "the progress window stayed";
    EXPECT_TRUE(JourneyProgram::waitFor([&] { return !logind.inhibitorHeld(0); })) << "the inhibitor outlived the run";
    EXPECT_TRUE(user.quit());
}
