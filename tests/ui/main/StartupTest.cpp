// The program as the user starts it: build/bin/velt-video-converter as a child process, with this test
// program's private folders and the offscreen platform.

#include "foundation/GlobalOption.h"
#include "platform/ProgramFolders.h"
#include "platform/WinIniFile.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <sys/stat.h>

namespace {

// A started program, killed when the object goes.
class Program {
public:
    // No runtime folder: $XDG_RUNTIME_DIR is not set, as in a session that names none. A read-only folder is
    // bound read-only in a mount namespace of the program's own (with a user namespace, so that no privilege
    // is needed), as on a system that mounts it so.
    explicit Program(const QStringList& arguments = {}, const std::optional<QString>& runtimeFolder = std::nullopt,
        const QString& dataHome = QString(), const QString& readOnlyFolder = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (runtimeFolder)
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), *runtimeFolder);
        else
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (!dataHome.isEmpty())
            environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velt.commandline.debug=true"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        const QString program = ProgramFolders::programFolder() + QStringLiteral("velt-video-converter");
        if (readOnlyFolder.isEmpty()) {
            m_process.start(program, arguments);
        } else {
            // The shell makes the folder read-only, then becomes the program: its process is the program's.
            const QString readOnly
                = QStringLiteral(R"(mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@")");
            m_process.start(QStringLiteral("unshare"),
                QStringList { QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("--"),
                    QStringLiteral("sh"), QStringLiteral("-c"), readOnly, QStringLiteral("sh"), readOnlyFolder,
                    program }
                    + arguments);
        }
        EXPECT_TRUE(m_process.waitForStarted(TestSupport::hangTimeout()));
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(TestSupport::hangTimeout());
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QProcess& process() { return m_process; }
    qint64 pid() const { return m_process.processId(); }
    // Everything the program wrote to its error output so far.
    QString errorOutput()
    {
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_errors;
    }

private:
    QProcess m_process;
    QString m_errors;
};

// The private folder that holds the single-instance lock, in the data folder of the data home (by default the
// test's).
QString privateLockFolder(const QString& dataHome = qEnvironmentVariable("XDG_DATA_HOME"))
{
    return QDir(dataHome).filePath(QStringLiteral("Morvanek/Velt Video Converter/lock"));
}

// The first line of the lock file in the folder: the process holding it.
QString lockHolder(const QString& folder = privateLockFolder())
{
    QFile lock(QDir(folder).filePath(QStringLiteral("VeltVideoConverter")));
    if (!lock.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(lock.readLine()).trimmed();
}

QString debugLog()
{
    return ProgramFolders::dataFolder() + QStringLiteral("debug.log");
}

} // namespace

TEST(Startup, ASecondStartEndsAtOnceAndAKilledFirstBlocksNothing)
{
    QTemporaryDir runtime;
    auto first = std::make_unique<Program>(QStringList {}, runtime.path());
    ASSERT_TRUE(TestSupport::waitFor([&] { return lockHolder() == QString::number(first->pid()); }))
        << "the lock names " << lockHolder() << "; errors: " << first->errorOutput();

    Program second({}, runtime.path());
    ASSERT_TRUE(second.process().waitForFinished(TestSupport::hangTimeout()));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(first->process().state(), QProcess::Running);

    first->process().kill();
    first->process().waitForFinished(TestSupport::hangTimeout());
    Program third({}, runtime.path());
    EXPECT_TRUE(TestSupport::waitFor([&] { return lockHolder() == QString::number(third.pid()); }))
        << "the lock names " << lockHolder() << "; errors: " << third.errorOutput();
    EXPECT_EQ(third.process().state(), QProcess::Running);
}

