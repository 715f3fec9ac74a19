// The program as the user starts it: build/bin/velt-video-converter as a child process, with this test
// program's private folders and the offscreen platform.

#include "foundation/GlobalOption.h"
#include "platform/ProgramFolders.h"
#include "platform/WinIniFile.h"
#include "support/TestSupport.h"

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
    // No runtime folder: $XDG_RUNTIME_DIR is not set, as in a session that names none.
    explicit Program(const QStringList& arguments = {}, const std::optional<QString>& runtimeFolder = std::nullopt,
        const QString& dataHome = QString())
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
        m_process.start(ProgramFolders::programFolder() + QStringLiteral("velt-video-converter"), arguments);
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

// The first line of the lock file: the process holding it.
QString lockHolder(const QString& runtimeFolder)
{
    QFile lock(QDir(runtimeFolder).filePath(QStringLiteral("VeltVideoConverter")));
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
    ASSERT_TRUE(TestSupport::waitFor([&] { return lockHolder(runtime.path()) == QString::number(first->pid()); }))
        << "the lock names " << lockHolder(runtime.path()) << "; errors: " << first->errorOutput();

    Program second({}, runtime.path());
    ASSERT_TRUE(second.process().waitForFinished(TestSupport::hangTimeout()));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(first->process().state(), QProcess::Running);

    first->process().kill();
    first->process().waitForFinished(TestSupport::hangTimeout());
    Program third({}, runtime.path());
    EXPECT_TRUE(TestSupport::waitFor([&] { return lockHolder(runtime.path()) == QString::number(third.pid()); }))
        << "the lock names " << lockHolder(runtime.path()) << "; errors: " << third.errorOutput();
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
        ASSERT_TRUE(TestSupport::waitFor([&] { return !lockHolder(runtime.path()).isEmpty(); }))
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
    ASSERT_TRUE(TestSupport::waitFor([&] { return lockHolder(runtime.path()) == QString::number(first->pid()); }))
        << "the lock names " << lockHolder(runtime.path()) << "; errors: " << first->errorOutput();
    EXPECT_TRUE(TestSupport::waitFor([&] { return !QFileInfo::exists(left); })) << left << " stayed";

    // The running instance's own work folder, as a job of it would have made it.
    ASSERT_TRUE(QDir().mkpath(left));
    Program second({}, runtime.path(), dataHome.path());
    ASSERT_TRUE(second.process().waitForFinished(TestSupport::hangTimeout()));
    EXPECT_TRUE(QFileInfo::exists(left));
    first.reset();
}

namespace {

// The private folder that holds the lock of a session without a runtime folder, in the data folder of the
// data home.
QString privateLockFolder(const QString& dataHome)
{
    return QDir(dataHome).filePath(QStringLiteral("Morvanek/Velt Video Converter/lock"));
}

int modeOf(const QString& path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

} // namespace

// In a session that names no runtime folder the program still runs once per user: the lock goes into a private
// folder of the data folder (mode 0700), and a second start, bare, with the switch, or with a file as a file
// manager starts it, ends at once while the first runs on.
TEST(Startup, WithoutARuntimeFolderASecondStartStillEndsAtOnce)
{
    QTemporaryDir dataHome;
    QTemporaryDir files;
    const QString video = QDir(files.path()).filePath(QStringLiteral("Holiday.mp4"));
    QFile file(video);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = privateLockFolder(dataHome.path());
    Program first({}, std::nullopt, dataHome.path());
    ASSERT_TRUE(TestSupport::waitFor([&] { return lockHolder(folder) == QString::number(first.pid()); }))
        << "the lock names " << lockHolder(folder) << "; errors: " << first.errorOutput();
    EXPECT_EQ(modeOf(folder), 0700);
    const QStringList starts[] = { {}, { QStringLiteral("-debug") }, { video } };
    for (const QStringList& arguments : starts) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        Program second(arguments, std::nullopt, dataHome.path());
        ASSERT_TRUE(second.process().waitForFinished(TestSupport::hangTimeout())) << "a second instance runs";
        EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.process().exitCode(), 0);
    }
    EXPECT_EQ(first.process().state(), QProcess::Running);
    EXPECT_EQ(lockHolder(folder), QString::number(first.pid()));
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
