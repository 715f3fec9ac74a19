/*
 * Runs single steps of the ffmpeg command builder on a prepared item and compares the arguments
 * that each step appends, without starting ffmpeg. TestCmd::run calls one step, returns only what
 * that call added and reports the step's result through ok. Some steps depend on what an earlier
 * one left in the same command object: the video track needs the filter step's label, and the
 * audio track needs to know whether a second input was added. Failing steps must append nothing,
 * and several tests also look for the log line they write.
 */
#include "CommandTestSupport.h"

#include "items/MergeData.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace CommandTest;
using C = ConverterCmd::TFFMPEGConverterCmd;

// The decoder hint depends on the codec name as well as the tag: an mp2v tag with an empty codec
// gets "-c:v mpeg2video", but with the codec already known as mpeg2video it gets none. The hint
// stands before "-i" to act on the input, while "-pix_fmt" and "-map_chapters" follow it to act on
// the output. Chapters are dropped only when trimming is on.
TEST(AddInput, DecoderHintPixelFormatAndChapters)
{
    struct Case {
        const char* codec;
        const char* tag;
        bool trim;
        Args expected;
    };
    const Case cases[] = {
        { "h264", "avc1", false, { "-i", "/media/in.mp4" } },
        { "", "MP2V", false, { "-c:v", "mpeg2video", "-i", "/media/in.mp4" } },
        { "", "mp2v", true, { "-c:v", "mpeg2video", "-i", "/media/in.mp4", "-map_chapters", "-1" } },
        { "mpeg2video", "mp2v", false, { "-i", "/media/in.mp4" } },
        { "2VUY", "", false, { "-i", "/media/in.mp4", "-pix_fmt", "yuv420p" } },
    };
    for (const Case& c : cases) {
        auto item = videoItem();
        item->VideoFile->m_Video[0].m_Codec = QString::fromLatin1(c.codec);
        item->VideoFile->m_Video[0].m_CodecTag = QString::fromLatin1(c.tag);
        item->VideoEditInfo.Trim.Enable = c.trim;
        TestCmd cmd;
        bool ok = false;
        EXPECT_EQ(cmd.run(&C::AddInput, *item, &ok), c.expected) << c.codec << "/" << c.tag;
        EXPECT_TRUE(ok);
    }

    // A source without a video stream is still a valid input, as it may carry audio alone.
    auto noVideo = videoItem();
    removeVideo(*noVideo);
    TestCmd cmd;
    EXPECT_EQ(cmd.run(&C::AddInput, *noVideo), args({ "-i", "/media/in.mp4" }));
}

