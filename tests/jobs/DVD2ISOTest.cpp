// Disc backups through the disc-copy job thread and dvd2iso.so on the holiday disc.
#include "jobs/DVD2ISO.h"

#include "DiscItems.h"
#include "JobTestSupport.h"
#include "commands/kocore/DvdCopyCommands.h"
#include "items/CompactDiscInfo.h"
#include "readers/GetDVDInfo.h"
#include "readers/GetISOInfo.h"
#include "support/LogCapture.h"
#include "support/TestDisc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JobTest;
using namespace TVideoConverter;

namespace {

// The job with the progress it showed just before the module was freed, when the copy had ended.
class BackupJob : public TDVD2ISO {
public:
    using TDVD2ISO::TDVD2ISO;
    TConverterProcess lastProgress;

protected:
    // Polls the module while it is still loaded, so the base call that frees it must come last. A
    // poll without copied bytes leaves lastProgress alone, which after a copy that never began
    // means its initial values.
    void FreeEngine() override
    {
        TConverterProcess process;
        GetProgress(process);
        if (process.Copied > 0)
            lastProgress = process;
        TDVD2ISO::FreeEngine();
    }
};

// A disc-copy command whose vector the test sets.
class ModeCmd : public ConverterCmd::TDVD2ISOConverterCmd {
public:
    bool BuildCommand(TDataBase&) override
    {
        // One command serves several backups in a row, so without the clearing { "3" } would
        // arrive as 1, 2, 3. Success is returned even for an empty vector, which leaves the
        // refusal to the job.
        ClearArgs();
        for (const QByteArray& arg : vector)
            AppendArg(arg);
        return true;
    }
    QList<QByteArray> vector;
};

ConverterCmd::TConverterCmd* registered(const char* key)
{
    return ConverterCmd::GetDVD2ISOCmdManager()->FindCmd(QString::fromLatin1(key));
}

// What one backup told its window, copied out so that the tests can look at it after the job and
// the disc are gone. Empty `codes` can mean that the source could not be read.
struct BackupOutcome {
    QList<int> codes;
    TConverterStepInfo step;
    TJobRecord record;
    TConverterProcess lastProgress;
};

// Backs the disc at `source` up with the command into `output`; `stopAtOnce` stops the job as it starts.
BackupOutcome backUp(
    const QString& source, ConverterCmd::TConverterCmd* cmd, const QString& output, bool stopAtOnce = false)
{
    // The disc and the window are declared before the job and so destroyed after it; the job gets
    // plain pointers to both.
    auto disc = readDisc(source);
    EXPECT_TRUE(disc);
    if (!disc)
        return {};
    // As the item list names a folder source.
    disc->DiscInfo->m_VolumeName = DiscNameFromPath(source);
    disc->Target.OutputFile = output;
    disc->Target.ArgvAssembler = cmd->GetName();
    RecordingWindow window;
    BackupJob job(&window);
    job.Cmd = cmd;
    job.SetArgument(disc.get());
    // A stop before the run makes the outcome certain, as one sent during the copy could come
    // after its end. The job has to remember the request until it runs.
    if (stopAtOnce)
        job.Stop();
    EXPECT_TRUE(runJob(job, window));
    BackupOutcome backup;
    backup.codes = window.codes();
    // Holds for success, failure and stop alike: a job that fails or is stopped still opens and
    // closes its one step.
    EXPECT_EQ(window.numbers(),
        (QList<unsigned> { JobMessage::StartJob, JobMessage::StartStep, JobMessage::EndStep, JobMessage::EndJob }));
    if (!window.all(JobMessage::StartStep).isEmpty())
        backup.step = window.all(JobMessage::StartStep)[0].wParam.value<TConverterStepInfo>();
    if (!window.all(JobMessage::StartJob).isEmpty())
        backup.record = window.all(JobMessage::StartJob)[0].wParam.value<TJobRecord>();
    backup.lastProgress = job.lastProgress;
    return backup;
}

// Titles with their lengths and stream counts, as the DVD reader tells them.
QStringList titlesOf(const QString& path)
{
    // A source that cannot be read gives an empty list, because the null test sits in the loop
    // condition. SetUp asserts three titles, so such a list cannot pass for the disc.
    const auto disc = readDisc(path);
    QStringList titles;
    for (uint32_t i = 0; disc && i < disc->DiscInfo->m_TitleCount; ++i) {
        const MediaFileInfo& title = disc->DiscInfo->m_Titles[i];
        titles << QStringLiteral("%1 s, %2 audio, %3 subtitles")
                      .arg(title.m_Duration)
                      .arg(title.m_AudioCount)
                      .arg(title.m_SubtitleCount);
    }
    return titles;
}

class DiscBackup : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisc::holidayDisc().isValid());
        m_titles = titlesOf(TestDisc::holidayDisc().folder);
        ASSERT_EQ(m_titles.size(), 3);
    }
    QString out(const QString& name) const { return m_out.filePath(name); }
    // Hidden files are listed too, so a leftover of that kind shows up. A missing folder gives an
    // empty list, the same as an empty one.
    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QStringList m_titles;
    QTemporaryDir m_out;
};

} // namespace

