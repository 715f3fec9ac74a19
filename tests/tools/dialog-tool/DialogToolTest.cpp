/*
 * Starts the dialog-inspect program as a child process with a dialog name and a list of steps,
 * then checks its exit code, the JSON on its standard output and the messages on its standard
 * error. Each test builds an argument list, hands it to dialogInspect and reads the returned
 * Inspected, so no window lives in the test process itself. The edit tests first write an item
 * description into a temporary folder, which has to outlive the run that reads it.
 */
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The two numbers are independent: exitCode 0 with result 2 is a successful run whose dialog was
// closed without being confirmed. The whole JSON is kept in output for members such as "notices"
// and "item", which have no field of their own.
struct Inspected {
    int exitCode = -1;
    int result = -1;
    QStringList texts;
    QString err;
    QJsonObject output;
};

// Blocks until the program ends or the hang timeout passes. A timeout is recorded as a failure but
// the function still returns, since the ASSERT macros cannot be used where a value is returned;
// tests that index into texts therefore assert exitCode first.
Inspected dialogInspect(const QStringList& arguments)
{
    QProcess process;
    process.start(TestSupport::programFolder() + QStringLiteral("dialog-inspect"), arguments);
    EXPECT_TRUE(process.waitForFinished(TestSupport::hangTimeout()));
    // Output that is not JSON parses to an empty object, which leaves texts empty and result at
    // -1.
    const QJsonObject output = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    QStringList texts;
    for (const QJsonValue& text : output.value(QStringLiteral("texts")).toArray())
        texts.append(text.toString());
    return { process.exitCode(), output.value(QStringLiteral("result")).toInt(-1), texts,
        QString::fromUtf8(process.readAllStandardError()), output };
}

// An 8 s clip of picture and sound, made once per recipe; empty when it could not be made.
QString editedClip()
{
    return TestMedia::ffmpegFixture(QStringLiteral("dialog-inspect-edit.mkv"),
        TestMedia::videoInput(8) + TestMedia::toneInput(8) + QStringList { "-shortest" });
}

// The clip's item as the job list stores it: 8 s of a 320 x 240 picture.
QByteArray videoItem(const QString& media)
{
    const QJsonObject video { { "Type", "Video" },
        { "VideoFile",
            QJsonObject { { "m_FilePath", media }, { "m_Duration", 8 },
                { "m_Video", QJsonArray { QJsonObject { { "m_Width", 320 }, { "m_Height", 240 } } } } } } };
    return QJsonDocument(video).toJson();
}

} // namespace

TEST(DialogInspect, ClicksTheNamedMemberAndPrintsTheResultAndTexts)
{
    QTemporaryDir folder;
    const QString shot = folder.filePath(QStringLiteral("options.png"));
    const Inspected options = dialogInspect({ "options", "--click", "DoneButton", "--shot", shot });
    ASSERT_EQ(options.exitCode, 0) << options.err.toStdString();
    EXPECT_EQ(options.result, 1);
    // The first four texts are compared with their order; the two checks after it only ask that a
    // choice is present somewhere, so other choices can be added without touching the test.
    EXPECT_EQ(options.texts.mid(0, 4),
        QStringList({ "Default Audio Language:", "Check for update:", "Snapshot Folder:", "Output Folder:" }));
    EXPECT_TRUE(options.texts.contains("Thai"));
    EXPECT_TRUE(options.texts.contains("Every Week"));
    // A missing or unreadable file loads as a null image of size 0 x 0, so this one check proves
    // both that the shot was written and that it has the right size.
    EXPECT_EQ(QImage(shot).size(), QSize(608, 302));
}