TEST(AddInput, AnItemWithoutSourceDescriptionFails)
{
    LogCapture log;
    // A default item has no source description attached, unlike the one from videoItem().
    TVideoConverter::TVideoData item;
    TestCmd cmd;
    // Starts as true, so the test passes only if the step's failure is really reported.
    bool ok = true;
    EXPECT_TRUE(cmd.run(&C::AddInput, item, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(AddTrim, WholeSecondsOrAFailedBuild)
{
    LogCapture log;
    struct Case {
        bool enable;
        int start, end;
        bool ok;
        Args expected;
    };
    // "-t" takes a length, not an end position: 10 to 70 becomes "-ss 10 -t 60". The range is
    // checked only while trimming is enabled, so 70 to 70 succeeds when it is off and fails when
    // it is on.
    const Case cases[] = {
        { true, 10, 70, true, { "-ss", "10", "-t", "60" } },
        { true, 0, 5, true, { "-ss", "0", "-t", "5" } },
        { false, 10, 70, true, {} },
        { false, 70, 70, true, {} },
        { true, 70, 70, false, {} },
        { true, 70, 10, false, {} },
    };
    for (const Case& c : cases) {
        auto item = videoItem();
        item->VideoEditInfo.Trim = { c.enable, c.start, c.end };
        TestCmd cmd;
        // Starts as the opposite of the expected result, so a value that was never written cannot
        // pass.
        bool ok = !c.ok;
        EXPECT_EQ(cmd.run(&C::AddTrim, *item, &ok), c.expected) << c.start << "-" << c.end;
        EXPECT_EQ(ok, c.ok);
    }
    // The capture spans the whole loop; the line comes from the cases whose end is not after their
    // start.
    EXPECT_TRUE(
        log.text().contains(QStringLiteral("video->VideoEditInfo.Trim.End <= video->VideoEditInfo.Trim.Start")));
}

TEST(AddExternalAudioInput, OnlyAnExistingFileBecomesTheSecondInput)
{
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("voice.m4a"));
    // Opening for writing creates the file, and the temporary object closes it at once; the step
    // tests for existence, so an empty file will do.
    QFile(music).open(QIODevice::WriteOnly);
    struct Case {
        bool enable, external;
        QString file;
        Args expected;
    };
    // A file that is gone is no error: the step adds no input and still succeeds, which lets the
    // audio track step fall back to the source's own audio.
    const Case cases[] = {
        { true, true, music, args({ "-i", music }) },
        { true, true, dir.filePath(QStringLiteral("gone.m4a")), {} },
        { false, true, music, {} },
        { true, false, music, {} },
    };
    for (const Case& c : cases) {
        auto item = videoItem();
        auto& audio = item->VideoEditInfo.AudioTrack;
        audio.Enable = c.enable;
        audio.External = c.external;
        audio.FileName = c.file;
        TestCmd cmd;
        bool ok = false;
        EXPECT_EQ(cmd.run(&C::AddExternalAudioInput, *item, &ok), c.expected);
        EXPECT_TRUE(ok);
    }
}

TEST(AddVideoTrack, MapsTheGraphOutputOrTheChosenStream)
{
    struct Case {
        int videoId, videoIndex;
        bool graph;
        Args expected;
    };
    // The graph output wins over the stream numbers. Without a graph, an id of 0 or more is used
    // directly, so id 3 with index 1 gives "0:3"; id -1 falls back to the position among the video
    // streams, and -1 for both appends nothing.
    const Case cases[] = {
        { 0, 0, true, { "-map", "[video]" } },
        { 0, 0, false, { "-map", "0:0" } },
        { 3, 1, false, { "-map", "0:3" } },
        { -1, 0, false, { "-map", "0:v:0" } },
        { -1, -1, false, {} },
    };
    for (const Case& c : cases) {
        auto item = videoItem();
        item->VideoEditInfo.VideoID = c.videoId;
        item->VideoEditInfo.VideoIndex = c.videoIndex;
        // A graph exists when the filter step left "[video]"; a source kept at its size builds none.
        item->Target.Resolution = c.graph ? QStringLiteral("640x480") : QStringLiteral("source");
        // Both steps must run on the same command, in this order, because the filter step leaves
        // the label that the track step reads.
        TestCmd cmd;
        cmd.run(&C::AddVideoFilter, *item);
        EXPECT_EQ(cmd.run(&C::AddVideoTrack, *item), c.expected) << c.videoId << "/" << c.videoIndex;
    }

    // No filter step is run here: without a video stream the track step has to turn video off by
    // itself.
    auto noVideo = videoItem();
    removeVideo(*noVideo);
    TestCmd cmd;
    EXPECT_EQ(cmd.run(&C::AddVideoTrack, *noVideo), Args { "-vn" });
}

TEST(AddAudioTrack, ChoosesByIdOrByPosition)
{
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("voice.m4a"));
    QFile(music).open(QIODevice::WriteOnly);
    struct Case {
        const char* format;
        // An initializer_list only points at its elements. The braces that initialize the cases
        // array directly keep those elements alive as long as the array; a Case returned from a
        // helper function would be left pointing at dead ones.
        std::initializer_list<int> ids;
        bool enable;
        int index;
        bool external;
        Args expected;
    };
    // "0:#2" selects by stream id and "0:a:1" by position among the audio streams. With ids { 1, 2
    // } and index 1, the mov family uses the id 2, while Matroska, WebM and MPEG-PS use the
    // position, whatever the letter case. An id of -1 or an index outside the list also falls back
    // to the position. A source with no audio streams gives "-an", even when external audio is
    // chosen.
    const Case cases[] = {
        { "mov,mp4,m4a,3gp,3g2,mj2", { 1, 2 }, true, 1, false, { "-map", "0:#2" } },
        { "matroska,webm", { 1, 2 }, true, 1, false, { "-map", "0:a:1" } },
        { "MPEG-PS", { 1, 2 }, true, 0, false, { "-map", "0:a:0" } },
        { "WebM", { 1, 2 }, true, 0, false, { "-map", "0:a:0" } },
        { "avi", { -1 }, true, 0, false, { "-map", "0:a:0" } }, // no usable id
        { "avi", { 1 }, true, 4, false, { "-map", "0:a:4" } }, // outside the list
        { "avi", { 1 }, true, 0, true, { "-map", "1:a:0" } },
        { "avi", { 1 }, false, 0, false, { "-an" } },
        { "avi", {}, true, 0, false, { "-an" } },
        { "avi", {}, true, 0, true, { "-an" } },
    };
    for (const Case& c : cases) {
        auto item = videoItem();
        item->VideoFile->m_Format = QString::fromLatin1(c.format);
        setAudioIds(*item, c.ids);
        auto& audio = item->VideoEditInfo.AudioTrack;
        audio.Enable = c.enable;
        audio.Index = c.index;
        audio.External = c.external;
        audio.FileName = music;
        TestCmd cmd;
        // Has to come first: the track step maps "1:a:0" only if this step added the second input.
        cmd.run(&C::AddExternalAudioInput, *item);
        EXPECT_EQ(cmd.run(&C::AddAudioTrack, *item), c.expected) << c.format << " index " << c.index;
    }
}

// The external file does not exist, so no second input is added. The track step must then ignore
// the External flag and map the source's stream at index 1, whose id is 2; mapping "1:a:0" would
// name an input that ffmpeg was never given.
TEST(AddAudioTrack, ExternalAudioMapsTheSecondInputOnlyWhenItWasAdded)
{
    auto item = videoItem();
    setAudioIds(*item, { 1, 2 });
    auto& audio = item->VideoEditInfo.AudioTrack;
    audio.External = true;
    audio.Index = 1;
    audio.FileName = QStringLiteral("/nowhere/voice.m4a");
    TestCmd cmd;
    cmd.run(&C::AddExternalAudioInput, *item);
    EXPECT_EQ(cmd.run(&C::AddAudioTrack, *item), args({ "-map", "0:#2" }));
}

// The step answers "-sn" even with subtitles enabled, because the filter step draws them into the
// picture.
TEST(AddSubtitles, NeverCopiesSubtitleStreams)
{
    auto item = videoItem();
    item->VideoEditInfo.SubtitleTrack.Enable = true;
    TestCmd cmd;
    EXPECT_EQ(cmd.run(&C::AddSubtitles, *item), Args { "-sn" });
}

TEST(AddInfo, OnlyTheTagsThatAreSetInTitleArtistGenreOrder)
{
    struct Case {
        const char *name, *artist, *genre, *comments;
        Args expected;
    };
    // Each tag that is set gives its own "-metadata" pair and an empty one gives nothing. The
    // comment text is never passed on, as the first case shows by having nothing else set.
    const Case cases[] = {
        { "", "", "", "note", {} },
        { "Film", "Me", "Drama", "note",
            { "-metadata", "title=Film", "-metadata", "artist=Me", "-metadata", "genre=Drama" } },
        { "", "Me", "", "", { "-metadata", "artist=Me" } },
        { "Caf\xc3\xa9", "", "Jazz", "", { "-metadata", "title=Caf\xc3\xa9", "-metadata", "genre=Jazz" } },
    };
    for (const Case& c : cases) {
        auto item = videoItem();
        item->Target.TagName = QString::fromUtf8(c.name);
        item->Target.TagArtist = QString::fromUtf8(c.artist);
        item->Target.TagGenre = QString::fromUtf8(c.genre);
        item->Target.TagComments = QString::fromUtf8(c.comments);
        TestCmd cmd;
        EXPECT_EQ(cmd.run(&C::AddInfo, *item), c.expected) << show(cmd.GetArgs());
    }
}

TEST(AddThreads, PassesTwoToSevenThreadsUnlessAllWereChosen)
{
    struct Case {
        int threads, choices;
        Args expected;
    };
    // Only 2 to 7 threads are passed on, and not when the number equals the choices on offer: 4 of
    // 8 gives "-threads 4", but 4 of 4 gives nothing. 8 of 9 is above the range, and 0 and 1 are
    // below it.
    const Case cases[] = {
        { 4, 8, { "-threads", "4" } },
        { 2, 8, { "-threads", "2" } },
        { 7, 0, { "-threads", "7" } },
        { 8, 9, {} },
        { 4, 4, {} },
        { 1, 8, {} },
        { 0, 8, {} },
    };
    for (const Case& c : cases) {
        auto item = videoItem();
        item->Global.ThreadNum = c.threads;
        item->Global.ThreadChoices = c.choices;
        TestCmd cmd;
        EXPECT_EQ(cmd.run(&C::AddThreads, *item), c.expected) << c.threads << " of " << c.choices;
    }
}

TEST(AddOutput, TakesTheNextFreeNameAndWritesItBack)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    struct Case {
        QStringList present;
        QString output;
        QString expected;
    };
    // A taken name gets the first free number: with clip.mp4 and clip_1.mp4 present, the result is
    // clip_2.mp4. The extension keeps its letter case.
    const Case cases[] = {
        { {}, QStringLiteral("clip.mp4"), QStringLiteral("clip.mp4") },
        { { "clip.mp4", "clip_1.mp4" }, QStringLiteral("clip.mp4"), QStringLiteral("clip_2.mp4") },
        // The base name ends where the extension text first occurs.
        { { "my.mp4 video.mp4" }, QStringLiteral("my.mp4 video.mp4"), QStringLiteral("my_1.mp4") },
        { { "Film.MKV" }, QStringLiteral("Film.MKV"), QStringLiteral("Film_1.MKV") },
        { { "s\u00e9ance.avi" }, QStringLiteral("s\u00e9ance.avi"), QStringLiteral("s\u00e9ance_1.avi") },
    };
    for (const Case& c : cases) {
        // Empties the folder between cases, so that files from the previous case do not count as
        // taken names. This removes the temporary folder itself, hence the mkpath after it.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& name : c.present)
            ASSERT_TRUE(QFile(folder + name).open(QIODevice::WriteOnly));
        auto item = videoItem(folder + c.output);
        TestCmd cmd;
        bool ok = false;
        EXPECT_EQ(cmd.run(&C::AddOutput, *item, &ok), args({ folder + c.expected }));
        EXPECT_TRUE(ok);
        // The item must carry the name that was really chosen, not the one asked for.
        EXPECT_EQ(item->Target.OutputFile, folder + c.expected);
    }
}

