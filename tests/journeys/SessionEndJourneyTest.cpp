// The desktop session ends during a conversion (SIGTERM, as a session ends its programs): the program
// ends the run as Stop does and quits; nothing unfinished stays, and the next start has nothing to report.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/ProcessList.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

using namespace JourneySteps;

namespace {

// The box of the first start after a conversion that ended abnormally.
constexpr int AbnormalEndNoteWidth = 470;
constexpr int AbnormalEndNoteHeight = 150;

} // namespace

TEST(Journey, ASessionEndDuringAConversionStopsItAndQuitsLeavingNothing)
{
    QTemporaryDir inputs;
    // Long enough that the conversion is still running when the session ends.
    const QString longClip = clip(inputs.path(), QStringLiteral("interrupted"), 300);
    const QString shortClip = clip(inputs.path(), QStringLiteral("next"), 2);
    ASSERT_FALSE(longClip.isEmpty());
    ASSERT_FALSE(shortClip.isEmpty());
    JourneyProgram user;
    const QString destination = QDir(user.home()).filePath(QStringLiteral("Session Folder"));
    ASSERT_TRUE(QDir().mkpath(destination));
    ASSERT_TRUE(user.start());
    startConversion(user, destination, longClip);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(user.waitForWindow(JourneyProgram::sized(ProgressWidth, ProgressHeight)).isValid())
        << "no progress window";
    const auto written = [&] { return QDir(destination).entryList(QDir::Files | QDir::Hidden); };
    const auto workFolders
        = [&] { return QDir(user.dataFolder()).entryList({ QStringLiteral("job-*") }, QDir::Dirs | QDir::Hidden); };
    // The engine writes the output it names on its command line.
    const auto engines = [&] { return TestSupport::processesNaming(destination); };
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return !written().isEmpty(); })) << "the conversion wrote nothing";
    // The job claims its output name before it starts the engine, so the file may come first.
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return !engines().isEmpty(); })) << "no engine runs";
    ASSERT_FALSE(workFolders().isEmpty()) << "the job has no work folder";

    EXPECT_TRUE(user.endBySignal(SIGTERM)) << user.errorOutput().toStdString();
    EXPECT_TRUE(written().isEmpty()) << written().join(u' ').toStdString();
    EXPECT_TRUE(workFolders().isEmpty()) << workFolders().join(u' ').toStdString();
    EXPECT_TRUE(JourneyProgram::waitFor([&] { return engines().isEmpty(); })) << "the engine outlived the program";

    // The next start reports no abnormal end: the user converts at once, and no note stands in the way.
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, { shortClip });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList outputs = user.filesInHome(QStringLiteral("/next.mp4"));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 2.0, 0.2);
    const QList<JourneyProgram::Window> shown = user.windows();
    EXPECT_TRUE(
        std::none_of(shown.begin(), shown.end(), JourneyProgram::sized(AbnormalEndNoteWidth, AbnormalEndNoteHeight)))
        << "the abnormal-end note showed";
    EXPECT_TRUE(user.quit());
}
