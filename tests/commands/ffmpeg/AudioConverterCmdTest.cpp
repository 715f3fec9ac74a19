/*
 * Checks the argument vectors that the registered "Video_To_..." commands build when only the
 * sound of a source is wanted. Each test fetches a command by its key, passes it an item and
 * compares the complete vector, so the order of the entries counts as much as their text. A
 * command keeps its vector between builds, and the tests use this to tell a refused item, which
 * changes nothing, from a step that fails midway and leaves a partial vector.
 */
#include "RegisteredCommand.h"

#include "commands/ffmpeg/FFMPEGAudioConverterCmd.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/YoutubeData.h"

#include <QTemporaryDir>

using namespace CommandTest;
using C = ConverterCmd::TFFMPEGConverterCmd;

// One case per key. The target asks for six channels, so that the MP3 rule shows.
TEST(AudioConverterCmd, EveryAudioKeyBuildsItsVector)
{
    // An empty list means that the command appends nothing at that place. The AIFF row, for
    // example, has no codec entries, which leaves the encoder to ffmpeg.
    struct Case {
        const char* key;
        Args codec;
        Args channels;
        Args container;
    };
    const Args AC6 = { "-ac", "6" };
    const Args AAC = { "-c:a", "libfdk_aac" };
    const Args AC3 = { "-c:a", "ac3" };
    const Case cases[] = {
        { "Video_To_AIFF_With_AVEncoder", {}, AC6, { "-f", "aiff" } },
        { "Video_To_MP3_With_AVEncoder", {}, { "-ac", "2" }, { "-f", "mp3" } },
        { "Video_To_AAC_With_AVEncoder", AAC, AC6, {} },
        { "Video_To_AC3_With_AVEncoder", AC3, AC6, {} },
        { "Video_To_AU_With_AVEncoder", {}, AC6, {} },
        { "Video_To_CAF_With_AVEncoder", {}, AC6, { "-f", "caf" } },
        { "Video_To_DTS_With_AVEncoder", { "-c:a", "dts", "-strict", "-2" }, AC6, { "-f", "dts" } },
        { "Video_To_FLAC_With_AVEncoder", { "-c:a", "flac" }, AC6, { "-f", "flac" } },
        { "Video_To_M4R_With_AVEncoder", AAC, AC6, { "-f", "mp4" } },
        { "Video_To_ALAC_With_AVEncoder", { "-c:a", "alac" }, AC6, {} },
        { "Video_To_OGG_With_AVEncoder", { "-c:a", "libvorbis" }, AC6, {} },
        { "Video_To_RA_With_AVEncoder", AC3, AC6, { "-f", "rm" } },
        { "Video_To_WAV_With_AVEncoder", {}, AC6, { "-f", "wav" } },
        { "Video_To_WMA_With_AVEncoder", { "-c:a", "wmav2" }, AC6, {} },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The name is the same for all keys, so the differing "-f" entries must come from the
        // command and not from the file extension.
        const QString output = dir.filePath(QStringLiteral("sound.out"));
        auto item = videoItem(output);
        item->Target.Channel = QStringLiteral("6");
        auto& cmd = registeredCommand(c.key);
        ASSERT_TRUE(cmd.BuildCommand(*item));
        // Only the codec, channels and container vary by key. The rest comes from the item: "128"
        // becomes "128K", and the audio stream with id 1 becomes "0:#1".
        const Args expected = HEAD + Args { "-i", "/media/in.mp4" } + c.codec + Args { "-ar", "44100", "-b:a", "128K" }
            + c.channels + Args { "-vn", "-map", "0:#1", "-sn" } + c.container + args({ "-threads", "2", output });
        EXPECT_EQ(cmd.GetArgs(), expected) << show(cmd.GetArgs());
    }
}

