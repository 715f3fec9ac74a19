// Renders the online windows with realistic content into <build>/gallery/, in every language.
#include "OnlineWindowSupport.h"

#include "ui/dialogs/DialogTestSupport.h"

#include "controls/MyChangeButton.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "support/widgets/GalleryLanguage.h"
#include "support/widgets/TextFit.h"
#include "ui/online/Progress.h"
#include "ui/online/UnregForm.h"
#include "ui/online/Upgrade.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace OnlineWindowTest;

namespace {

// Parameterized by language, so a TEST_P of this suite runs once per language and its windows are
// laid out with that language's texts.
class OnlineGallery : public GalleryLanguage::InEveryLanguage {
protected:
    // Checks and saves the window as it stands at the moment of the call, so a caller first brings
    // it to the state the picture should show. Both checks are EXPECT, so a text that doesn't fit
    // in one language still leaves its picture behind to look at.
    void expectSaved(QWidget& window, QSize specified, const char* name)
    {
        // Pending layout and paint events have to run first, or the window would be measured and
        // drawn before its last change.
        QCoreApplication::processEvents();
        EXPECT_TRUE(TextFit::showsWhole(window, specified)) << name;
        EXPECT_TRUE(saveToGallery(DialogTest::renderWindow(&window), QString::fromLatin1(name))) << name;
    }
};

INSTANTIATE_TEST_SUITE_P(EveryLanguage, OnlineGallery, GalleryLanguage::everyLanguage(), GalleryLanguage::nameOf);

} // namespace

TEST_P(OnlineGallery, RendersTheCheckWindowCheckingAndFailed)
{
    ScriptedHttpServer server;
    // Blanks are no property list: the download moves the bar, but the check then ends as failed,
    // which gives both pictures from one reply.
    server.serveFile("/slow.plist", QByteArray(3000, ' '), {}, 200, 1500);
    TProgress progress(nullptr);
    progress.Address = QString::fromUtf8(server.address() + "/slow.plist");
    progress.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return progress.upgradeProgressBar->value() >= 30; }))
        << "the bar stood at " << progress.upgradeProgressBar->value();
    expectSaved(progress, { 427, 144 }, "update-check-checking.png");
    // The exit button is disabled while the check runs, so its return marks the end.
    ASSERT_TRUE(TestSupport::waitFor([&] { return progress.ButtonExit->GetEnabled(); }))
        << "exit stayed disabled at " << progress.upgradeProgressBar->value();
    expectSaved(progress, { 427, 144 }, "update-check-failed.png");
}

TEST_P(OnlineGallery, RendersTheNewVersionWindows)
{
    // The windows take their texts from the local copy, so it must be in place before they are
    // shown.
    ASSERT_TRUE(writeLocalPlist(upgradePlist(QStringLiteral("2.4.0"), QStringLiteral("2026-11-30"))));
    TUpgrade upgrade(nullptr);
    upgrade.show();
    expectSaved(upgrade, { 561, 285 }, "update-latest.png");
    TUnregForm unreg(nullptr);
    unreg.show();
    expectSaved(unreg, { 510, 207 }, "update-newer.png");
}
