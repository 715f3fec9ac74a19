/*
 * Checks the text that TraceLog and GetShortPath leave in the debug log, read back through a
 * LogCapture that each test creates before the calls it examines. GetShortPath is also checked for
 * its result: the path's UTF-8 bytes, or an empty array when the file is missing.
 */
#include "platform/DebugLog.h"
#include "platform/EngineDiagnostics.h"
#include "platform/ShortPath.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::LogCapture;

TEST(TraceLog, WritesFunctionLineAndFormattedMessage)
{
    LogCapture log;
    TraceLog("CTransform::InitLib", 42, "loaded %s with %d entries", "TransformEffect", 3);
    EXPECT_TRUE(log.text().contains(QStringLiteral("<CTransform::InitLib(42)>-loaded TransformEffect with 3 entries")));
}

TEST(TraceLog, CutsLongMessagesAndWritesNothingWhileOff)
{
    LogCapture log;
    // 3000 characters go in and fewer than 1024 may come out, so the message must be cut.
    const std::string longText(3000, 'x');
    TraceLog("F", 1, "%s", longText.c_str());
    const QString text = log.text();
    EXPECT_TRUE(text.contains(QStringLiteral("<F(1)>-x")));
    EXPECT_LT(text.count(u'x'), 1024);

    // Emptied first, so that the final check sees only what the call with the log off might write.
    DebugLog::clear();
    DebugLog::setEnabled(false);
    TraceLog("F", 2, "hidden");
    EXPECT_TRUE(log.text().isEmpty());
}

TEST(GetShortPath, ExistingPathIsUnchangedAndMissingPathIsEmptyWithALogLine)
{
    LogCapture log;
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("Fïlm 1.mkv"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(GetShortPath(existing), existing.toUtf8());
    EXPECT_TRUE(log.text().contains(QStringLiteral("Get Short Path") + existing));
    EXPECT_EQ(GetShortPath(dir.filePath(QStringLiteral("missing.mkv"))), QByteArray());
    // Error 2 is ENOENT, no such file.
    EXPECT_TRUE(log.text().contains(QStringLiteral("GetShortPathName Error!2")));
}
