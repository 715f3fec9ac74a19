// A conversion killed while its engine runs: the next start tells of the abnormal end once and shows the
// run's log; the start after that tells nothing.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

TEST(Journey, AConversionKilledWhileItRunsIsToldOnceAtTheNextStart)
{
    QTemporaryDir inputs;
    // Long enough that the conversion is still running when the program is killed.
    const QString longClip = clip(inputs.path(), QStringLiteral("killed"), 300);
    ASSERT_FALSE(longClip.isEmpty());
    JourneyProgram user;
    const QString destination = QDir(user.home()).filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(destination));
    ASSERT_TRUE(user.start());
    startConversion(user, destination, longClip);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Killed early in the run, once the engine has written into the output that the job reserved empty.
    const QString output = QDir(destination).filePath(QStringLiteral("killed.mp4"));
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return QFileInfo(output).size() > 0; }))
        << "the conversion wrote nothing";
    user.kill();

    ASSERT_TRUE(user.start());
    const JourneyProgram::Window told = user.waitForWindow(JourneyProgram::sized(AbnormalEndWidth, AbnormalEndHeight));
    ASSERT_TRUE(told.isValid()) << "no word of the abnormal end";
    user.click(told, AbnormalEndOk);
    ASSERT_TRUE(user.waitForWindowGone(told)) << "the message stayed";
    const JourneyProgram::Window log = user.waitForWindow(JourneyProgram::sized(LogViewerWidth, LogViewerHeight));
    ASSERT_TRUE(log.isValid()) << "OK showed no log";
    user.click(log, LogViewerClose);
    ASSERT_TRUE(user.waitForWindowGone(log)) << "the log stayed";
    // An output folder that is gone at the next start is told right after the start's check for an abnormal
    // end, so its note comes only once that check has passed; a second word of the abnormal end would come
    // before it.
    const QString gone = QDir(user.home()).filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(gone));
    browseDestination(user, gone);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(user.quit());
    ASSERT_TRUE(QDir(gone).removeRecursively());

    ASSERT_TRUE(user.start());
    const JourneyProgram::Window note = user.waitForWindow(
        [](const JourneyProgram::Window& window) { return !JourneyProgram::isMainWindow(window); });
    ASSERT_TRUE(note.isValid()) << "no note of the missing output folder";
    EXPECT_NE(note.place.size(), QSize(AbnormalEndWidth, AbnormalEndHeight)) << "the abnormal end was told again";
    EXPECT_TRUE(confirm(user, note));
    EXPECT_TRUE(user.quit());
}
