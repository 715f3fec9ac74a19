#include "platform/ProgramFolders.h"
#include "support/PrivateDataFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef VELT_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <memory>

// Preview player: programs that embed a child's window run on the xcb platform of a private X server.
#ifdef VELT_TEST_XCB
#include "support/PrivateXServer.h"
#endif

namespace {

// A private home for this test program: the real user's folders are never touched. The runtime folder is this
// process's own (each test gets a data folder of its own, where a started program keeps its single-instance
// lock), so cases of one program that start the program can run side by side.
void setUpEnvironment(const QString& runtime)
{
    const QString home = QStringLiteral(VELT_TEST_HOME);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The build's fixture folder, unless the caller names another (tools/stress starts from an empty one).
    if (!qEnvironmentVariableIsSet("VELT_FIXTURE_DIR"))
        qputenv("VELT_FIXTURE_DIR", VELT_TEST_FIXTURE_DIR);
    // Secret store: no test reaches the desktop's session bus, and so the user's keyring; a test that
    // needs a bus starts one of its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + runtime + QStringLiteral("/no-session-bus")).toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QDir().mkpath(QStringLiteral(VELT_TEST_HOME "/runtime"));
    const QTemporaryDir runtime(QStringLiteral(VELT_TEST_HOME "/runtime/run-XXXXXX"));
    if (!runtime.isValid())
        return 1;
    setUpEnvironment(runtime.path());
    testing::UnitTest::GetInstance()->listeners().Append(new TestSupport::PrivateDataFolder);
#ifdef VELT_TEST_XCB
    // Made before the application and gone after it.
    std::unique_ptr<PrivateXServer> xServer;
    if (!testing::GTEST_FLAG(list_tests)) {
        xServer = std::make_unique<PrivateXServer>();
        if (xServer->display().isEmpty())
            return 1;
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
#endif
    // Listing the tests needs no application.
    std::unique_ptr<TestApplication> app;
    if (!testing::GTEST_FLAG(list_tests))
        app = std::make_unique<TestApplication>(argc, argv);
    ProgramFolders::setProgramFolder(QStringLiteral(VELT_TEST_PROGRAM_DIR));
    return RUN_ALL_TESTS();
}