TEST(DialogInspect, ClosesByTheTitleStripAfterTheShot)
{
    QTemporaryDir folder;
    const QString shot = folder.filePath(QStringLiteral("note.png"));
    // With no click among the arguments the program closes the window itself, which gives result 2
    // where DoneButton gave 1.
    const Inspected note = dialogInspect({ "note", "--shot", shot });
    ASSERT_EQ(note.exitCode, 0) << note.err.toStdString();
    EXPECT_EQ(note.result, 2);
    EXPECT_TRUE(note.texts.contains("Title 1 is detected to be the main title of this DVD."));
    EXPECT_EQ(note.texts.mid(note.texts.size() - 2), QStringList({ "Continue", "Cancel" }));
    EXPECT_FALSE(QImage(shot).isNull());

    const Inspected log = dialogInspect({ "log", "--click", "ButtonClose" });
    ASSERT_EQ(log.exitCode, 0) << log.err.toStdString();
    EXPECT_EQ(log.result, 2);
    // Counting from the end keeps the check independent of how many texts come first: the row of
    // 36 equals signs is next to last, and the version line stands just before it.
    EXPECT_EQ(log.texts.at(log.texts.size() - 2), QString(36, u'='));
    EXPECT_TRUE(log.texts.at(log.texts.size() - 3).startsWith("Velt Video Converter V"));
}

TEST(DialogInspect, ShowsAProbedFilesInformation)
{
    const QString media = TestMedia::ffmpegFixture(QStringLiteral("dialog-inspect-info.mkv"),
        { "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:d=2", "-f", "lavfi", "-i",
            "sine=frequency=440:duration=2", "-c:v", "mpeg4", "-c:a", "mp2", "-shortest", "-f", "matroska" });
    ASSERT_FALSE(media.isEmpty());
    // The info dialog needs a file to describe; the same name without --probe is one of the
    // refused calls in RefusesUnknownDialogsAndMembers.
    const Inspected info = dialogInspect({ "info", "--probe", media, "--click", "ButtonClose" });
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_EQ(info.result, 2);
    EXPECT_TRUE(info.texts.contains("Duration:00:00:02")) << info.texts.join(" | ").toStdString();
}

TEST(DialogInspect, RefusesUnknownDialogsAndMembers)
{
    // An unknown dialog, a known dialog with an unknown member, info without its file, and no
    // arguments at all. Here 2 is the exit code of the process, not to be confused with result 2
    // of a closed dialog.
    for (const QStringList& arguments : { QStringList { "window" }, QStringList { "tag", "--click", "Nothing" },
             QStringList { "info" }, QStringList {} }) {
        const Inspected refused = dialogInspect(arguments);
        EXPECT_EQ(refused.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(refused.err.isEmpty());
    }
}

TEST(DialogInspect, EditRunsTheStepsInOrderAnswersTheNoticesAndPrintsTheStoredRecord)
{
    const QString media = editedClip();
    ASSERT_FALSE(media.isEmpty());
    QTemporaryDir folder;
    const QString item = folder.filePath(QStringLiteral("item.json"));
    ASSERT_TRUE(TestMedia::writeFile(item, videoItem(media)));

    // An end equal to the start is refused with a notice; the window stays open for the next steps.
    const Inspected edit = dialogInspect({ "edit", "--item", item, "--page", "0", "--set", "CheckBoxGeneral=true",
        "--set", "VolumeBar=9", "--set", "DateTimePickerEnd=00:00:00", "--click", "ChangeButtonDone", "--set",
        "DateTimePickerEnd=00:00:05", "--click", "ChangeButtonDone" });
    ASSERT_EQ(edit.exitCode, 0) << edit.err.toStdString();
    EXPECT_EQ(edit.result, 1);
    const QJsonArray notices = edit.output.value("notices").toArray();
    // Exactly one notice shows that the first Done was refused and the second, with the end moved
    // to 5 s, was accepted. The size is asserted because the next line reads element 0.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].toObject().value("text").toString(), QStringLiteral("Start time must smaller than end time"));
    const QJsonObject volume = edit.output.value("item").toObject().value("Volume").toObject();
    // Whole objects are compared, so an extra member in the stored volume would fail too. The
    // outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(volume, (QJsonObject { { "Enable", true }, { "Value", 9 } }));
    EXPECT_EQ(edit.texts.value(0), QFileInfo(media).fileName());
}

TEST(DialogInspect, EditOpensADiscTitleOnItsPageAndTheTitleStripClosesIt)
{
    QTemporaryDir folder;
    const QString item = folder.filePath(QStringLiteral("title.json"));
    ASSERT_TRUE(TestMedia::writeFile(item,
        R"({"Type": "DVDTitle", "Title": 0, "DvdData": {"DiscInfo": {"m_Titles": [{"m_TitleNo": 4, "m_Duration": 60}]}}})"));
    const QString shot = folder.filePath(QStringLiteral("edit.png"));
    const Inspected edit = dialogInspect({ "edit", "--item", item, "--page", "2", "--shot", shot });
    ASSERT_EQ(edit.exitCode, 0) << edit.err.toStdString();
    EXPECT_EQ(edit.result, 2);
    // isNull is false for an absent key, so this asks for an explicit null: closing without Done
    // stores no record.
    EXPECT_TRUE(edit.output.value("item").isNull());
    EXPECT_EQ(edit.texts.value(0), QStringLiteral("Current Title:4"));
    EXPECT_TRUE(edit.texts.contains(QStringLiteral("Crop Original:")));
    // The volume controls belong to another page, so their absence shows that only the page asked
    // for is reported.
    EXPECT_FALSE(edit.texts.contains(QStringLiteral("Volume:")));
    EXPECT_EQ(QImage(shot).size(), QSize(524, 593));

    const Inspected wrong = dialogInspect({ "edit", "--item", item, "--click", "NoSuchMember" });
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("NoSuchMember")));
}

