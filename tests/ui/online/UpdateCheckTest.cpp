/*
 * Runs the update check from the request to the window that reports its outcome, against a
 * loopback server. The menu's check is modal, so a watcher closes or clicks the windows while the
 * call is still running; the check at start works without a window until it finds something. Both
 * share the local copy of the description and the saved check index, which the fixture clears
 * before each of its tests. Comparing versions and building the page address are tested directly,
 * without windows.
 */
#include "OnlineWindowSupport.h"

#include "ui/dialogs/DialogTestSupport.h"

#include "controls/MyChangeButton.h"
#include "foundation/DataCenter.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "platform/WinIniFile.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/online/Progress.h"
#include "ui/online/UnregForm.h"
#include "ui/online/UpdateCheck.h"
#include "ui/online/Upgrade.h"
#include "ui/online/UpgradeDescription.h"
#include "ui/online/UpgradeThread.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace OnlineWindowTest;

namespace {

const QString Section = QStringLiteral("Global Settings");
// The check at start goes by this number; without the key it does nothing.
const QString IndexKey = QStringLiteral("Check For Update Index");

// Gives empty bytes when there is no copy, so a comparison with the expected text fails instead of
// the read.
QByteArray readLocalPlist()
{
    QFile file(UpgradeFile::LocalPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds the three windows a check works with, a server to answer it, and records of what was shown
// and opened.
class UpdateCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The copy and the index live in files that outlast a test, so what an earlier test left
        // would change whether a check runs and what it shows.
        QFile::remove(UpgradeFile::LocalPath());
        TGlobalOption::OpenConfigFile().deleteKey(Section, IndexKey);
        progress.Address = QString::fromUtf8(server.address() + "/upgrade.plist");
        // Addresses are collected here instead of going to the browser.
        FolderOpener::setAddressOpener([this](const QString& address) { opened << address; });
    }
    // The opener captures the fixture and must be gone before the fixture is.
    void TearDown() override { FolderOpener::setAddressOpener({}); }

    // Runs the menu's check; each window after the check window is recorded with its version line and
    // closed.
    int check()
    {
        // The watcher has to exist before the check starts, as `CheckForUpdates` returns only
        // after the windows are closed. The check window is no `NewVersionForm`, so it is left to
        // end by itself.
        ModalWatcher watcher([this](QWidget* window) {
            if (auto* form = qobject_cast<NewVersionForm*>(window)) {
                // The class name tells the two version windows apart, as they share the base class
                // and the label.
                shown << QString::fromLatin1(form->metaObject()->className()) + u'|' + form->LabelUpgrade->text();
                form->close();
            }
        });
        return UpdateCheck::CheckForUpdates(progress, upgrade, unreg);
    }

    // Declared first and so destroyed last: the windows that may still talk to the server go
    // before it.
    ScriptedHttpServer server;
    TProgress progress { nullptr };
    TUpgrade upgrade { nullptr };
    TUnregForm unreg { nullptr };
    QStringList shown;
    QStringList opened;
};

} // namespace

TEST_F(UpdateCheckTest, ANewerVersionFillsTheBarAndShowsTheInvitation)
{
    server.serveFile("/upgrade.plist", upgradePlist(QStringLiteral("9.9.9")));
    EXPECT_EQ(check(), ModalResult::Ok);
    EXPECT_EQ(progress.upgradeProgressBar->value(), 100);
    EXPECT_EQ(shown, QStringList { QStringLiteral("TUnregForm|Latest Version : 9.9.9    Build Date : 2026-11-30") });
    // This line names the running program's version, not the one found on the server.
    EXPECT_EQ(unreg.Label1->text(),
        QStringLiteral("You are using Velt Grand Media Transcoder V") + TDataCenter::Instance()->ProductVersion + u'.');
}

TEST_F(UpdateCheckTest, TheProgramsOwnVersionShowsThatItIsTheLatest)
{
    // An equal version isn't newer, so the check ends in `TUpgrade` instead of the invitation.
    server.serveFile("/upgrade.plist", upgradePlist(TDataCenter::Instance()->ProductVersion));
    EXPECT_EQ(check(), ModalResult::Ok);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("TUpgrade|Latest Version : ")));
}

// A failed check never reads the copy of an earlier one; its Cancel ends the window with 2.
TEST_F(UpdateCheckTest, AMissingDescriptionSaysSoAndKeepsTheEarlierCopy)
{
    // 9.9.9 is newer than the program, so reading this copy by mistake would bring up the
    // invitation instead of the message.
    ASSERT_TRUE(writeLocalPlist(upgradePlist(QStringLiteral("9.9.9"))));
    // The answer is held back, so the check still runs while the window is looked at.
    server.serveFile("/upgrade.plist", QByteArray(500, 'n'), {}, 404);
    server.holdReplies(true);
    QString message;
    bool exitWasDisabled = false;
    // The modal call blocks the test, so the handler does all the looking and clicking and keeps
    // its findings in variables that are checked afterwards.
    ModalWatcher watcher([&](QWidget* window) {
        if (window != &progress)
            return;
        // Read before the reply is let go; afterwards the check may end and enable the button.
        exitWasDisabled = !progress.ButtonExit->GetEnabled();
        server.holdReplies(false);
        // The message is final only when the check has ended, which the button shows.
        TestSupport::waitFor([&] { return progress.ButtonExit->GetEnabled(); });
        message = progress.LabelMsg->text();
        DialogTest::click(progress.ButtonExit);
    });
    EXPECT_EQ(UpdateCheck::CheckForUpdates(progress, upgrade, unreg), ModalResult::Cancel);
    EXPECT_TRUE(exitWasDisabled);
    EXPECT_EQ(message, QStringLiteral("Did not find the upgrade."));
    // The body of the 404 reply must not replace the good copy from before.
    EXPECT_EQ(readLocalPlist(), upgradePlist(QStringLiteral("9.9.9")));
    EXPECT_EQ(server.requestCount("/upgrade.plist"), 1);
}

