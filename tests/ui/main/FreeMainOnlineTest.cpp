// The main window's online services: the online-video source button and the help menu's update check,
// against loopback servers with the program folder's downloader.
#include "DialogTestSupport.h"
#include "MainWindowDialogs.h"
#include "MainWindowRows.h"
#include "MainWindowTestSupport.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "foundation/Language.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "ui/main/WarningUnit.h"
#include "ui/online/OnlineSourceForm.h"
#include "ui/online/Progress.h"
#include "ui/online/UnregForm.h"
#include "ui/online/Upgrade.h"
#include "ui/online/UpgradeThread.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace DialogTest;
using namespace MainWindowDialogs;
using namespace MainWindowRows;

namespace {

// Builds the clip the loopback server hands out and returns its whole content. A file that cannot
// be opened gives an empty array and no failure here, so the trouble shows only later, in the test
// that serves it.
QByteArray clipBytes()
{
    // The picture and the tone are separate inputs; -shortest ends the clip with the shorter of
    // them.
    QFile file(TestMedia::ffmpegFixture(QStringLiteral("online-source-clip.mp4"),
        TestMedia::videoInput(2) + TestMedia::toneInput(2) + TestMedia::h264Options()
            + QStringList { "-c:a", "aac", "-shortest", "-f", "mp4" }));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FreeMainOnline, TheOnlineSourceAsksBeforeEmptyingAndAddsTheChosenVideoAsAnOnlineRow)
{
    // Declared before the window, so it is destroyed after it and stays reachable for the window's
    // whole life.
    ScriptedHttpServer server;
    server.serveFile("/holiday.mp4", clipBytes(), "video/mp4");
    TFreeMain window(nullptr);
    EXPECT_TRUE(window.ButtonYoutube->Enable());
    addVideoRow(window, QStringLiteral("/in/a.avi"));
    {
        // The row added above makes the click ask first. Cancelling must leave that row and the
        // video source as they were. The block ends this answerer before the next one for the same
        // kind of window is set up.
        AnswerWindow<TWarningForm> warning([](TWarningForm& form) { click(form.ButtonCancel); });
        click(window.ButtonYoutube);
        EXPECT_TRUE(warning.shown);
        EXPECT_EQ(window.JobList->Rows.size(), 1u);
        EXPECT_EQ(window.Sources->CurrentSource, window.ButtonVideo);
    }

    // Both answerers must exist before the click, since continuing past the warning leads on to
    // the source window.
    AnswerWindow<TWarningForm> warning([](TWarningForm& form) { click(form.ChangeContinue); });
    AnswerWindow<TOnlineSourceForm> source([&server](TOnlineSourceForm& form) {
        form.AddressEdit->setText(QString::fromUtf8(server.address() + "/holiday.mp4"));
        click(form.ButtonGetFormats);
        // The formats arrive some time after the click, so the answer waits for the first one. If
        // none comes, the window is cancelled rather than left open, and the test then fails on
        // the missing online row.
        const bool listed = TestSupport::waitFor([&] { return form.FormatList->topLevelItemCount() > 0; });
        click(listed ? form.ButtonAdd : form.ButtonCancel);
    });
    click(window.ButtonYoutube);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !window.JobList->Rows.empty(); })) << "no row";
    EXPECT_TRUE(warning.shown);
    EXPECT_TRUE(source.shown);
    // The old a.avi row would also satisfy the wait above; one item, one row and the online kind
    // together show that it was replaced.
    ASSERT_EQ(window.ItemList->Count(), 1);
    ASSERT_EQ(window.JobList->Rows.size(), 1u);
    EXPECT_EQ(window.JobList->Rows[0]->Kind, rkOnlineVideo);
    EXPECT_EQ(window.Sources->CurrentSource, window.ButtonYoutube);
    EXPECT_FALSE(window.MergeCheckBox->CEnabled());
}

TEST(FreeMainOnline, ACancelledSourceWindowAddsNothing)
{
    TFreeMain window(nullptr);
    AnswerWindow<TOnlineSourceForm> source([](TOnlineSourceForm& form) { click(form.ButtonCancel); });
    // The list is empty here, so only the source window gets an answerer.
    window.Sources->ButtonYoutubeClick();
    EXPECT_TRUE(source.shown);
    EXPECT_EQ(window.ItemList->Count(), 0);
    EXPECT_TRUE(window.JobList->Rows.empty());
}

TEST(FreeMainOnline, CheckForUpdatesRunsTheCheckWithTheStartupsWindows)
{
    ScriptedHttpServer server;
    // The check has to take 9.9.9 as newer than the running program, as that opens the window
    // expected at the end.
    server.serveFile("/upgrade.plist",
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                          "<key>Upgrade</key><dict><key>LastestVersion</key><string>9.9.9</string>"
                          "<key>BuildDate</key><string>2026-11-30</string></dict>\n</dict></plist>\n"));
    TFreeMain window(nullptr);
    EXPECT_EQ(window.Settings->CheckForUpdatesItem->text(), QStringLiteral("Check for Updates..."));

    // A window built alone has no check windows and checks nothing; the entry is no language either.
    const int language = TLanguage::Instance()->GetLanguageId();
    window.Settings->CheckForUpdatesItem->trigger();
    Q_EMIT window.Settings->HelpMenu->triggered(window.Settings->CheckForUpdatesItem);
    EXPECT_EQ(server.requestCount("/upgrade.plist"), 0);
    EXPECT_EQ(TLanguage::Instance()->GetLanguageId(), language);

    MainWindowTest::PeerWindows windows(window);
    // Set before the entry is triggered, so that the request goes to the loopback server.
    windows.check.Address = QString::fromUtf8(server.address() + "/upgrade.plist");
    AnswerWindow<TUnregForm> newer([](TUnregForm& form) { form.close(); });
    // No wait follows: the check and its window must be over when the trigger returns.
    window.Settings->CheckForUpdatesItem->trigger();
    EXPECT_TRUE(newer.shown);
    EXPECT_EQ(server.requestCount("/upgrade.plist"), 1);
}
