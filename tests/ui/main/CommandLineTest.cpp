/*
 * Checks what CommandLine::Scan does with its arguments. The helper runs it against a throwaway
 * log file while a Qt message handler gathers the echo in one file-wide list, which is cleared
 * before each run. The tests expect only the exact "-debug" to switch the log on, empty it and
 * stop the echo, and expect no echo without a logging rule.
 */
#include "ui/main/CommandLine.h"

#include "platform/DebugLog.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList echoed;

void recordEcho(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // While installed, the handler receives the messages of every category, so others are dropped
    // here.
    if (QByteArrayView(context.category) == "velt.commandline")
        echoed.append(message);
}

// Scans the arguments with the echo recorded; the log points at a private file holding "old".
struct ScanResult {
    bool logEnabled;
    bool logEmptied;
    QStringList echo;
};

ScanResult scan(const QStringList& arguments)
{
    QTemporaryDir dir;
    const QString logFile = dir.filePath(QStringLiteral("debug.log"));
    QFile file(logFile);
    // EXPECT, because an ASSERT returns without a value and this function has to return a result.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    DebugLog::setFilePath(logFile);
    // The log starts enabled, so a case that expects false shows that Scan turned it off and did
    // not just leave it alone.
    DebugLog::setEnabled(true);
    echoed.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("velt.commandline.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(recordEcho);
    CommandLine::Scan(arguments);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // Read before the two resets below and before the temporary folder goes with this scope.
    ScanResult result { DebugLog::isEnabled(), QFileInfo(logFile).size() == 0, echoed };
    DebugLog::setEnabled(false);
    DebugLog::setFilePath(QString());
    return result;
}

} // namespace

TEST(CommandLine, OnlyTheExactSwitchEnablesAndEmptiesTheLogAndEndsTheEcho)
{
    struct Case {
        QStringList arguments;
        bool enabled;
        QStringList echo;
    };
    const QString program = QStringLiteral("/opt/velt/velt-video-converter");
    // In the third case the echo keeps "-debug" but nothing behind it, so "secret" and "-x" stay
    // out. Another case, a second dash or a trailing blank makes it an ordinary argument.
    const Case cases[] = {
        { { program }, false, { program } },
        { { program, QStringLiteral("-debug") }, true, { program, QStringLiteral("-debug") } },
        { { program, QStringLiteral("a"), QStringLiteral("-debug"), QStringLiteral("secret"), QStringLiteral("-x") },
            true, { program, QStringLiteral("a"), QStringLiteral("-debug") } },
        { { program, QStringLiteral("-Debug") }, false, { program, QStringLiteral("-Debug") } },
        { { program, QStringLiteral("--debug") }, false, { program, QStringLiteral("--debug") } },
        { { program, QStringLiteral("-debug ") }, false, { program, QStringLiteral("-debug ") } },
        { { program, QString() }, false, { program, QString() } },
    };
    for (const Case& c : cases) {
        const ScanResult result = scan(c.arguments);
        const QString name = c.arguments.join(u' ');
        EXPECT_EQ(result.logEnabled, c.enabled) << name.toStdString();
        EXPECT_EQ(result.logEmptied, c.enabled) << name.toStdString();
        EXPECT_EQ(result.echo, c.echo) << name.toStdString();
    }
}

TEST(CommandLine, TheEchoIsSilentByDefault)
{
    echoed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordEcho);
    CommandLine::Scan({ QStringLiteral("/bin/program"), QStringLiteral("x") });
    qInstallMessageHandler(previous);
    EXPECT_TRUE(echoed.isEmpty());
}

TEST(CommandLine, RawArgumentsKeepEveryEntryInOrder)
{
    char program[] = "/bin/velt";
    char style[] = "-style";
    char fusion[] = "fusion";
    char debug[] = "-debug";
    // QApplication takes "-style fusion" out of argv for itself, so this pair shows that the raw
    // list still holds it.
    char* argv[] = { program, style, fusion, debug, nullptr };
    EXPECT_EQ(CommandLine::RawArguments(4, argv),
        (QStringList { QStringLiteral("/bin/velt"), QStringLiteral("-style"), QStringLiteral("fusion"),
            QStringLiteral("-debug") }));
}
