/*
 * Runs AbnormalEnd::TakeRecord against real files. Each table row first deletes the log config and
 * the DVD log, puts back only what it names, and then calls twice. The first call must report only
 * when the flag is "1" and the log exists. After it the flag reads "0", so the second call,
 * standing for the next start, reports nothing.
 */
#include "ui/main/AbnormalEnd.h"

#include "foundation/GlobalOption.h"
#include "platform/WinIniFile.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(AbnormalEnd, ReportsAFlaggedRunWithItsLogAndAlwaysResetsTheFlag)
{
    struct Case {
        const char* name;
        const char* flag; // null: no key
        bool dvdLog;
        bool reported;
    };
    const Case cases[] = {
        { "flagged with log", "1", true, true },
        { "flagged without log", "1", false, false },
        { "clear with log", "0", true, false },
        { "no key", nullptr, true, false },
        { "no file", nullptr, false, false },
    };
    for (const Case& c : cases) {
        QFile::remove(TGlobalOption::GetLogConfigFile());
        QFile::remove(TGlobalOption::GetDvdLogFile());
        WinIniFile logConfig(TGlobalOption::GetLogConfigFile());
        if (c.flag) {
            ASSERT_TRUE(logConfig.writeString(QStringLiteral("status"), QStringLiteral("StartRecord"), c.flag));
        }
        if (c.dvdLog) {
            QFile log(TGlobalOption::GetDvdLogFile());
            ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(AbnormalEnd::TakeRecord(), c.reported) << c.name;
        // The default is an empty string, so a missing key cannot pass for a reset one: "no key"
        // and "no file" need a written "0".
        EXPECT_EQ(logConfig.readString(QStringLiteral("status"), QStringLiteral("StartRecord"), QString()), u"0")
            << c.name;
        EXPECT_FALSE(AbnormalEnd::TakeRecord()) << c.name << ": the next start";
    }
    QFile::remove(TGlobalOption::GetDvdLogFile());
}