TEST_F(UpdateCheckTest, LearnMoreOpensTheLanguagesPageOrTheBuiltInOne)
{
    // The page comes from the dictionary named after the language. A file address there is
    // refused, and the built-in page is used as if no page had been given.
    const struct {
        const char* name;
        QString extra;
        QString page;
    } cases[] = {
        { "language page wins",
            QStringLiteral("<key>en</key><dict><key>LatestVerReg</key><string>https://a.example/en</string></dict>"
                           "<key>Upgrade2</key><dict/>"),
            QStringLiteral("https://a.example/en") },
        { "a file page is refused",
            QStringLiteral("<key>en</key><dict><key>LatestVerReg</key><string>file:///etc/passwd</string></dict>"),
            QStringLiteral("https://www.morvanek.example/grand-media-transcoder/registered-update.htm") },
        { "no page", QString(),
            QStringLiteral("https://www.morvanek.example/grand-media-transcoder/registered-update.htm") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // The copy is rewritten before each show, because showing the window is what reads the
        // page from it.
        ASSERT_TRUE(writeLocalPlist(upgradePlist(QStringLiteral("1.0"), QStringLiteral("today"), c.extra)));
        upgrade.show();
        EXPECT_EQ(upgrade.UpgradePage, c.page);
        DialogTest::click(upgrade.MyButtonLearn);
        // The first element is read next, so exactly one address must have arrived.
        ASSERT_EQ(opened.size(), 1);
        // Only the start is compared, as the version and tag that may follow have a test of their
        // own.
        EXPECT_TRUE(opened[0].startsWith(c.page + QStringLiteral("?registered")));
        EXPECT_FALSE(upgrade.isVisible());
    }
}

// Version and tag are each added with a dash: "2.1" and "abc" end in "?registered-2.1-abc".
// Without them the address stops at "?registered".
TEST(UpgradeDescription, TheLearnMoreAddressCarriesVersionAndTag)
{
    const struct {
        QString version;
        QString tag;
        QString address;
    } cases[] = {
        { QStringLiteral("2.1"), QString(), QStringLiteral("https://p.example/?registered-2.1") },
        { QStringLiteral("2.1"), QStringLiteral("abc"), QStringLiteral("https://p.example/?registered-2.1-abc") },
        { QString(), QString(), QStringLiteral("https://p.example/?registered") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            UpgradeDescription::LearnMoreAddress(QStringLiteral("https://p.example/"), c.version, c.tag), c.address);
}

TEST(UpgradeDescription, VersionsCompareByTheirNumericParts)
{
    const struct {
        const char* version;
        const char* current;
        bool newer;
    } cases[] = {
        { "9.9.9", "1.0.0.0", true },
        { "1.0.0.0", "1.0.0.0", false },
        { "1.0", "1.0.0.0", false },
        { "1.10", "1.9", true },
        { "1.0.0.1", "1.0", true },
        { "0.9", "1.0", false },
        { "", "1.0", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpgradeDescription::IsNewer(QString::fromLatin1(c.version), QString::fromLatin1(c.current)), c.newer)
            << c.version << " against " << c.current;
}

TEST_F(UpdateCheckTest, AtStartAFreshConfigurationSendsNothing)
{
    // `SetUp` removed the index, which is the state of a fresh configuration. A null thread means
    // that no check was started.
    EXPECT_TRUE(UpdateCheck::StartupUpdateCheck(unreg, progress.Address).isNull());
    EXPECT_EQ(server.requests().size(), 0);
}

TEST_F(UpdateCheckTest, AtStartASavedIndexChecksWithoutAWindow)
{
    ASSERT_TRUE(TGlobalOption::OpenConfigFile().writeInteger(Section, IndexKey, 0));
    // The pointer turns null when the thread object is deleted, which is how the test learns that
    // the check is over.
    QPointer<UpgradeThread> thread = UpdateCheck::StartupUpdateCheck(unreg, progress.Address);
    ASSERT_FALSE(thread.isNull());
    ASSERT_TRUE(TestSupport::waitFor([&] { return thread.isNull(); })) << "the check runs on";
    // Nothing has been set up at this address yet. The check still asks once, and its failure
    // stays silent.
    EXPECT_EQ(server.requestCount("/upgrade.plist"), 1);
    EXPECT_FALSE(unreg.isVisible());

    // A newer version shows the invitation; a kept copy younger than a week is not fetched again.
    server.serveFile("/upgrade.plist", upgradePlist(QStringLiteral("9.9.9")));
    // With index 0 the next check runs at once, however recent the last one was.
    thread = UpdateCheck::StartupUpdateCheck(unreg, progress.Address);
    ASSERT_TRUE(TestSupport::waitFor([&] { return thread.isNull(); })) << "the check runs on";
    EXPECT_TRUE(unreg.isVisible());
    unreg.close();
    ASSERT_TRUE(TGlobalOption::OpenConfigFile().writeInteger(Section, IndexKey, 2));
    EXPECT_TRUE(UpdateCheck::StartupUpdateCheck(unreg, progress.Address).isNull());
    // Index 4 must give no check even without a copy. The copy is removed so that its age can't be
    // the reason.
    ASSERT_TRUE(TGlobalOption::OpenConfigFile().writeInteger(Section, IndexKey, 4));
    QFile::remove(UpgradeFile::LocalPath());
    EXPECT_TRUE(UpdateCheck::StartupUpdateCheck(unreg, progress.Address).isNull());
    // The two requests are those of the two checks with index 0.
    EXPECT_EQ(server.requestCount("/upgrade.plist"), 2);
}
