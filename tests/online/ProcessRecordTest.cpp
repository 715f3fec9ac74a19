#include "online/ProcessRecord.h"

#include "online/ProcessThread.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QStringList shell(const QString& script)
{
    return { QStringLiteral("-c"), script };
}

const QString Sh = QStringLiteral("/bin/sh");

bool processAlive(pid_t pid)
{
    return ::kill(pid, 0) == 0;
}

} // namespace

TEST(ProcessRecord, AChildThatWritesNothingEndsDoneWithEmptyTexts)
{
    TProcessRecord record;
    int ends = 0;
    record.OnEnd = [&](TProcessThread* sender) {
        ++ends;
        EXPECT_EQ(sender, record.Thread.get());
    };
    StartProcess(record, Sh, shell(QStringLiteral("cat")));
    WaitProcess(record);
    EXPECT_TRUE(record.Done);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(record.OutputText.isEmpty());
    EXPECT_TRUE(GetProcessOutput(record).isEmpty());
    FreeProcessThread(record);
    EXPECT_EQ(record.Thread, nullptr);
    // Waiting and freeing again do nothing.
    WaitProcess(record);
    FreeProcessThread(record);
    EXPECT_EQ(ends, 1);
}

TEST(ProcessRecord, OutputComesInChunksOfAtMost256BytesOrIsCollected)
{
    const QString script = QStringLiteral("head -c 600 /dev/zero | tr '\\0' x");
    TProcessRecord collected;
    StartProcess(collected, Sh, shell(script));
    WaitProcess(collected);
    EXPECT_EQ(collected.OutputText, QByteArray(600, 'x'));

    TProcessRecord chunked;
    QList<int> sizes;
    QByteArray joined;
    chunked.OnOutput = [&](char* bytes, int count) {
        sizes.append(count);
        bytes[count] = '\0';
        joined.append(bytes, count);
    };
    StartProcess(chunked, Sh, shell(script));
    WaitProcess(chunked);
    EXPECT_EQ(joined, QByteArray(600, 'x'));
    EXPECT_TRUE(chunked.OutputText.isEmpty());
    for (int size : sizes)
        EXPECT_LE(size, 256);
}

// 100 KB of errors while the output stays open would fill the error pipe if it were read only after
// the output; the owner still gets all output before the first error chunk.
TEST(ProcessRecord, BothStreamsAreDrainedAndOutputComesFirst)
{
    TProcessRecord record;
    QByteArray events;
    record.OnOutput = [&](char* bytes, int count) { events.append(QByteArray(bytes, count).replace('o', 'O')); };
    record.OnError = [&](char* bytes, int count) { events.append(bytes, count); };
    StartProcess(record, Sh,
        shell(QStringLiteral("printf oo; head -c 102400 /dev/zero | tr '\\0' e >&2; printf oo; exec 1>&-; "
                             "printf ee >&2")));
    {
        TestSupport::Watchdog watchdog("waiting for a child that closed its output");
        WaitProcess(record);
    }
    EXPECT_TRUE(record.Done);
    EXPECT_EQ(events, "OOOO" + QByteArray(102402, 'e'));
}

TEST(ProcessRecord, AMissingProgramEndsNotDoneWithOneEndNotice)
{
    TProcessRecord record;
    int ends = 0;
    record.OnEnd = [&](TProcessThread*) { ++ends; };
    StartProcess(record, QStringLiteral("/no/such/program"), {});
    WaitProcess(record);
    EXPECT_FALSE(record.Done);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(GetProcessOutput(record).isEmpty());
}

TEST(ProcessRecord, TheChildReadsTheNullDeviceAndGetsTheAddedEnvironment)
{
    TProcessRecord record;
    record.Environment = { QStringLiteral("VELT_RUNNER_TEST=secret"), QStringLiteral("HOME=/elsewhere") };
    StartProcess(record, Sh, shell(QStringLiteral("cat; printf \"$VELT_RUNNER_TEST $HOME\"")));
    WaitProcess(record);
    EXPECT_EQ(record.OutputText, QByteArray("secret /elsewhere"));
}

// The kill ends the whole group: the child and what it started.
TEST(ProcessRecord, KillEndsTheChildAndItsDescendants)
{
    TProcessRecord record;
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("grandchild"));
    // Neither the child nor its own child ends by itself: the wait returns only after the kill.
    StartProcess(record, Sh,
        shell(QStringLiteral("sleep infinity & echo $! > '%1.part'; mv '%1.part' '%1'; wait").arg(pidFile)));
    pid_t grandchild = 0;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        QFile file(pidFile);
        if (file.open(QIODevice::ReadOnly))
            grandchild = pid_t(file.readAll().trimmed().toInt());
        return grandchild > 0;
    })) << "the child never wrote "
        << pidFile;
    KillProcess(record);
    {
        TestSupport::Watchdog watchdog("waiting for a killed child");
        WaitProcess(record);
    }
    EXPECT_TRUE(TestSupport::waitFor([&] { return !processAlive(grandchild); }))
        << "the grandchild " << grandchild << " lives on";
    // A kill after the child was reaped signals nothing, before and after the runner is freed.
    KillProcess(record);
    FreeProcessThread(record);
    KillProcess(record);
}

TEST(ProcessRecord, DestroyingARecordEndsItsRunningChild)
{
    // The child never ends by itself: the destruction returns only after ending it.
    TestSupport::Watchdog watchdog("destroying a record with a running child");
    {
        TProcessRecord record;
        StartProcess(record, Sh, shell(QStringLiteral("exec sleep infinity")));
    }
}