TEST(AudioConverterCmd, TrimComesFirstAndTheVolumeLast)
{
    QTemporaryDir dir;
    const QString subtitles = dir.filePath(QStringLiteral("film.srt"));
    // Opening for writing leaves an empty file on disk, so the external subtitle path names a file
    // that exists.
    QFile(subtitles).open(QIODevice::WriteOnly);
    auto item = videoItem(dir.filePath(QStringLiteral("sound.flac")));
    auto& edit = item->VideoEditInfo;
    // The second number is the end, not the length: 10 to 70 gives "-ss 10 -t 60".
    edit.Trim = { true, 10, 70 };
    // In a video build an enabled external subtitle file moves the trim behind the inputs. Here
    // the trim must stay in front, and no entry may mention the subtitles.
    edit.SubtitleTrack.Enable = true;
    edit.SubtitleTrack.External = true;
    edit.SubtitleTrack.FileName = subtitles;
    edit.Volume = { true, 5 };
    item->Target.TagName = QStringLiteral("Song");

    auto& cmd = registeredCommand("Video_To_FLAC_With_AVEncoder");
    ASSERT_TRUE(cmd.BuildCommand(*item));
    EXPECT_EQ(cmd.GetArgs(),
        HEAD
            + args({ "-ss", "10", "-t", "60", "-i", "/media/in.mp4", "-map_chapters", "-1", "-c:a", "flac", "-ar",
                "44100", "-b:a", "128K", "-ac", "2", "-af", "volume=5", "-metadata", "title=Song", "-vn", "-map",
                "0:#1", "-sn", "-f", "flac", "-threads", "2", item->Target.OutputFile }))
        << show(cmd.GetArgs());
}

TEST(AudioConverterCmd, OnlyVideoItemsWithSoundBuild)
{
    QTemporaryDir dir;
    auto& cmd = registeredCommand("Video_To_MP3_With_AVEncoder");
    auto good = videoItem(dir.filePath(QStringLiteral("a.mp3")));
    ASSERT_TRUE(cmd.BuildCommand(*good));
    // Refused items are compared with this copy, so the command has to reject an item before it
    // clears its vector.
    const Args previous = cmd.GetArgs();

    auto silent = videoItem(dir.filePath(QStringLiteral("b.mp3")));
    setAudioIds(*silent, {});
    auto noSource = videoItem(dir.filePath(QStringLiteral("c.mp3")));
    noSource->VideoFile.reset();
    TVideoConverter::TMergeData merge;
    // A complete target rules out an empty output path or bit rate as the reason for the refusal.
    merge.Target = good->Target;
    TVideoConverter::TImageData slideshow;
    slideshow.Target = good->Target;
    for (TVideoConverter::TDataBase* item :
        std::initializer_list<TVideoConverter::TDataBase*> { silent.get(), noSource.get(), &merge, &slideshow }) {
        SCOPED_TRACE(item->GetType().toStdString());
        EXPECT_FALSE(cmd.BuildCommand(*item));
        EXPECT_EQ(cmd.GetArgs(), previous);
    }

    TVideoConverter::TYoutubeData online;
    online.Target = good->Target;
    online.VideoEditInfo = good->VideoEditInfo;
    online.VideoFile = std::make_unique<MediaFileInfo>(*good->VideoFile);
    // This has to follow the copy of the target, which would otherwise bring back the path of
    // a.mp3.
    online.Target.OutputFile = dir.filePath(QStringLiteral("d.mp3"));
    EXPECT_TRUE(cmd.BuildCommand(online));
}

TEST(AudioConverterCmd, AFailingStepKeepsWhatWasAppended)
{
    QTemporaryDir dir;
    auto item = videoItem(dir.filePath(QStringLiteral("a.wav")));
    // The bit rate is checked after the sample rate is appended. The vector therefore ends at
    // "44100", without even a lone "-b:a".
    item->Target.AudioBitrates.clear();
    auto& cmd = registeredCommand("Video_To_WAV_With_AVEncoder");
    EXPECT_FALSE(cmd.BuildCommand(*item));
    EXPECT_EQ(cmd.GetArgs(), HEAD + Args({ "-i", "/media/in.mp4", "-ar", "44100" }));
}

TEST(AudioConverterCmd, OtherBuildsStayTheBases)
{
    auto& cmd = registeredCommand("Video_To_OGG_With_AVEncoder");
    // This build ignores the codec of the key: the vector holds no "libvorbis", only the fixed MP3
    // options at 256K in stereo.
    ASSERT_TRUE(cmd.BuildAudioExtractCommand(QStringLiteral("/m/a.wav"), QStringLiteral("/m/a.mp3")));
    EXPECT_EQ(cmd.GetArgs(),
        HEAD + Args({ "-i", "/m/a.wav", "-ar", "44100", "-b:a", "256K", "-ac", "2", "-f", "mp3", "/m/a.mp3" }));
}
