/*
 * Checks what the log window puts together from the settings and the log files of the last run,
 * and what its copy button and mail address do. Helpers write those files first, then a form is
 * made and shown, and its text is compared line by line. The job kind stored in config.ini decides
 * whether the DVD parts appear. The copy test also compares the files' bytes before and after.
 */
#include "DialogTestSupport.h"
#include "RunClicking.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/DataCenter.h"
#include "foundation/GlobalOption.h"
#include "platform/WinIniFile.h"
#include "ui/dialogs/LinkLabel.h"
#include "ui/dialogs/LogUnit.h"
#include "ui/dialogs/MsgUnit.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace DialogTest;

namespace {

const QString Separator(36, u'=');

QString versionLine()
{
    return TDataCenter::Instance()->FileDescription + QStringLiteral(" V") + TDataCenter::Instance()->ProductVersion;
}

void setLastJob(const QString& kind)
{
    // A failed assertion in a helper returns from the helper only; the calling test is marked as
    // failed but goes on.
    ASSERT_TRUE(
        TGlobalOption::OpenConfigFile().writeString(QStringLiteral("SysConfig"), QStringLiteral("lastjob"), kind));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file closes when this object goes out of scope, so the bytes are written out before a
    // form reads them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The last run's files as the profile chooser and the engines leave them.
void writeLastRun(const QString& kind)
{
    setLastJob(kind);
    WinIniFile logConfig(TGlobalOption::GetLogConfigFile());
    ASSERT_TRUE(logConfig.writeString(QStringLiteral("Profile"), QStringLiteral("Format"), QStringLiteral("MP4")));
    // A key with an empty value must still be shown, as "Key=".
    ASSERT_TRUE(logConfig.writeString(QStringLiteral("Profile"), QStringLiteral("Key"), QString()));
    ASSERT_TRUE(logConfig.writeString(QStringLiteral("convert"), QStringLiteral("Title"), QStringLiteral("2")));
    // One line ends with CR LF and the next with LF, while the engine log below has no final line
    // feed. The expected lists show neither a stray CR nor a blank line for these.
    writeFile(TGlobalOption::GetTitleLogFile(), "title one\r\ntitle two\n");
    writeFile(TGlobalOption::GetDvdLogFile(), "frame=10\nframe=20");
}

QStringList shownLines(TLogForm& form)
{
    form.show();
    return form.LogMemo->toPlainText().split(u'\n');
}

QStringList watchedFiles()
{
    return { TGlobalOption::GetConfigDir() + QStringLiteral("config.ini"), TGlobalOption::GetLogConfigFile(),
        TGlobalOption::GetTitleLogFile(), TGlobalOption::GetDvdLogFile() };
}

} // namespace

TEST(TLogForm, BeforeAnyRunShowsTheVersionAndOneSeparator)
{
    TLogForm absent(nullptr);
    EXPECT_EQ(shownLines(absent), QStringList({ versionLine(), Separator }));
    EXPECT_TRUE(versionLine().startsWith(QStringLiteral("Velt Video Converter V")));
    // An empty job kind counts as no run, so the profile written next must not be shown.
    setLastJob(QString());
    WinIniFile(TGlobalOption::GetLogConfigFile())
        .writeString(QStringLiteral("Profile"), QStringLiteral("Format"), QStringLiteral("MP4"));
    TLogForm empty(nullptr);
    EXPECT_EQ(shownLines(empty), QStringList({ versionLine(), Separator }));
}

TEST(TLogForm, AssemblesAVideoOrADvdRun)
{
    struct Case {
        const char* lastJob;
        QStringList lines;
    };
    // The kind "DVD" in capitals also yields this list: only the lower-case "dvd" brings in the
    // title parts.
    const QStringList videoRun { versionLine(), Separator, QStringLiteral("Format=MP4"), QStringLiteral("Key="),
        Separator, QStringLiteral("frame=10"), QStringLiteral("frame=20"), Separator };
    const Case cases[] = {
        { "video", videoRun },
        { "DVD", videoRun },
        { "dvd",
            { versionLine(), Separator, QStringLiteral("Format=MP4"), QStringLiteral("Key="), Separator,
                QStringLiteral("Title=2"), Separator, QStringLiteral("title one"), QStringLiteral("title two"),
                Separator, QStringLiteral("frame=10"), QStringLiteral("frame=20"), Separator } },
    };
    for (const Case& c : cases) {
        writeLastRun(QString::fromLatin1(c.lastJob));
        TLogForm form(nullptr);
        EXPECT_EQ(shownLines(form), c.lines) << c.lastJob;
    }
}

TEST(TLogForm, UnreadableOrMissingFilesLeaveTheirPartsEmpty)
{
    writeLastRun(QStringLiteral("dvd"));
    ASSERT_TRUE(QFile::remove(TGlobalOption::GetTitleLogFile()));
    // A folder now stands where the title log was, so the path exists but cannot be read as a
    // file.
    ASSERT_TRUE(QDir().mkpath(TGlobalOption::GetTitleLogFile()));
    // Neither of the two bytes can occur in UTF-8, so each becomes a replacement mark and the rest
    // of the line survives.
    writeFile(TGlobalOption::GetDvdLogFile(), "bad \xff\xfe bytes\n");
    // Without this file the profile and title parts are empty too. Their separators remain, which
    // gives the four in a row before the engine's line.
    ASSERT_TRUE(QFile::remove(TGlobalOption::GetLogConfigFile()));
    TLogForm form(nullptr);
    EXPECT_EQ(shownLines(form),
        QStringList({ versionLine(), Separator, Separator, Separator, Separator,
            QStringLiteral("bad \uFFFD\uFFFD bytes"), Separator }));
}

TEST(TLogForm, CopiesTheTextsOwnLinesEachWithCrLfAndSaysSo)
{
    writeLastRun(QStringLiteral("video"));
    // The line of 2000 characters must be copied as one line, however the memo wraps it on screen.
    writeFile(TGlobalOption::GetDvdLogFile(), QByteArray(2000, 'x') + "\nlast");
    // Taken before the form exists, so the comparison at the end covers showing the window as well
    // as copying.
    const QList<QByteArray> before = fileContents(watchedFiles());
    TLogForm form(nullptr);
    const QStringList lines = shownLines(form);
    ModalAnswerer answerer;
    int boxWidth = 0;
    answerer.onWindow = [&](TVariableForm& box) { boxWidth = box.width(); };
    form.CopyButtonClick(form.CopyButton);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // Each line has its own CR LF, the last one included, so there are as many line ends as lines.
    EXPECT_EQ(copied.count(QStringLiteral("\r\n")), lines.size());
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_TRUE(answerer.seen().constFirst().startsWith(QStringLiteral("The text has been copied to clipboard. \n")));
    EXPECT_EQ(boxWidth, 366);
    EXPECT_EQ(fileContents(watchedFiles()), before);
}

TEST(TLogForm, TheAddressContinuesTheRequestAndStartsAMail)
{
    OpenedRecorder opened;
    TLogForm form(nullptr);
    form.show();
    // The address starts 3 pixels past the right edge of the text before it, so that the two read
    // as one sentence.
    EXPECT_EQ(form.Label7->x(), form.Label3->x() + form.Label3->width() + 3);
    click(form.Label7);
    EXPECT_EQ(opened.addresses,
        QStringList({ QStringLiteral("mailto:") + form.Label7->text() + QStringLiteral("?subject=Velt Video Converter")
            + TDataCenter::Instance()->ProductVersion + QStringLiteral(" Log File") }));
    EXPECT_EQ(runClicking(form, form.ButtonClose), ModalResult::Cancel);
}
