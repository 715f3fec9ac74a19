// Subtitles through the ffmpeg-style job: character sets and the program's own font set-up.
#include "JobTestSupport.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "foundation/GlobalOption.h"
#include "jobs/FFmpeg.h"
#include "platform/ProgramFolders.h"
#include "support/LogCapture.h"
#include "support/SubtitleRecipes.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TVideoConverter;
using namespace JobTest;
using namespace JobResult;

namespace {

// Instead of burning the subtitle in, the engine reads the file the job prepared for it back into a
// UTF-8 subtitle file: what the engine read is what would have been burnt in.
class ReadBackCmd : public ScriptedCmd {
public:
    explicit ReadBackCmd(QString output)
        : m_output(std::move(output))
    {
    }
    bool BuildCommand(TDataBase& item) override
    {
        const auto& track = dynamic_cast<TVideoData&>(item).VideoEditInfo.SubtitleTrack;
        codePage = track.CodePage;
        vector = { "Mencoder", "-d", "-y", "-i", track.FileName.toUtf8(), m_output.toUtf8() };
        return ScriptedCmd::BuildCommand(item);
    }
    QString codePage;

private:
    QString m_output;
};

QByteArray subtitleFile(const QByteArray& line)
{
    return "1\n00:00:00,000 --> 00:00:01,000\n" + line + "\n\n2\n00:00:01,000 --> 00:00:02,000\n" + line + "\n";
}

QByteArray encoded(const QString& text, const char* charset)
{
    QStringEncoder encoder(charset);
    return encoder(text);
}

// What a job made of a clip burning in the subtitle file reported, and how often it built its command.
struct SubtitleRun {
    QList<int> codes;
    int builds = 0;
};

SubtitleRun runWithSubtitleFile(const QString& subtitle, const QString& output)
{
    auto item = videoItem(clip(), output);
    if (!item) {
        ADD_FAILURE() << "no clip";
        return {};
    }
    useSubtitleFile(*item, subtitle);
    ScriptedCmd cmd;
    RecordingWindow window;
    TFFmpeg job(&window);
    job.Cmd = &cmd;
    job.SetArgument(item.get());
    EXPECT_TRUE(runJob(job, window));
    return { window.codes(), cmd.builds };
}

// What the engine was given of a subtitle file: the run's codes, the code page it was told and the text it
// read.
struct EngineRead {
    QList<int> codes;
    QString codePage;
    QByteArray text;
};

// Converts the clip into `folder` with `subtitles` as its subtitle file; a step that fails is the test's fatal
// failure.
void convertWithSubtitles(const QTemporaryDir& folder, const QString& subtitles, EngineRead& read)
{
    auto item = videoItem(clip(), folder.filePath(QStringLiteral("out.mp4")));
    ASSERT_TRUE(item);
    useSubtitleFile(*item, subtitles);
    const QString readBack = folder.filePath(QStringLiteral("read-back.srt"));
    ReadBackCmd cmd(readBack);
    RecordingWindow window;
    TFFmpeg job(&window);
    job.Cmd = &cmd;
    job.SetArgument(item.get());
    ASSERT_TRUE(runJob(job, window));
    read = { window.codes(), cmd.codePage, readFile(readBack) };
}

} // namespace

// Text that is valid UTF-8 is taken as UTF-8: detection would guess a single-byte set for a text with few
// accented letters and garble it. Text in other sets is converted from the set detection names.
TEST(FFmpegSubtitles, TheEngineReadsTheTextAsItWasWritten)
{
    struct Case {
        const char* name;
        QString text;
        const char* charset;
    };
    const Case cases[] = {
        { "UTF-8 with one accented letter", QStringLiteral("The caf\u00e9 is closed."), "UTF-8" },
        { "Latin-1",
            QStringLiteral("Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e, d\u00e9j\u00e0 vu, tr\u00e8s ch\u00e8re "
                           "\u00e9l\u00e8ve, \u00e0 bient\u00f4t"),
            "ISO-8859-1" },
        { "Windows-1251",
            QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442, \u043a\u0430\u043a \u0434\u0435\u043b\u0430? "
                           "\u042d\u0442\u043e \u043f\u0440\u043e\u0432\u0435\u0440\u043a\u0430 "
                           "\u0441\u0443\u0431\u0442\u0438\u0442\u0440\u043e\u0432 \u0434\u043b\u044f "
                           "\u0444\u0438\u043b\u044c\u043c\u0430."),
            "windows-1251" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString subtitles = folder.filePath(QStringLiteral("film.srt"));
        const QByteArray written = subtitleFile(encoded(c.text, c.charset));
        ASSERT_TRUE(writeFile(subtitles, written));
        EngineRead read;
        convertWithSubtitles(folder, subtitles, read);
        ASSERT_FALSE(testing::Test::HasFatalFailure());

        EXPECT_EQ(read.codes, QList<int> { Success });
        EXPECT_EQ(read.codePage, QStringLiteral("UTF-8"));
        EXPECT_TRUE(QString::fromUtf8(read.text).contains(c.text)) << read.text.toStdString();
        EXPECT_EQ(readFile(subtitles), written);
    }
}

