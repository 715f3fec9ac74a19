/*
 * Runs argv-inspect as a child process on items written as JSON and compares the vectors it
 * prints, entry by entry, with the expected ones. The fixture assembles items from text fragments
 * and keeps their files in a temporary folder; inspect runs the program and Outcome decodes its
 * answer. Status 0 says that a build was run, and the result flag in the output says whether it
 * succeeded. Input or options the program cannot accept end with status 2, a message and no
 * output.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QString err;

    // Output that is not JSON also reads as false, so the tests assert the exit code before they
    // look at the result.
    bool result() const { return QJsonDocument::fromJson(out).object().value(QStringLiteral("result")).toBool(); }
    QStringList argv() const
    {
        QStringList entries;
        for (const QJsonValue& entry : QJsonDocument::fromJson(out).object().value(QStringLiteral("argv")).toArray())
            entries.append(entry.toString());
        return entries;
    }
};

// Runs the program with the arguments; `input` goes to its standard input.
Outcome inspect(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(TestSupport::programFolder() + QStringLiteral("argv-inspect"), arguments);
    EXPECT_TRUE(process.waitForStarted(TestSupport::hangTimeout()));
    process.write(input);
    // Ends the child's input. Runs that take their item from a file or from --arg values get an
    // empty input this way.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(TestSupport::hangTimeout()));
    return { process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError()) };
}

// GoogleTest creates a new fixture object for each test, so each has a temporary folder of its
// own, removed with its contents when the object goes.
class ArgvInspect : public ::testing::Test {
protected:
    // The QFile closes as it goes out of scope, so the text is on disk before the caller starts
    // the program. Writing the same name again replaces the earlier content.
    QString write(const QString& name, const QByteArray& json)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        return path;
    }

    // Gives a bare "Target" member without enclosing braces or commas; the caller has to add both.
    // The output name is resolved inside the temporary folder, so the same path is available to
    // the expectations through out().
    QByteArray target(const char* key, const char* output) const
    {
        return QStringLiteral(R"("Target": {"OutputFile": "%1", "Framerate": "25", "VideoBitrate": "1500",
            "AspectRate": "16x9", "Resolution": "640x480", "SampleRate": "44100", "Channel": "2",
            "AudioBitrates": "128", "BitrateModel": "CBR", "ArgvAssembler": "%2"})")
            .arg(m_dir.filePath(QLatin1String(output)), QLatin1String(key))
            .toUtf8();
    }

    // A video file: one 1920x1080 16:9 H.264 stream and one audio stream with id 1.
    static QByteArray videoFile()
    {
        return R"("VideoFile": {"m_FilePath": "/media/in.mp4", "m_Format": "mov,mp4,m4a,3gp,3g2,mj2",
            "m_Duration": 90,
            "m_Video": [{"m_ID": 0, "m_Index": 0, "m_Codec": "h264", "m_Width": 1920, "m_Height": 1080,
                "m_AspectRatio": "16:9", "m_FrameRate": "25", "m_FrameRateValue": 25, "m_PixelFormat": "yuv420p"}],
            "m_Audio": [{"m_ID": 1, "m_Index": 1, "m_Codec": "aac", "m_Channels": "2"}],
            "m_Subtitle": []})";
    }

    // The edits are further members of VideoEditInfo and follow a comma, so they must hold at
    // least one member: empty edits would leave a trailing comma, which is invalid JSON. Tests
    // with nothing to change pass an "AutoExpand" value for that reason.
    QByteArray videoItem(const char* key, const char* output, const QByteArray& edits) const
    {
        return R"({"Type": "Video", )" + target(key, output) + ", " + videoFile()
            + R"(, "VideoEditInfo": {"VideoID": 0, "AudioTrack": {"Enable": true, "ID": 1}, )" + edits + "}}";
    }

    QString out(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
};

// The four entries that open the vectors of the "With_AVEncoder" and mux builds here. The DVD
// vectors start with "Mencoder" alone and are written out in full.
QStringList withHead(const QStringList& rest)
{
    return QStringList { "Mencoder", "-d", "-hide_banner", "-y" } + rest;
}

} // namespace

// Ten pictures at four seconds make 49 seconds of video; 60 seconds of music are cut to that.
TEST_F(ArgvInspect, SlideshowMusicIsCutToThePictures)
{
    QByteArray pictures;
    // The comma goes in front of every entry but the first, as JSON allows none after the last.
    // Both %1 places take the same number, so entry 3 is /p/3.jpg with the name 3.jpg.
    for (int i = 1; i <= 10; ++i)
        pictures += (i > 1 ? "," : "") + QStringLiteral(R"({"Path": "/p/%1.jpg", "Name": "%1.jpg"})").arg(i).toUtf8();
    const QString file = write(QStringLiteral("show.json"),
        R"({"Type": "Image", )" + target("Video_To_WMV2_With_AVEncoder", "show.wmv")
            + R"(, "Interval": 4, "MusicFile": "/m/music.mp3",
               "MusicList": [{"Path": "/m/a.ogg", "Duration": 35}, {"Path": "/m/b.ogg", "Duration": 25}],
               "ImageList": [)"
            + pictures + "]}");

    const Outcome run = inspect({ QStringLiteral("--build"), QStringLiteral("BuildSlideshowCommand"), file });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.result());
    // The pictures arrive through the pipe, so no picture path appears, and of the music only
    // MusicFile does. Target values are rewritten on the way: "16x9" becomes 16:9 and "1500"
    // becomes 1500K.
    EXPECT_EQ(run.argv(),
        withHead({ "-f", "image2pipe", "-c", "bmp", "-r", "25", "-i", "\\\\.\\pipe\\morvanek", "-i", "/m/music.mp3",
            "-c:a", "wmav2", "-ar", "44100", "-ac", "2", "-b:a", "128K", "-c:v", "wmv2", "-aspect", "16:9", "-r", "25",
            "-b:v", "1500K", "-threads", "2", "-t", "49", out("show.wmv") }))
        << run.out.toStdString();
}

// Audio-only: trim in front of the input, then the audio options in their order, then no picture or subtitles.
TEST_F(ArgvInspect, AudioOnlyVectorFromAVideoItem)
{
    const QString file = write(QStringLiteral("song.json"),
        videoItem("Video_To_MP3_With_AVEncoder", "song.mp3",
            R"("Trim": {"Enable": true, "Start": 10, "End": 70}, "Volume": {"Enable": true, "Value": 5},
               "SubtitleTrack": {"Enable": true, "External": true, "FileName": "/m/film.srt"})"));
    const Outcome run = inspect({ file });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.result());
    // -t is a length and not an end position: a trim from 10 to 70 gives -ss 10 -t 60. The enabled
    // subtitle file leaves no trace but -sn, and the target's frame rate, picture size and video
    // bitrate are left out. Audio track ID 1 is mapped as 0:#1.
    EXPECT_EQ(run.argv(),
        withHead({ "-ss", "10", "-t", "60", "-i", "/media/in.mp4", "-map_chapters", "-1", "-ar", "44100", "-b:a",
            "128K", "-ac", "2", "-af", "volume=5", "-vn", "-map", "0:#1", "-sn", "-f", "mp3", "-threads", "2",
            out("song.mp3") }))
        << run.out.toStdString();
}

// A merge lists its members; --key overrides the item's key, and the input may come on standard input.
TEST_F(ArgvInspect, MergeFromStandardInputWithAKey)
{
    const QByteArray member = videoItem("", "a.mp4", R"("AutoExpand": true)");
    const QByteArray merge = R"({"Type": "Merge", )" + target("", "joined.mkv")
        + R"(, "ConcatListFile": "/tmp/mylist.txt", "Members": [)" + member + "," + member + "]}";
    const Outcome run = inspect({ QStringLiteral("--key"), QStringLiteral("Video_To_MKV_With_AVEncoder"),
                                    QStringLiteral("--build"), QStringLiteral("BuildMergeCommand") },
        merge);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Only the concat list file is named; the members' own paths do not appear. As the streams are
    // copied, none of the target's encoding values do either.
    EXPECT_EQ(run.argv(), withHead({ "-f", "concat", "-i", "/tmp/mylist.txt", "-c", "copy", out("joined.mkv") }));
}

TEST_F(ArgvInspect, BuildsFromPathsAndFailedBuilds)
{
    // This build needs no item: the three --arg values are taken in order as video, audio and
    // output.
    Outcome run = inspect({ QStringLiteral("--key"), QStringLiteral("MUX"), QStringLiteral("--build"),
        QStringLiteral("BuildMuxCommand"), QStringLiteral("--arg"), QStringLiteral("/v.mp4"), QStringLiteral("--arg"),
        QStringLiteral("/a.m4a"), QStringLiteral("--arg"), QStringLiteral("/out.mp4") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.argv(), withHead({ "-i", "/v.mp4", "-i", "/a.m4a", "-c", "copy", "/out.mp4" }));

    // A video without sound cannot become audio: the build answers false with the vector it left.
    QByteArray silent = videoItem("Video_To_WAV_With_AVEncoder", "x.wav", R"("AutoExpand": false)");
    // The text to replace must match videoFile() character for character. If the two drift apart,
    // replace() changes nothing, the item keeps its sound and the checks below fail.
    silent.replace(
        R"("m_Audio": [{"m_ID": 1, "m_Index": 1, "m_Codec": "aac", "m_Channels": "2"}])", R"("m_Audio": [])");
    run = inspect({ write(QStringLiteral("silent.json"), silent) });
    // A build that answers false still ends with status 0; the failure shows only in the result
    // flag.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.result());
    EXPECT_EQ(run.argv(), QStringList());
}

// DVD kinds go to the koCore registry: a title with its disc, and a disc whose titles are joined.
TEST_F(ArgvInspect, DvdTitleAndMergedDiscVectors)
{
    const QString disc = m_dir.filePath(QStringLiteral("DISC"));
    ASSERT_TRUE(QDir().mkpath(disc));
    const QByteArray discJson = QStringLiteral(R"({"DiscInfo": {"m_DiscPath": "%1", "m_Titles": [
            {"m_TitleNo": 1, "m_Checked": true, "m_Video": [{"m_Width": 720, "m_Height": 576, "m_AspectRatio": "16:9"}],
             "m_Audio": [{"m_Language": "English"}]},
            {"m_TitleNo": 2, "m_Checked": true}]},
        "TitleList": [{"Title": 0, "Target": {"OutputFile": "%2"}}, {"Title": 1, "Target": {"OutputFile": "%3"}}]})")
                                    .arg(disc, out("t1.mov"), out("t2.mov"))
                                    .toUtf8();
    const QByteArray title = R"({"Type": "DVDTitle", "Title": 0, "DvdData": )" + discJson + ", "
        + target("DVD_To_Video_Other_MOV_H264_With_MEncoder", "Movie.mov")
        + R"(, "VideoEditInfo": {"AudioTrack": {"Enable": true}, "Trim": {"Enable": true, "Start": 30, "End": 95}}})";
    Outcome run = inspect({ write(QStringLiteral("title.json"), title) });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.result());
    // The output path is expected as four hexadecimal digits for each UTF-16 unit: "M" is 004d and
    // "/" is 002f. The padding to four digits keeps the units separable.
    QString hex;
    for (const QChar unit : out("Movie.mov"))
        hex += QStringLiteral("%1").arg(unit.unicode(), 4, 16, QLatin1Char('0'));
    // -endpos is counted from the -ss position: a trim from 30 to 95 gives -ss 30 and -endpos 65.
    // The target's video bitrate has no option of its own here and ends up as the last entry of
    // -x264encopts.
    EXPECT_EQ(run.argv(),
        QStringList({ "Mencoder", "dvdnav://1", "-dvd-device", disc, "-lavdopts", "threads=8", "-ss", "30", "-of",
            "lavf", "-lavfopts", "format=mov", "-af", "volnorm=1", "-aspect", "16:9", "-srate", "44100", "-channels",
            "2", "-vf", "noise,scale=640:-2,harddup,fixpts=25", "-ofps", "25", "-oac", "faac", "-faacopts",
            "br=128:mpeg=4:object=2:raw", "-ovc", "x264", "-x264encopts",
            "crf=22:sar=1/1:threads=auto:global_header:level_idc=30:bframes=0:no8x8dct:frameref=6:partitions=all:"
            "keyint=60:nocabac:trellis=1:chroma_me:me=umh:weightp=0:subq=5:profile=baseline:level=30:bitrate=1500",
            "-aid", "0", "-o", hex, "-endpos", "65", "-cache", "8192" }))
        << run.out.toStdString();

    // The joined titles' files are not there: their short paths are empty.
    const QByteArray merged = R"({"Type": "DVD", )" + discJson.mid(1, discJson.size() - 2) + ", "
        + target("DVD_To_Music_MP3_With_MEncoder", "joined.mp3") + "}";
    run = inspect(
        { QStringLiteral("--build"), QStringLiteral("BuildMergeCommand"), write(QStringLiteral("disc.json"), merged) });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.result());
    // The two empty entries after the program name belong to the two titles in TitleList. Only the
    // first nine entries are compared.
    EXPECT_EQ(run.argv().mid(0, 9),
        QStringList({ "Mencoder", "", "", "-of", "rawaudio", "-srate", "44100", "-channels", "2" }));

    // The second pass runs after a first pass, as in a job.
    run = inspect(
        { QStringLiteral("--build"), QStringLiteral("BuildSecondPass"), write(QStringLiteral("title.json"), title) });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList second = run.argv();
    // Guards the index arithmetic below and last(), which must not be called on an empty list.
    ASSERT_GE(second.size(), 4);
    // Takes the three entries before the last: of 40 entries, those at 36 to 38. The last one, the
    // path of the pass log, is not compared; it is only used to remove that file, which lies
    // outside the test's folder handling.
    EXPECT_EQ(second.mid(second.size() - 4, 3), QStringList({ "-lavcopts", "vpass=2", "-passlogfile" }));
    QFile::remove(second.last());
}

TEST_F(ArgvInspect, RejectsWhatItCannotReadWithStatusTwo)
{
    const QByteArray good = videoItem("Video_To_H264_With_AVEncoder", "a.mp4", R"("AutoExpand": false)");
    struct Case {
        const char* name;
        QByteArray json;
        QStringList options;
        const char* message;
    };
    // Works on a copy, so each case differs from the good item in one place. replace() changes
    // every occurrence and does nothing when the text is not found, so the spacing must be exactly
    // that of videoFile() and videoItem().
    const auto edit = [&](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
    // Each message is a part of the expected error text, with the path to the offending member
    // where there is one, list index included. Keys are matched exactly: a trailing space or lower
    // case is enough to miss "MUX". In the DVDTitle case the title index exists in both lists, so
    // the item itself can be read and the refusal comes from the choice of registry.
    const Case cases[] = {
        { "misspelt field", edit("\"m_Codec\": \"h264\"", "\"m_Codek\": \"h264\""), {},
            R"(VideoFile.m_Video[0]: unknown field "m_Codek")" },
        { "wrong type", edit("\"m_Width\": 1920", "\"m_Width\": \"1920\""), {},
            "VideoFile.m_Video[0].m_Width: expected a whole number" },
        { "fraction", edit("\"m_Width\": 1920", "\"m_Width\": 19.5"), {},
            "VideoFile.m_Video[0].m_Width: expected a whole number" },
        { "negative count", edit("\"m_Duration\": 90", "\"m_Duration\": -1"), {}, "VideoFile.m_Duration" },
        { "boolean as number", edit("\"Enable\": true", "\"Enable\": 1"), {},
            "VideoEditInfo.AudioTrack.Enable: expected true or false" },
        { "unknown kind", edit("\"Type\": \"Video\"", "\"Type\": \"Videos\""), {}, R"(unknown item kind "Videos")" },
        { "count is no field", edit("\"m_Duration\": 90", "\"m_VideoCount\": 1"), {},
            R"(unknown field "m_VideoCount")" },
        { "unknown key", good, { "--key", "MUX " }, R"(knows the key "MUX ")" },
        { "letter case of a key", good, { "--key", "mux" }, R"(knows the key "mux")" },
        { "unknown build", good, { "--build", "BuildEverything" }, R"(unknown build "BuildEverything")" },
        { "paths missing", good, { "--build", "BuildMuxCommand" }, "BuildMuxCommand takes 3 --arg value(s), 0 given" },
        { "not JSON", "{\"Type\": ", {}, "invalid JSON" },
        { "DVD kinds are not asked of the ffmpeg-style registry",
            R"({"Type": "DVDTitle", "Title": 1, "DvdData": {"DiscInfo": {"m_DiscPath": "/dev/sr0",
                "m_Titles": [{"m_TitleNo": 1}, {"m_TitleNo": 2, "m_Video": [{"m_Width": 720}]}]},
                "TitleList": [{"Title": 0}, {"Title": 1}]},
                "Target": {"ArgvAssembler": "Video_To_H264_With_AVEncoder"}})",
            {}, R"(no command registry asked for "DVDTitle" items)" },
        { "title outside the disc", R"({"Type": "DVD", "DiscInfo": {"m_Titles": [{}]}, "TitleList": [{"Title": 1}]})",
            {}, "TitleList[0].Title: the disc has no title at index 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases reuse the name item.json; every write replaces the previous case's text. The
        // options come before the file name.
        const Outcome run = inspect(c.options + QStringList { write(QStringLiteral("item.json"), c.json) });
        EXPECT_EQ(run.exitCode, 2);
        // Nothing may reach standard output on a refusal, so a caller that reads it cannot mistake
        // a partial answer for a vector.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}
