// Stop during a conversion, then a restart: nothing unfinished is left, and the settings are kept. Stop
// before the engine has told any progress works alike.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/LoopbackHttpServer.h"
#include "support/MediaCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace JourneySteps;

namespace {

// The file's inode: a file written in place keeps it.
ino_t inodeOf(const QString& path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The largest size at which a running job's record of unfinished outputs (in the program's data under
// `home`) saw the output `name`; -1 while no record names it.
qint64 recordedSize(const QString& home, const QString& name)
{
    qint64 size = -1;
    QDirIterator records(
        home, { QStringLiteral("unfinished-outputs") }, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (records.hasNext()) {
        QFile record(records.next());
        if (!record.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : record.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 9 && QByteArray::fromPercentEncoding(fields[8]) == name.toUtf8())
                size = std::max(size, fields[3].toLongLong());
        }
    }
    return size;
}

} // namespace

TEST(Journey, AStoppedConversionLeavesNoOutputAndTheSettingsOutliveARestart)
{
    QTemporaryDir inputs;
    // Long enough that the conversion is still running when Stop is pressed.
    const QString longClip = clip(inputs.path(), QStringLiteral("stopped"), 300);
    const QString shortClip = clip(inputs.path(), QStringLiteral("after"), 2);
    ASSERT_FALSE(longClip.isEmpty());
    ASSERT_FALSE(shortClip.isEmpty());
    JourneyProgram user;
    const QString destination = QDir(user.home()).filePath(QStringLiteral("Kept Folder"));
    ASSERT_TRUE(QDir().mkpath(destination));
    ASSERT_TRUE(user.start());
    startConversion(user, destination, longClip);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window progress = user.waitForWindow(JourneyProgram::sized(ProgressWidth, ProgressHeight));
    ASSERT_TRUE(progress.isValid()) << "no progress window";
    const auto written = [&] { return QDir(destination).entryList(QDir::Files | QDir::Hidden); };
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return !written().isEmpty(); })) << "the conversion wrote nothing";
    stopAndConfirm(user, progress);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The run ends and its window closes, with nothing more to answer.
    EXPECT_TRUE(user.waitForWindowGone(progress)) << "the progress window stayed";
    EXPECT_FALSE(messageShown(user)) << "a box followed the stop";
    EXPECT_TRUE(written().isEmpty()) << written().join(u' ').toStdString();
    ASSERT_TRUE(user.quit());

    // The chosen destination outlives the restart: the next output lands there.
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, { shortClip });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList outputs = user.filesInHome(QStringLiteral("/after.mp4"));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    EXPECT_EQ(QFileInfo(outputs.front()).absolutePath(), QFileInfo(destination).absoluteFilePath());
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 2.0, 0.2);
    EXPECT_TRUE(user.quit());
}

// A download whose server keeps its answer back tells no progress: Stop works all the same.
TEST(Journey, StopBeforeAnyProgressEndsTheRunAndLeavesNothing)
{
    QTemporaryDir inputs;
    QFile served(clip(inputs.path(), QStringLiteral("waiting"), 3));
    ASSERT_TRUE(served.open(QIODevice::ReadOnly));
    ScriptedHttpServer server;
    server.serveFile("/waiting.mp4", served.readAll(), "video/mp4");
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addUrl(user, QString::fromUtf8(server.address() + "/waiting.mp4"));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, Mp4Mpeg4Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    server.holdReplies(true);
    const int asked = server.requestCount("/waiting.mp4");
    user.click(user.mainWindow(), RunButton);
    const JourneyProgram::Window progress = user.waitForWindow(JourneyProgram::sized(ProgressWidth, ProgressHeight));
    ASSERT_TRUE(progress.isValid()) << "no progress window";
    // The job runs and waits for the server.
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return server.requestCount("/waiting.mp4") > asked; }))
        << "the download asked nothing";
    stopAndConfirm(user, progress);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(user.waitForWindowGone(progress)) << "the progress window stayed";
    EXPECT_FALSE(messageShown(user)) << "a box followed the stop";
    EXPECT_TRUE(user.filesInHome(QStringLiteral(".mp4")).isEmpty())
        << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    EXPECT_TRUE(user.quit());
}

// The program killed during a conversion: the next start removes the half-written output, but a complete
// file the user copied over it in place meanwhile (same inode, as cp writes) stays.
TEST(Journey, AfterAKillTheNextStartRemovesTheHalfWrittenOutputButKeepsAFileCopiedOverIt)
{
    QTemporaryDir inputs;
    const QString longClip = clip(inputs.path(), QStringLiteral("video300"), 300);
    const QString complete = clip(inputs.path(), QStringLiteral("complete"), 2);
    ASSERT_FALSE(longClip.isEmpty());
    ASSERT_FALSE(complete.isEmpty());
    QFile completeFile(complete);
    ASSERT_TRUE(completeFile.open(QIODevice::ReadOnly));
    const QByteArray film = completeFile.readAll();
    JourneyProgram user;
    const QString destination = QDir(user.home()).filePath(QStringLiteral("out"));
    const QString output = QDir(destination).filePath(QStringLiteral("video300.mp4"));
    ASSERT_TRUE(QDir().mkpath(destination));
    ASSERT_TRUE(user.start());
    for (const bool copiedOver : { false, true }) {
        SCOPED_TRACE(copiedOver ? "a complete file copied over it" : "left as the kill left it");
        // A killed run kept no settings: the destination is chosen each time.
        startConversion(user, destination, longClip);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        // The kill comes once the job has noted more than the container's opening, as it does every second.
        ASSERT_TRUE(JourneyProgram::waitFor([&] {
            return QFileInfo(output).size() >= 256 * 1024
                && recordedSize(user.home(), output.section(u'/', -1)) >= 4096;
        })) << "the conversion wrote "
            << QFileInfo(output).size() << " bytes, the record saw "
            << recordedSize(user.home(), output.section(u'/', -1));
        user.kill();
        if (copiedOver) {
            const ino_t before = inodeOf(output);
            QFile inPlace(output);
            ASSERT_TRUE(inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(inPlace.write(film), film.size());
            inPlace.close();
            ASSERT_EQ(inodeOf(output), before);
        }
        ASSERT_TRUE(user.start());
        // The start after the kill tells of the abnormal end and offers the log: Cancel.
        const JourneyProgram::Window told
            = user.waitForWindow(JourneyProgram::sized(AbnormalEndWidth, AbnormalEndHeight));
        ASSERT_TRUE(told.isValid()) << "no word of the abnormal end";
        user.click(told, AbnormalEndCancel);
        ASSERT_TRUE(user.waitForWindowGone(told)) << "the message stayed";
        if (copiedOver) {
            QFile kept(output);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the copied file was removed";
            EXPECT_EQ(kept.readAll(), film);
        } else {
            EXPECT_FALSE(QFileInfo::exists(output)) << "the half-written output stayed";
        }
    }
    EXPECT_TRUE(user.quit());
}