// Creating folders must not change the name: the file itself is still free, so no number is added.
TEST(AddOutput, CreatesTheMissingFolders)
{
    QTemporaryDir dir;
    const QString output = dir.path() + QStringLiteral("/new/deeper/clip.mp4");
    auto item = videoItem(output);
    TestCmd cmd;
    bool ok = false;
    EXPECT_EQ(cmd.run(&C::AddOutput, *item, &ok), args({ output }));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/new/deeper")).isDir());
}

// Qt's exists() follows a link and reports false when the target is gone, so asking it alone would
// call the name free, and ffmpeg would then write through the link to another place.
TEST(AddOutput, ADanglingLinkCountsAsTaken)
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere/target.mp4")), output));
    auto item = videoItem(output);
    TestCmd cmd;
    EXPECT_EQ(cmd.run(&C::AddOutput, *item), args({ dir.filePath(QStringLiteral("clip_1.mp4")) }));
}

TEST(AddOutput, EmptyInvalidOrUncreatablePathsFailWithTheirLogLine)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly));
    struct Case {
        QString output;
        QString logLine;
    };
    // The refused paths are an empty one, a name without an extension, a name without a folder, a
    // folder without a name, and a folder that cannot be created because a plain file stands where
    // its parent should be.
    const Case cases[] = {
        { QString(), QStringLiteral("dataBase->Target.OutputFile is empty") },
        { dir.filePath(QStringLiteral("clip")),
            QStringLiteral("Output File path is invalid!! ") + dir.filePath(QStringLiteral("clip")) },
        { QStringLiteral("clip.mp4"), QStringLiteral("Output File path is invalid!! clip.mp4") },
        { dir.path() + u'/', QStringLiteral("Output File path is invalid!! ") + dir.path() + u'/' },
        { blocker + QStringLiteral("/sub/clip.mp4"), blocker + QStringLiteral("/sub/ is not exists!") },
    };
    for (const Case& c : cases) {
        // A new capture for each case, so one case's line cannot satisfy the next.
        LogCapture log;
        auto item = videoItem(c.output);
        TestCmd cmd;
        bool ok = true;
        EXPECT_TRUE(cmd.run(&C::AddOutput, *item, &ok).isEmpty());
        EXPECT_FALSE(ok);
        EXPECT_TRUE(log.text().contains(c.logLine)) << c.logLine.toStdString() << "\n" << log.text().toStdString();
    }
}