TEST(Startup, OnlyTheExactDebugSwitchEmptiesAndEnablesTheLog)
{
    struct Case {
        QStringList arguments;
        bool enabled;
        QString lastEchoed;
        QString notEchoed;
    };
    const Case cases[] = {
        { { QStringLiteral("-x"), QStringLiteral("-debug"), QStringLiteral("after") }, true, QStringLiteral("-debug"),
            QStringLiteral("after") },
        // The echo of the argument after a near miss shows that the scan went past it.
        { { QStringLiteral("-Debug"), QStringLiteral("final-argument") }, false, QStringLiteral("final-argument"),
            QString() },
        { { QStringLiteral("--debug"), QStringLiteral("final-argument") }, false, QStringLiteral("final-argument"),
            QString() },
    };
    for (const Case& c : cases) {
        const QString name = c.arguments.join(u' ');
        QDir().mkpath(ProgramFolders::dataFolder());
        QFile log(debugLog());
        ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
        log.write("old\n");
        log.close();
        QTemporaryDir runtime;
        Program program(c.arguments, runtime.path());
        ASSERT_TRUE(TestSupport::waitFor([&] { return program.errorOutput().contains(c.lastEchoed); }))
            << name.toStdString();
        ASSERT_TRUE(TestSupport::waitFor([&] { return !lockHolder().isEmpty(); }))
            << "no lock; errors: " << program.errorOutput();
        if (c.enabled) {
            EXPECT_TRUE(TestSupport::waitFor([] { return QFileInfo(debugLog()).size() == 0; })) << name.toStdString();
        } else {
            // A clear comes right after the switch, before the next argument is echoed.
            EXPECT_EQ(QFileInfo(debugLog()).size(), 4) << name.toStdString();
        }
        const QString echo = program.errorOutput();
        EXPECT_TRUE(echo.contains(QStringLiteral("velt-video-converter"))) << echo.toStdString();
        if (!c.notEchoed.isEmpty()) {
            EXPECT_FALSE(echo.contains(c.notEchoed)) << echo.toStdString();
        }
    }
}

TEST(Startup, AnAbnormalEndIsReportedAtTheNextStartAndItsFlagReset)
{
    WinIniFile logConfig(TGlobalOption::GetLogConfigFile());
    ASSERT_TRUE(logConfig.writeBool(QStringLiteral("status"), QStringLiteral("StartRecord"), true));
    QFile log(TGlobalOption::GetDvdLogFile());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    QTemporaryDir runtime;
    Program program({}, runtime.path());
    // The check follows the fade-in; its box then waits for the user.
    EXPECT_TRUE(TestSupport::waitFor([&] {
        return !logConfig.readBool(QStringLiteral("status"), QStringLiteral("StartRecord"), true);
    })) << "the start record stayed; errors: "
        << program.errorOutput();
    EXPECT_EQ(program.process().state(), QProcess::Running);
    QFile::remove(TGlobalOption::GetDvdLogFile());
}