// A UTF-8 subtitle file whose second cue holds a stray Latin-1 byte is taken as UTF-8; a file still refused is
// told why, in words that say what is wrong with it.
TEST(DialogInspect, EditTakesUtf8WithAStrayByteAndSaysWhyAFileIsRefused)
{
    const QString media = editedClip();
    ASSERT_FALSE(media.isEmpty());
    QTemporaryDir folder;
    const QString item = folder.filePath(QStringLiteral("item.json"));
    ASSERT_TRUE(TestMedia::writeFile(item, videoItem(media)));
    // The cases run in this order in one window. The usable file comes last, so the track stored
    // at the end can be told from the refused ones before it.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* refusal; // empty: taken
    } files[] = {
        { "empty.srt", "", "It is empty." },
        { "nul.srt", "1\n00:00:00,000 --> 00:00:01,000\nHello\n" + QByteArray(64, '\0'), "It is not a text file." },
        { "notes.srt", "milk\nbread\n", "It holds no subtitles that can be read." },
        { "stray.srt",
            "1\n00:00:01,000 --> 00:00:03,000\nCaf\xc3\xa9 cr\xc3\xa8me for two\n\n"
            "2\n00:00:04,000 --> 00:00:05,000\nD\xe9j\xc3\xa0 vu\n\n",
            "" },
    };
    QStringList steps
        = { "edit", "--item", item, "--page", "1", "--set", "CheckBoxSubtitle=true", "--click", "MyButtonExtra" };
    QStringList expected;
    for (const auto& file : files) {
        const QString path = folder.filePath(QLatin1String(file.name));
        ASSERT_TRUE(TestMedia::writeFile(path, file.bytes));
        // The answer to the file question is queued before the click that asks it; the slideshow
        // steps give it after the click instead.
        steps << "--answer" << path << "--click"
              << "ChangeButtonSubtitleAdd";
        if (*file.refusal)
            expected << QStringLiteral("This subtitle file cannot be used.\n") + QLatin1String(file.refusal);
    }
    const Inspected edit = dialogInspect(steps << "--click"
                                               << "ChangeButtonDone");
    ASSERT_EQ(edit.exitCode, 0) << edit.err.toStdString();
    EXPECT_EQ(edit.result, 1);
    QStringList notices;
    for (const QJsonValue& notice : edit.output.value("notices").toArray())
        notices << notice.toObject().value("text").toString();
    // Comparing the full lists checks the number and order of the notices: three refusals, and
    // none for stray.srt.
    EXPECT_EQ(notices, expected);
    const QJsonObject stored = edit.output.value("item").toObject();
    EXPECT_EQ(stored.value("SubtitleTrack").toObject().value("FileName").toString(), folder.filePath("stray.srt"))
        << QJsonDocument(stored).toJson().toStdString();
    // The lone byte 0xE9 followed by "j" is not valid UTF-8, so a strict check of the whole file
    // would not arrive at this code page.
    EXPECT_EQ(stored.value("SubtitleTrack").toObject().value("CodePage").toString(), QStringLiteral("UTF-8"));
}
