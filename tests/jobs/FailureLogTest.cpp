/*
 * Checks the two things a conversion leaves on disk for diagnosis: the engine's text output and a
 * keyed record of the title being converted. The log tests feed lines to a recorder between its
 * start and stop, then compare the whole file, so a lost line or a stray progress line fails them.
 * The record tests build a title in a fixture, change it, call WriteConvertRecord and read keys
 * back from the file. Both paths come from TGlobalOption, so tests share those files, and the
 * order of start, write, stop and delete matters.
 */
#include "JobTestSupport.h"

#include "foundation/GlobalOption.h"
#include "items/DvdData.h"
#include "jobs/FFmpeg.h"
#include "jobs/FailureLog.h"
#include "platform/WinIniFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TVideoConverter;
using namespace JobTest;
using namespace JobMessage;
using namespace JobResult;

TEST(FailureLog, EngineLinesReachTheLogWithoutProgressLines)
{
    TFFmpeg::StartRecordLog();
    EXPECT_TRUE(startRecord());
    TFFmpeg::EngineLogCallback("Input #0, lavfi\n");
    TFFmpeg::EngineLogCallback("frame=   25 fps=0.0 q=-1.0 size=0kB\n");
    // The message arrives without its line end, which follows in a call of its own. The log must
    // join the two, giving one line and no extra break.
    TFFmpeg::EngineLogCallback("Error while opening encoder");
    TFFmpeg::EngineLogCallback("\n");
    TFFmpeg::StopRecordLog();
    // Lines after the log is closed are lost.
    TFFmpeg::EngineLogCallback("late\n");
    EXPECT_TRUE(startRecord());
    EXPECT_EQ(readFile(TGlobalOption::GetDvdLogFile()), QByteArray("Input #0, lavfi\nError while opening encoder\n"));

    // Stopping leaves startRecord() true; deleting turns it false, yet the log file itself stays
    // on disk.
    TFFmpeg::DeleteLog();
    EXPECT_FALSE(startRecord());
    EXPECT_TRUE(QFile::exists(TGlobalOption::GetDvdLogFile()));
}

TEST(FailureLog, TheMencoderStyleLogDropsItsOwnProgressLines)
{
    // The constructor argument is the prefix that marks progress. With "Pos:" the Pos line is
    // dropped, while "frame=1", which the FFmpeg log above would filter, is kept.
    TEngineLog log("Pos:");
    log.StartRecordLog();
    log.WriteLine("Pos:   1.0s     25f (10%)\n");
    log.WriteLine("frame=1\n");
    log.DeleteLog();
    EXPECT_EQ(readFile(TGlobalOption::GetDvdLogFile()), QByteArray("frame=1\n"));
    EXPECT_FALSE(startRecord());
}

TEST(FailureLog, BlocksOfLinesReachTheLogWithoutTheirProgressLines)
{
    TEngineLog log("Pos:");
    log.StartRecordLog();
    // One call carries four lines, two of them progress, so the filter has to work on each line
    // and not on the whole block.
    log.WriteLines("MEncoder\nPos:   1.0s     25f (10%)\n[dvd @ 0x1]buffer underflow\nPos:   2.0s     50f (20%)\n");
    log.WriteLines("Pos:   3.0s     75f (30%)\n");
    // This line is cut between calls: its end is the first character of the next block, which then
    // goes on with a line of its own.
    log.WriteLines("Video stream: 5018.433 kbit/s");
    log.WriteLines("\nExiting...\n");
    log.StopRecordLog();
    log.WriteLines("late\n");
    EXPECT_EQ(readFile(TGlobalOption::GetDvdLogFile()),
        QByteArray("MEncoder\n[dvd @ 0x1]buffer underflow\nVideo stream: 5018.433 kbit/s\nExiting...\n"));
    EXPECT_TRUE(startRecord());
    log.DeleteLog();
}

// Holds a complete, valid title that each test then alters. The title is built from the addresses
// of info and disc, so it is declared after them and destroyed before them.
class ConvertRecord : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        disc.DiscInfo = std::make_unique<CompactDiscInfo>();
        disc.DiscInfo->m_DiscPath = QStringLiteral("/media/disc.iso");
        disc.DiscInfo->m_VolumeName = QStringLiteral("FILM");
        info.m_TitleNo = 4;
        title = std::make_unique<TTitleData>(&info, &disc);
        title->Global.ThreadNum = 3;
        title->Global.UseSafeMode = true;
        // Neither new nor new/sub exists yet, so finding the folder later proves that writing the
        // record created it.
        title->Target.OutputFile = folder.filePath(QStringLiteral("new/sub/title4.avi"));
    }

    QString read(const char* key) const
    {
        return WinIniFile(TGlobalOption::GetLogConfigFile())
            .readString(QStringLiteral("convert"), QString::fromLatin1(key), QStringLiteral("<none>"));
    }

    QTemporaryDir folder;
    TDvdData disc;
    MediaFileInfo info;
    std::unique_ptr<TTitleData> title;
};