// A UTF-8 file with a Latin-1 letter in its second cue keeps both cues: the engine reads the stray byte as a
// replacement mark, as players show it, from a copy; the user's file stays as it was.
TEST(FFmpegSubtitles, AStrayByteInUtf8TextIsReadAsAReplacementMark)
{
    QTemporaryDir folder;
    const QString subtitles = folder.filePath(QStringLiteral("film.srt"));
    const QByteArray written = "1\n00:00:00,000 --> 00:00:01,000\nCaf\xc3\xa9 cr\xc3\xa8me for two\n\n"
                               "2\n00:00:01,000 --> 00:00:02,000\nD\xe9j\xc3\xa0 vu\n";
    ASSERT_TRUE(writeFile(subtitles, written));
    EngineRead read;
    convertWithSubtitles(folder, subtitles, read);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    EXPECT_EQ(read.codes, QList<int> { Success });
    EXPECT_EQ(read.codePage, QStringLiteral("UTF-8"));
    const QString text = QString::fromUtf8(read.text);
    EXPECT_TRUE(text.contains(QStringLiteral("Caf\u00e9 cr\u00e8me for two"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("D\ufffdj\u00e0 vu"))) << text.toStdString();
    EXPECT_EQ(readFile(subtitles), written);
}

// The engine's subtitle renderer gets the program's font set-up, which names the program's Fonts folder
// and keeps its cache in the data folder.
TEST(FFmpegSubtitles, BurntInSubtitlesUseTheProgramsFontSetup)
{
    const QByteArray setup = readFile(TestSupport::programFolder() + QStringLiteral("font/fonts.conf"));
    ASSERT_TRUE(setup.contains("<dir prefix=\"relative\">../Fonts</dir>")) << setup.toStdString();

    QTemporaryDir folder;
    const QString subtitles = folder.filePath(QStringLiteral("film.srt"));
    ASSERT_TRUE(writeFile(subtitles, subtitleFile("The caf\xc3\xa9 is closed.")));
    auto item = videoItem(clip(), folder.filePath(QStringLiteral("out.mp4")));
    ASSERT_TRUE(item);
    useSubtitleFile(*item, subtitles);
    TestSupport::LogCapture log;
    RecordingWindow window;
    TFFmpeg job(&window);
    job.Cmd = ConverterCmd::GetFfmpegCmdManager()->FindCmd(QStringLiteral("Video_To_H264_With_AVEncoder"));
    job.SetArgument(item.get());
    ASSERT_TRUE(runJob(job, window));

    EXPECT_EQ(window.codes(), QList<int> { Success });
    EXPECT_EQ(mediaSeconds(folder.filePath(QStringLiteral("out.mp4"))), 2);
    EXPECT_TRUE(log.text().contains(QStringLiteral("subtitles=filename=subtitle.srt")));
    // The renderer's font choice, as the engine logged it during the run.
    const QByteArray engineLog = readFile(TGlobalOption::GetDvdLogFile());
    EXPECT_TRUE(engineLog.contains("fontselect")) << engineLog.toStdString();
    EXPECT_TRUE(
        engineLog.contains(QFile::encodeName(TestSupport::programFolder() + QStringLiteral("Fonts/DejaVuSans"))))
        << engineLog.toStdString();
    EXPECT_TRUE(QDir(ProgramFolders::dataFolder() + QStringLiteral("fontconfig")).exists());
}

// Burning in nothing where the user chose a subtitle would report a wrong output as a success.
TEST(FFmpegSubtitles, ASubtitleFileThatCannotBeReadFailsTheStep)
{
    QTemporaryDir folder;
    const SubtitleRun run
        = runWithSubtitleFile(folder.filePath(QStringLiteral("gone.srt")), folder.filePath(QStringLiteral("out.mp4")));
    EXPECT_EQ(run.codes, QList<int> { Failed });
    EXPECT_EQ(run.builds, 0);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// A stored record may name a file that has grown, been emptied or been replaced since it was chosen.
TEST(FFmpegSubtitles, ARefusedSubtitleFileNeverReachesTheEngine)
{
    QTemporaryDir folder;
    const auto recipes = SubtitleRecipes::make(folder.path());
    ASSERT_FALSE(recipes.isEmpty());
    for (const auto& recipe : recipes) {
        if (!recipe.refused())
            continue;
        SCOPED_TRACE(recipe.name.toStdString());
        const SubtitleRun run = runWithSubtitleFile(recipe.path, folder.filePath(QStringLiteral("out.mp4")));
        EXPECT_EQ(run.codes, QList<int> { Failed });
        EXPECT_EQ(run.builds, 0);
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("out.mp4"))));
    }
}