// A start that holds the single-instance lock removes the work folders a killed run left in the data
// folder; a start that finds another instance running leaves that instance's folders alone. (A data folder
// of its own: the other tests of this program run jobs in theirs.)
TEST(Startup, OnlyAStartHoldingTheLockSweepsWorkFoldersLeftInTheDataFolder)
{
    QTemporaryDir runtime;
    QTemporaryDir dataHome;
    const QDir data(QDir(dataHome.path()).filePath(QStringLiteral("Morvanek/Velt Video Converter")));
    const QString left = data.filePath(QStringLiteral("job-Ab12Cd"));
    ASSERT_TRUE(QDir().mkpath(left));
    QFile copy(QDir(left).filePath(QStringLiteral("film.srt")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();

    auto first = std::make_unique<Program>(QStringList {}, runtime.path(), dataHome.path());
    const QString folder = privateLockFolder(dataHome.path());
    ASSERT_TRUE(TestSupport::waitFor([&] { return lockHolder(folder) == QString::number(first->pid()); }))
        << "the lock names " << lockHolder(folder) << "; errors: " << first->errorOutput();
    EXPECT_TRUE(TestSupport::waitFor([&] { return !QFileInfo::exists(left); })) << left << " stayed";

    // The running instance's own work folder, as a job of it would have made it.
    ASSERT_TRUE(QDir().mkpath(left));
    Program second({}, runtime.path(), dataHome.path());
    ASSERT_TRUE(second.process().waitForFinished(TestSupport::hangTimeout()));
    EXPECT_TRUE(QFileInfo::exists(left));
    first.reset();
}

namespace {

int modeOf(const QString& path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

} // namespace

// The program runs once per settings file, whatever environment starts it: with the session's runtime folder,
// with another one, or without any (su, ssh, a desktop entry that lost $XDG_RUNTIME_DIR). The lock is in a
// private folder of the data folder (mode 0700), and a second start on the same data folder, bare, with the
// switch, or with a file as a file manager starts it, ends at once while the first runs on.
TEST(Startup, ASecondStartInAnotherEnvironmentEndsAtOnce)
{
    QTemporaryDir runtime;
    QTemporaryDir otherRuntime;
    const struct {
        const char* name;
        std::optional<QString> first;
        std::optional<QString> second;
    } cases[] = {
        { "with a runtime folder, then without", runtime.path(), std::nullopt },
        { "without a runtime folder, then with", std::nullopt, runtime.path() },
        { "with two runtime folders", runtime.path(), otherRuntime.path() },
        { "without a runtime folder twice", std::nullopt, std::nullopt },
    };
    QTemporaryDir files;
    const QString video = QDir(files.path()).filePath(QStringLiteral("Holiday.mp4"));
    QFile file(video);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dataHome;
        const QString folder = privateLockFolder(dataHome.path());
        Program first({}, c.first, dataHome.path());
        ASSERT_TRUE(TestSupport::waitFor([&] { return lockHolder(folder) == QString::number(first.pid()); }))
            << "the lock names " << lockHolder(folder) << "; errors: " << first.errorOutput();
        EXPECT_EQ(modeOf(folder), 0700);
        const QStringList starts[] = { {}, { QStringLiteral("-debug") }, { video } };
        for (const QStringList& arguments : starts) {
            SCOPED_TRACE(arguments.join(u' ').toStdString());
            Program second(arguments, c.second, dataHome.path());
            ASSERT_TRUE(second.process().waitForFinished(TestSupport::hangTimeout())) << "a second instance runs";
            EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(second.process().exitCode(), 0);
        }
        EXPECT_EQ(first.process().state(), QProcess::Running);
        EXPECT_EQ(lockHolder(folder), QString::number(first.pid()));
        for (const QString& runtimeFolder : { runtime.path(), otherRuntime.path() }) {
            EXPECT_TRUE(
                QDir(runtimeFolder).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
                << "a lock went into the runtime folder";
        }
    }
}

// Where the private folder cannot hold the lock (mounted read-only), the start ends as for a running
// instance (status 0, nothing shown), its error output says why, and what was at the lock path stays as it
// was: a stale lock that could not be removed, a note of the user's that could not be moved aside.
TEST(Startup, WhereTheLockCannotBeMadeTheStartEndsSayingWhyAndKeepsWhatIsThere)
{
    const QByteArray stale = QByteArray("4242\nvelt-video-converter\nelsewhere.example\n");
    const struct {
        const char* name;
        std::optional<QByteArray> atTheLockPath;
        const char* said;
    } cases[] = {
        { "nothing", std::nullopt, "cannot be made" },
        { "a stale lock", stale, "Could not remove the lock" },
        { "a note", QByteArray("buy milk and bread\n"), "can be neither removed nor moved aside" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dataHome;
        const QString folder = privateLockFolder(dataHome.path());
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        const QString path = QDir(folder).filePath(QStringLiteral("VeltVideoConverter"));
        if (c.atTheLockPath) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.atTheLockPath);
            ASSERT_TRUE(file.flush());
            ASSERT_TRUE(file.setFileTime(
                QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC), QFileDevice::FileModificationTime));
        }
        Program program({}, std::nullopt, dataHome.path(), folder);
        ASSERT_TRUE(program.process().waitForFinished(TestSupport::hangTimeout()))
            << "the program runs without its lock; errors: " << program.errorOutput();
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0);
        const QString said = program.errorOutput();
        EXPECT_TRUE(said.contains(QLatin1String(c.said)) && said.contains(folder)
            && said.contains(QStringLiteral("without its single-instance lock the program does not start")))
            << said.toStdString();
        const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        EXPECT_EQ(left, c.atTheLockPath ? QStringList { QStringLiteral("VeltVideoConverter") } : QStringList {});
        if (c.atTheLockPath) {
            QFile kept(path);
            EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == *c.atTheLockPath) << "not left as it was";
        }
    }
}

// The private folder is taken only as the user's own with mode 0700: one with more permissions is set back to
// 0700 and holds the lock; a link is refused, nothing is made where it points, and the start ends (status 0,
// nothing shown), saying why on its error output.
TEST(Startup, APrivateLockFolderOfWrongModeIsMadePrivateAndALinkEndsTheStart)
{
    {
        QTemporaryDir dataHome;
        const QString folder = privateLockFolder(dataHome.path());
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        Program program({}, std::nullopt, dataHome.path());
        ASSERT_TRUE(TestSupport::waitFor([&] { return lockHolder(folder) == QString::number(program.pid()); }))
            << "the lock names " << lockHolder(folder) << "; errors: " << program.errorOutput();
        EXPECT_EQ(modeOf(folder), 0700);
    }
    QTemporaryDir dataHome;
    QTemporaryDir elsewhere;
    const QString folder = privateLockFolder(dataHome.path());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    Program program({}, std::nullopt, dataHome.path());
    ASSERT_TRUE(program.process().waitForFinished(TestSupport::hangTimeout()))
        << "the program runs without its lock; errors: " << program.errorOutput();
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_TRUE(program.errorOutput().contains(QStringLiteral("The private folder %1 is a link").arg(folder)))
        << program.errorOutput();
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
}