TEST_F(ConvertRecord, WritesTheTitleAndCreatesItsOutputFolder)
{
    // The stream number 129 is set along with an external file. The file wins: AudioFile is
    // written and AudioID stays absent until External is cleared below.
    title->VideoEditInfo.AudioTrack = { true, 129, 1, true, QStringLiteral("/m/dub.ac3") };
    title->VideoEditInfo.SubtitleTrack.Enable = true;
    title->VideoEditInfo.SubtitleTrack.External = true;
    title->VideoEditInfo.SubtitleTrack.FileName = QStringLiteral("/m/film.srt");
    title->VideoEditInfo.SubtitleTrack.CodePage = QStringLiteral("WINDOWS-1252");
    title->VideoEditInfo.Trim = { true, 30, 90 };
    EXPECT_TRUE(WriteConvertRecord(title.get()));

    EXPECT_EQ(read("err"), QStringLiteral("<none>"));
    EXPECT_EQ(read("ThreadNum"), QStringLiteral("3"));
    EXPECT_EQ(read("UseDeinterlace"), QStringLiteral("0"));
    EXPECT_EQ(read("UseSafeMode"), QStringLiteral("1"));
    EXPECT_EQ(read("TitleID"), QStringLiteral("4"));
    EXPECT_EQ(read("Device"), QStringLiteral("/media/disc.iso"));
    EXPECT_EQ(read("DiscVolume"), QStringLiteral("FILM"));
    EXPECT_EQ(read("StartTime"), QStringLiteral("30"));
    EXPECT_EQ(read("EndTime"), QStringLiteral("90"));
    EXPECT_EQ(read("AudioFile"), QStringLiteral("/m/dub.ac3"));
    EXPECT_EQ(read("AudioID"), QStringLiteral("<none>"));
    EXPECT_EQ(read("SubtitleFile"), QStringLiteral("/m/film.srt"));
    EXPECT_EQ(read("CodePage"), QStringLiteral("WINDOWS-1252"));
    EXPECT_EQ(read("OutputFile"), title->Target.OutputFile);
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("new/sub"))).exists());

    // A later title without trim, with a disc audio stream and an embedded subtitle, leaves no keys of
    // the earlier record behind.
    title->VideoEditInfo.Trim.Enable = false;
    // Only the flags change; the file names and code page remain in the title. The keys must
    // therefore follow the flags, and the old ones must be removed from the file.
    title->VideoEditInfo.AudioTrack.External = false;
    title->VideoEditInfo.SubtitleTrack.External = false;
    EXPECT_TRUE(WriteConvertRecord(title.get()));
    EXPECT_EQ(read("StartTime"), QStringLiteral("<none>"));
    EXPECT_EQ(read("EndTime"), QStringLiteral("<none>"));
    EXPECT_EQ(read("AudioFile"), QStringLiteral("<none>"));
    EXPECT_EQ(read("AudioID"), QStringLiteral("129"));
    EXPECT_EQ(read("SubtitleFile"), QStringLiteral("<none>"));
    EXPECT_EQ(read("CodePage"), QStringLiteral("<none>"));
}

// A problem with the title is reported in the err key, not in the return value, which stays true
// as long as the writes succeed. TitleID is checked too, because a problem must not cut the record
// short.
TEST_F(ConvertRecord, RecordsTheLastProblemItMeets)
{
    struct Case {
        const char* name;
        // Runs after SetUp has replaced the title, and reaches it through the fixture, so it
        // changes the new object and not the one present when the table was built.
        std::function<void()> change;
        const char* err;
    };
    // An ordinary file stands where the last case needs a folder, so creating the directory has to
    // fail.
    const QString blocker = folder.filePath(QStringLiteral("file"));
    writeFile(blocker, "x");
    const Case cases[] = {
        { "no disc description", [&] { disc.DiscInfo.reset(); }, "disc data not found!!" },
        { "no disc", [&] { title->DvdData = nullptr; }, "dvd data not found!!" },
        { "no extension", [&] { title->Target.OutputFile = folder.filePath(QStringLiteral("out")); },
            "The path of the output file error" },
        { "no folder", [&] { title->Target.OutputFile = QStringLiteral("out.avi"); },
            "The path of the output file error" },
        { "a folder only", [&] { title->Target.OutputFile = folder.filePath(QStringLiteral("new/")); },
            "The path of the output file error" },
        { "folder cannot be made", [&] { title->Target.OutputFile = blocker + QStringLiteral("/t.avi"); },
            "Unable to create output directory" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's damage by building a new disc description and title; the
        // temporary folder and the blocking file stay.
        SetUp();
        c.change();
        EXPECT_TRUE(WriteConvertRecord(title.get()));
        EXPECT_EQ(read("err"), QString::fromLatin1(c.err));
        EXPECT_EQ(read("TitleID"), QStringLiteral("4"));
    }
    EXPECT_TRUE(WriteConvertRecord(nullptr));
    EXPECT_EQ(read("err"), QStringLiteral("data not found!!"));
}

TEST_F(ConvertRecord, SaysWhenAWriteDidNotReachTheFile)
{
    // A line break cannot be kept in the file: that key is left out, the rest is still written.
    title->Target.OutputFile = folder.filePath(QStringLiteral("a\nb.avi"));
    // False means that at least one key failed, not that the file is empty.
    EXPECT_FALSE(WriteConvertRecord(title.get()));
    EXPECT_EQ(read("OutputFile"), QStringLiteral("<none>"));
    EXPECT_EQ(read("TitleID"), QStringLiteral("4"));

    // A record file that cannot be written at all.
    const QString file = TGlobalOption::GetLogConfigFile();
    ASSERT_TRUE(QFile::remove(file));
    // A directory under the record's own name keeps it from being opened as a file.
    ASSERT_TRUE(QDir().mkdir(file));
    // Both results are kept and checked only after the directory is removed, which frees the
    // shared path for other tests.
    const bool written = WriteConvertRecord(title.get());
    const bool nothingWritten = WriteConvertRecord(nullptr);
    ASSERT_TRUE(QDir(file).removeRecursively());
    EXPECT_FALSE(written);
    EXPECT_FALSE(nothingWritten);
}