TEST(VideoItemSteps, AnotherItemKindFailsWithADynamicCastErrorLine)
{
    LogCapture log;
    // Merge data shares the base type with video items but is not one, so each step's cast must
    // fail and be reported rather than dereferenced.
    TVideoConverter::TMergeData merge;
    TestCmd cmd;
    for (TestCmd::Step step : { &C::AddInput, &C::AddTrim, &C::AddVideoFilter, &C::AddVideoTrack, &C::AddAudioTrack }) {
        bool ok = true;
        EXPECT_TRUE(cmd.run(step, merge, &ok).isEmpty());
        EXPECT_FALSE(ok);
    }
    // One line for each of the five steps in the loop, naming a source file; both counts must
    // change along with the list.
    EXPECT_EQ(log.text().count(QStringLiteral(".cpp:")), 5);
    EXPECT_EQ(log.text().count(QStringLiteral(" dynamic cast error")), 5);
}

TEST(AddOutput, NamesTheEngineWouldMisreadOrTheFileSystemCannotHoldFail)
{
    QTemporaryDir dir;
    const QString longest = QString(251, u'a') + QStringLiteral(".mp4"); // 255 bytes, the usual limit
    // Creating the file also proves that the file system accepts a name of 255 bytes, and makes
    // the name taken for the last case.
    ASSERT_TRUE(QFile(dir.filePath(longest)).open(QIODevice::WriteOnly));
    struct Case {
        const char* what;
        QString output;
        QString logLine;
    };
    // A leading dash would be read by ffmpeg as an option. The length limit counts bytes, not
    // letters: 150 two-byte letters and ".mp4" are 154 characters but 304 bytes. In the last case
    // the 255-byte name is taken, and the next candidate with "_1" would need 257 bytes.
    const Case cases[] = {
        { "leading dash", QStringLiteral("-folder/clip.mp4"), QStringLiteral("Output File path is invalid!!") },
        { "leading dash, absolute after", QStringLiteral("-y/") + dir.filePath(QStringLiteral("clip.mp4")),
            QStringLiteral("Output File path is invalid!!") },
        { "NUL in the name", dir.filePath(QStringLiteral("cl")) + QChar(u'\0') + QStringLiteral("ip.mp4"),
            QStringLiteral("Output File path is invalid!!") },
        { "name of 300 bytes", dir.filePath(QString(296, u'b') + QStringLiteral(".mp4")),
            QStringLiteral("longer than the file system allows") },
        { "name of 2 x 150 two-byte letters", dir.filePath(QString(150, QChar(0xe9)) + QStringLiteral(".mp4")),
            QStringLiteral("longer than the file system allows") },
        { "free name beyond the limit", dir.filePath(longest), QStringLiteral("longer than the file system allows") },
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto item = videoItem(c.output);
        TestCmd cmd;
        bool ok = true;
        EXPECT_TRUE(cmd.run(&C::AddOutput, *item, &ok).isEmpty()) << c.what;
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(log.text().contains(c.logLine)) << c.what << "\n" << log.text().toStdString();
    }
    // The refusal must come before any folder is created in the current directory.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("-folder")));
}