// The image name holds a space and a non-ASCII letter, which the path must keep on its way through
// the module. The volume name that backUp takes from the folder is expected both as the step's
// source and as the image's label.
TEST_F(DiscBackup, AFolderBecomesAnImageThatReadsAsTheSameDisc)
{
    const QString image = out(QStringLiteral("Holiday backup é.iso"));
    const BackupOutcome backup = backUp(TestDisc::holidayDisc().folder, registered("DVD_Backup_To_ISO"), image);
    EXPECT_EQ(backup.codes, QList<int> { JobResult::Success });
    EXPECT_EQ(backup.record.Steps, 1);
    EXPECT_EQ(backup.record.TotalSeconds, 0u);
    EXPECT_EQ(backup.step.SourceName, QStringLiteral("Holiday"));
    EXPECT_EQ(backup.step.OutputName, image);
    EXPECT_EQ(backup.lastProgress.Percent, 100);
    EXPECT_EQ(backup.lastProgress.BadSectors, 0u);
    EXPECT_EQ(titlesOf(image), m_titles);
    TGetISOInfo check;
    ASSERT_TRUE(check.CheckDvdIso(image));
    EXPECT_EQ(check.VolumeLabel, QStringLiteral("Holiday"));
    EXPECT_EQ(entries(m_out.path()), QStringList { QStringLiteral("Holiday backup é.iso") });
}

// Neither `new` nor `backup` exists beforehand, so the job has to make the whole path. The files
// are compared by name, and what they hold is judged by the titles the reader finds.
TEST_F(DiscBackup, AnImageBecomesAVideoTsFolderThatReadsAsTheSameDisc)
{
    const QString folder = out(QStringLiteral("new/backup"));
    const BackupOutcome backup
        = backUp(TestDisc::holidayDisc().labelledImage, registered("DVD_Backup_To_Folder"), folder);
    EXPECT_EQ(backup.codes, QList<int> { JobResult::Success });
    EXPECT_EQ(backup.lastProgress.Percent, 100);
    EXPECT_EQ(entries(folder), QStringList { QStringLiteral("VIDEO_TS") });
    EXPECT_EQ(titlesOf(folder), m_titles);
    EXPECT_EQ(
        entries(folder + QStringLiteral("/VIDEO_TS")), QDir(TestDisc::holidayDisc().videoTs).entryList(QDir::Files));
}

// A failed code is not enough: the existing image must keep its bytes, and the used folder must
// gain no file beside notes.txt.
TEST_F(DiscBackup, NothingIsOverwritten)
{
    TestSupport::LogCapture log;
    const QString image = out(QStringLiteral("existing.iso"));
    ASSERT_TRUE(writeFile(image, "mine"));
    EXPECT_EQ(backUp(TestDisc::holidayDisc().folder, registered("DVD_Backup_To_ISO"), image).codes,
        QList<int> { JobResult::Failed });
    EXPECT_EQ(readFile(image), QByteArray("mine"));
    EXPECT_TRUE(log.text().contains(QStringLiteral("The image exists already")));

    const QString folder = out(QStringLiteral("used"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/VIDEO_TS")));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/VIDEO_TS/notes.txt"), "mine"));
    EXPECT_EQ(backUp(TestDisc::holidayDisc().folder, registered("DVD_Backup_To_Folder"), folder).codes,
        QList<int> { JobResult::Failed });
    EXPECT_EQ(entries(folder + QStringLiteral("/VIDEO_TS")), QStringList { QStringLiteral("notes.txt") });
    EXPECT_TRUE(log.text().contains(QStringLiteral("The folder holds files already")));
}

// Two modes, the number 3, a word and nothing at all are tried in turn. The output folder is
// checked once at the end, so a leftover from any of the four fails the test.
TEST_F(DiscBackup, VectorsOtherThanOneModeFailBeforeTheDiscIsOpened)
{
    ModeCmd cmd;
    for (const QList<QByteArray>& vector : { QList<QByteArray> { "1", "2" }, QList<QByteArray> { "3" },
             QList<QByteArray> { "x" }, QList<QByteArray> {} }) {
        cmd.vector = vector;
        EXPECT_EQ(backUp(TestDisc::holidayDisc().folder, &cmd, out(QStringLiteral("mode"))).codes,
            QList<int> { JobResult::Failed });
    }
    EXPECT_EQ(entries(m_out.path()), QStringList());
}

TEST_F(DiscBackup, AStoppedCopyEndsAsStoppedAndLeavesNothing)
{
    const QString folder = out(QStringLiteral("stopped"));
    EXPECT_EQ(backUp(TestDisc::holidayDisc().folder, registered("DVD_Backup_To_Folder"), folder, true).codes,
        QList<int> { JobResult::Stopped });
    EXPECT_EQ(backUp(TestDisc::holidayDisc().labelledImage, registered("DVD_Backup_To_ISO"),
                  out(QStringLiteral("s.iso")), true)
                  .codes,
        QList<int> { JobResult::Stopped });
    // The folder may be missing or empty after a stop, as `entries` gives the same list for both.
    // The image must not exist at all, not even as an empty file.
    EXPECT_EQ(entries(folder), QStringList());
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("s.iso"))));
}
