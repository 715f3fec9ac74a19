/*
 * Checks whole builds of the ffmpeg command: conversion, merge, slideshow and the builds that work
 * on plain file paths. TestCmd puts markers in place of the encoder options, so the expected
 * vectors show the order of the steps without depending on a codec. A build with the wrong kind of
 * item must leave the previous vector alone, whereas a failing step leaves the entries appended so
 * far. Because one command can build several times, the tests also check that the filter graph and
 * second input of one build do not reach the next.
 */
#include "CommandTestSupport.h"

#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/TitleData.h"
#include "items/YoutubeData.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>

using namespace CommandTest;
using TVideoConverter::TVideoData;

namespace {

Args withHead(const QStringList& rest)
{
    return HEAD + args(rest);
}

} // namespace

TEST(FFMPEGConverterCmd, ConversionBuildAppendsEveryStepInOrder)
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("clip.mp4"));
    auto item = videoItem(output);
    // The rounded rate is passed on as the exact fraction 24000/1001, about 23.976, while a plain
    // "25" stays as it is.
    item->Target.Framerate = QStringLiteral("23.97");
    item->Target.TagName = QStringLiteral("Clip");
    item->Global.ThreadNum = 4;
    item->Global.ThreadChoices = 8;

    TestCmd cmd;
    ASSERT_TRUE(cmd.BuildCommand(*item));
    // The target of 640x480 at 16:9 becomes 640:360, because 640 x 9 / 16 = 360. The graph names
    // its result "[video]", and the first "-map" has to use that label, while the sound is mapped
    // straight from the source by its id.
    EXPECT_EQ(cmd.GetArgs(),
        withHead(
            { "-i", "/media/in.mp4", "-c:v", "vcodec", "-aspect", "16:9", "-r", "24000/1001", "-b:v", "1500K", "-c:a",
                "acodec", "-ar", "44100", "-ac", "2", "-b:a", "128K", "-filter_complex", "[0:0]scale=640:360[video]",
                "-metadata", "title=Clip", "-map", "[video]", "-map", "0:#1", "-sn", "-threads", "4", output }))
        << show(cmd.GetArgs());
    // The four entries of HEAD are counted too: 4 + 30.
    EXPECT_EQ(cmd.GetArgCount(), 34);
}

TEST(FFMPEGConverterCmd, OnlineVideoBuildsLikeAVideoFile)
{
    auto video = videoItem();
    TVideoConverter::TYoutubeData online;
    online.Target = video->Target;
    online.VideoEditInfo = video->VideoEditInfo;
    online.VideoFile = std::make_unique<MediaFileInfo>(*video->VideoFile);
    QTemporaryDir dir;
    // The output path is itself an entry, so both items need the same one for the vectors to be
    // equal.
    video->Target.OutputFile = online.Target.OutputFile = dir.filePath(QStringLiteral("a.mp4"));

    TestCmd first;
    TestCmd second;
    ASSERT_TRUE(first.BuildCommand(*video));
    ASSERT_TRUE(second.BuildCommand(online));
    EXPECT_EQ(first.GetArgs(), second.GetArgs());
}

TEST(FFMPEGConverterCmd, TrimStandsBeforeTheInputsUnlessASubtitleFileIsBurntIn)
{
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("voice.mp3"));
    // The file must exist: an external sound file that is missing is not added as a second input.
    QFile(music).open(QIODevice::WriteOnly);

    struct Case {
        bool subtitleEnable, subtitleExternal;
        bool trimFirst;
    };
    // Only a subtitle that is both enabled and external moves the trim. One taken from the source
    // itself leaves it in front.
    const Case cases[] = { { false, false, true }, { true, false, true }, { true, true, false } };
    for (const Case& c : cases) {
        auto item = videoItem(dir.filePath(QStringLiteral("clip.mp4")));
        auto& edit = item->VideoEditInfo;
        edit.Trim = { true, 10, 70 };
        edit.AudioTrack.External = true;
        edit.AudioTrack.FileName = music;
        edit.SubtitleTrack.Enable = c.subtitleEnable;
        edit.SubtitleTrack.External = c.subtitleExternal;
        edit.SubtitleTrack.FileName = QStringLiteral("/data/subtitle.srt");
        edit.SubtitleTrack.CodePage = QStringLiteral("UTF-8");

        TestCmd cmd;
        ASSERT_TRUE(cmd.BuildCommand(*item));
        const Args inputs = args({ "-i", "/media/in.mp4", "-map_chapters", "-1", "-i", music });
        // In front of "-i" ffmpeg seeks in the input and starts the timestamps again at zero, so a
        // burnt-in subtitle file would show its first lines at the cut. Behind the inputs the
        // options apply to the output, and the subtitles keep the timeline of the source.
        const Args trim = { "-ss", "10", "-t", "60" };
        const Args expected = HEAD + (c.trimFirst ? trim + inputs : inputs + trim);
        EXPECT_EQ(cmd.GetArgs().mid(0, expected.size()), expected) << show(cmd.GetArgs());
        // The comparison above covers only the beginning, so this makes sure that the trim is not
        // appended a second time further back.
        EXPECT_EQ(cmd.GetArgs().count("-ss"), 1);
    }
}

TEST(FFMPEGConverterCmd, WrongItemKindsLeaveThePreviousVectorUntouched)
{
    QTemporaryDir dir;
    auto video = videoItem(dir.filePath(QStringLiteral("clip.mp4")));
    TestCmd cmd;
    ASSERT_TRUE(cmd.BuildCommand(*video));
    // A copy, since the loop asks the same command for its vector again after each refusal.
    const Args built = cmd.GetArgs();

    TVideoConverter::TMergeData merge;
    TVideoConverter::TImageData image;
    TVideoConverter::TDvdData dvd;
    // The title is given the address of dvd, which is declared first and so outlives it.
    TVideoConverter::TTitleData title(nullptr, &dvd);
    for (TVideoConverter::TDataBase* item :
        std::initializer_list<TVideoConverter::TDataBase*> { &merge, &image, &dvd, &title }) {
        EXPECT_FALSE(cmd.BuildCommand(*item)) << item->GetType().toStdString();
        EXPECT_EQ(cmd.GetArgs(), built);
    }
    // The reverse case: a plain video item is refused by the merge and slideshow builds, and this
    // command refuses both passes of a two-pass build for it.
    EXPECT_FALSE(cmd.BuildMergeCommand(*video));
    EXPECT_FALSE(cmd.BuildSlideshowCommand(*video));
    EXPECT_FALSE(cmd.BuildFirstPass(*video));
    EXPECT_FALSE(cmd.BuildSecondPass(*video));
    EXPECT_EQ(cmd.GetArgs(), built);
}

TEST(FFMPEGConverterCmd, AFailingStepEndsTheBuildWithWhatWasAppended)
{
    // The capture has to exist before the build, or the message checked at the end would be
    // missed.
    LogCapture log;
    auto item = videoItem();
    // The sample rate comes right after the audio codec, so the vector ends at "acodec" and has no
    // "-ar".
    item->Target.SampleRate.clear();
    TestCmd cmd;
    EXPECT_FALSE(cmd.BuildCommand(*item));
    EXPECT_EQ(cmd.GetArgs(),
        withHead({ "-i", "/media/in.mp4", "-c:v", "vcodec", "-aspect", "16:9", "-r", "25", "-b:v", "1500K", "-c:a",
            "acodec" }));
    EXPECT_TRUE(log.text().contains(QStringLiteral("dataBase->Target.SampleRate is empty")));
}

TEST(FFMPEGConverterCmd, EveryBuildForgetsTheFilterGraphAndSecondInputOfTheLastOne)
{
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("voice.mp3"));
    QFile(music).open(QIODevice::WriteOnly);
    auto first = videoItem(dir.filePath(QStringLiteral("a.mp4")));
    first->VideoEditInfo.AudioTrack.External = true;
    first->VideoEditInfo.AudioTrack.FileName = music;
    TestCmd cmd;
    ASSERT_TRUE(cmd.BuildCommand(*first));
    EXPECT_EQ(cmd.GetFilterLabel(), QStringLiteral("[video]"));
    // "1:a:0" is the first audio stream of the second input, so the sound comes from the external
    // file.
    EXPECT_TRUE(cmd.GetArgs().contains("1:a:0"));

    // No stream choice and a source kept at its own size: no graph, so no "[video]" to map.
    auto second = videoItem(dir.filePath(QStringLiteral("b.mp4")));
    second->VideoEditInfo.VideoID = -1;
    second->VideoEditInfo.VideoIndex = -1;
    second->VideoEditInfo.AudioTrack.External = true;
    // This file is never created, so the build falls back to the sound of the source although an
    // external file is requested.
    second->VideoEditInfo.AudioTrack.FileName = dir.filePath(QStringLiteral("missing.mp3"));
    second->Target.Resolution = QStringLiteral("source");
    ASSERT_TRUE(cmd.BuildCommand(*second));
    EXPECT_EQ(cmd.GetFilterLabel(), QString());
    EXPECT_FALSE(cmd.GetArgs().contains("[video]")) << show(cmd.GetArgs());
    EXPECT_FALSE(cmd.GetArgs().contains("1:a:0")) << show(cmd.GetArgs());
    // The last six entries are the audio map, "-sn", the thread option with its number, and the
    // output path. The four compared here leave out the number and the path.
    EXPECT_EQ(cmd.GetArgs().mid(cmd.GetArgCount() - 6, 4), args({ "-map", "0:#1", "-sn", "-threads" }));
}

TEST(FFMPEGConverterCmd, MergeBuildJoinsTheConcatList)
{
    QTemporaryDir dir;
    TVideoConverter::TMergeData merge;
    merge.ConcatListFile = QStringLiteral("/data/mylist.txt");
    merge.Target.TagArtist = QStringLiteral("Someone");
    merge.Target.OutputFile = dir.filePath(QStringLiteral("joined.mkv"));
    TestCmd cmd;
    // The streams are copied, so no codec, rate or thread options appear. Only the tags stand
    // between the input and the output path.
    ASSERT_TRUE(cmd.BuildMergeCommand(merge));
    EXPECT_EQ(cmd.GetArgs(),
        withHead({ "-f", "concat", "-i", "/data/mylist.txt", "-c", "copy", "-metadata", "artist=Someone",
            merge.Target.OutputFile }));

    // Everything else is still valid, so the empty output path alone causes the refusal.
    merge.Target.OutputFile.clear();
    EXPECT_FALSE(cmd.BuildMergeCommand(merge));
}

TEST(FFMPEGConverterCmd, FileBuildsUseFixedOptionGroups)
{
    TestCmd cmd;
    ASSERT_TRUE(cmd.BuildAudioExtractCommand(QStringLiteral("/m/song.flac"), QStringLiteral("/t/song.mp3")));
    EXPECT_EQ(cmd.GetArgs(),
        withHead({ "-i", "/m/song.flac", "-ar", "44100", "-b:a", "256K", "-ac", "2", "-f", "mp3", "/t/song.mp3" }));

    // Both list builds give the same vector when their paths are filled in. They differ only in
    // how they treat empty ones.
    const Args concat = withHead({ "-f", "concat", "-i", "/t/list.txt", "-c", "copy", "/t/all.mp3" });
    ASSERT_TRUE(cmd.BuildConcatCopyCommand(QStringLiteral("/t/list.txt"), QStringLiteral("/t/all.mp3")));
    EXPECT_EQ(cmd.GetArgs(), concat);
    ASSERT_TRUE(cmd.BuildJoinPartsCommand(QStringLiteral("/t/list.txt"), QStringLiteral("/t/all.mp3")));
    EXPECT_EQ(cmd.GetArgs(), concat);

    ASSERT_TRUE(
        cmd.BuildMuxCommand(QStringLiteral("/d/v.mp4"), QStringLiteral("/d/a.m4a"), QStringLiteral("/d/o.mp4")));
    const Args mux = withHead({ "-i", "/d/v.mp4", "-i", "/d/a.m4a", "-c", "copy", "/d/o.mp4" });
    EXPECT_EQ(cmd.GetArgs(), mux);

    // Empty paths: the join and mux builds refuse and leave the vector; the concat copy builds anyway.
    EXPECT_FALSE(cmd.BuildMuxCommand(QStringLiteral("/d/v.mp4"), QString(), QStringLiteral("/d/o.mp4")));
    EXPECT_FALSE(cmd.BuildJoinPartsCommand(QString(), QStringLiteral("/t/all.mp3")));
    EXPECT_FALSE(cmd.BuildJoinPartsCommand(QStringLiteral("/t/list.txt"), QString()));
    // The vector of the mux build has survived all three refusals.
    EXPECT_EQ(cmd.GetArgs(), mux);
    ASSERT_TRUE(cmd.BuildConcatCopyCommand(QString(), QStringLiteral("/t/all.mp3")));
    // The empty path stays in the vector as an entry of its own. If it were dropped, ffmpeg would
    // take "-c" for the input name.
    EXPECT_EQ(cmd.GetArgs(), withHead({ "-f", "concat", "-i", "", "-c", "copy", "/t/all.mp3" }));
}

namespace {

struct Slideshow {
    explicit Slideshow(int pictures)
        : files(size_t(pictures))
    {
        // The item stores pointers into the vector, so files must not grow or shrink after this
        // loop.
        for (auto& file : files)
            item.ImageList.push_back(&file);
        auto& target = item.Target;
        target.Framerate = QStringLiteral("25");
        target.VideoBitrate = QStringLiteral("1500");
        target.AspectRate = QStringLiteral("16x9");
        target.SampleRate = QStringLiteral("44100");
        target.Channel = QStringLiteral("2");
        target.AudioBitrates = QStringLiteral("128");
        target.OutputFile = dir.filePath(QStringLiteral("show.mp4"));
    }
    // Declared before item, so the pictures are destroyed after the list that points to them. All
    // members exist before the constructor body runs, which is why it can already ask dir for a
    // path.
    std::vector<TVideoConverter::TImageFile> files;
    TVideoConverter::TImageData item;
    QTemporaryDir dir;
};

} // namespace

TEST(FFMPEGConverterCmd, SlideshowIsCutToItsPicturesWhenTheMusicIsLonger)
{
    // The pictures arrive as BMP images through a named pipe. This "-r" stands before "-i" and
    // sets the rate at which they are read; the one among the video options sets the output rate.
    const Args pipe = withHead({ "-f", "image2pipe", "-c", "bmp", "-r", "25", "-i", "\\\\.\\pipe\\morvanek" });
    const Args video = args({ "-c:v", "vcodec", "-aspect", "16:9", "-r", "25", "-b:v", "1500K", "-threads", "2" });
    // The music is a second input, so its "-i" must come before the output options that follow it.
    const Args music = args({ "-i", "/d/music.mp3", "-c:a", "acodec", "-ar", "44100", "-ac", "2", "-b:a", "128K" });

    struct Case {
        std::vector<uint32_t> durations; // none: no music
        Args length;
    };
    // The length is (seconds per picture + 1) x pictures - 1, here 5 x 10 - 1 = 49. Only music
    // that is longer gets cut: 49 s adds no "-t", 50 s does. The first row shows that the
    // durations of all music files are added up, since neither file of 30 s would be too long
    // alone.
    const Case cases[] = {
        { { 30, 30 }, { "-t", "49" } }, // 60 s of music, 10 pictures at 4 s: 49 s
        { { 40 }, {} },
        { { 49 }, {} },
        { { 50 }, { "-t", "49" } },
        { {}, {} },
    };
    for (const Case& c : cases) {
        Slideshow slideshow(10);
        for (uint32_t duration : c.durations)
            slideshow.item.MusicList.push_back(
                { QStringLiteral("/m/a.wav"), QString(), QStringLiteral("a.wav"), duration });
        // The durations come from MusicList but the input path from MusicFile, so "/m/a.wav" does
        // not show up in the vector. With no music, "-an" takes the place of the whole audio
        // block.
        if (!c.durations.empty())
            slideshow.item.MusicFile = QStringLiteral("/d/music.mp3");

        TestCmd cmd;
        ASSERT_TRUE(cmd.BuildSlideshowCommand(slideshow.item));
        const Args audio = c.durations.empty() ? Args { "-an" } : music;
        EXPECT_EQ(cmd.GetArgs(), pipe + audio + video + c.length + args({ slideshow.item.Target.OutputFile }))
            << show(cmd.GetArgs());
    }
}

TEST(FFMPEGConverterCmd, SlideshowLengthFollowsTheSecondsPerPicture)
{
    Slideshow show(3);
    show.item.Interval = 2.5;
    // At 600 s the music is far longer than the three pictures, so a "-t" is certain to be needed.
    show.item.MusicList.push_back({ QStringLiteral("/m/a.mp3"), QString(), QStringLiteral("a.mp3"), 600 });
    show.item.MusicFile = QStringLiteral("/d/music.mp3");
    TestCmd cmd;
    ASSERT_TRUE(cmd.BuildSlideshowCommand(show.item));
    const qsizetype t = cmd.GetArgs().indexOf("-t");
    // indexOf gives -1 for a missing entry, and the next check would then compare the first entry
    // of the vector instead.
    ASSERT_GE(t, 0);
    EXPECT_EQ(cmd.GetArgs().at(t + 1), "9"); // 3.5 x 3 - 1 = 9.5, truncated
}

TEST(FFMPEGConverterCmd, SlideshowWithoutPicturesOrIntervalFails)
{
    struct Case {
        const char* what;
        int pictures;
        double interval;
    };
    // NaN and infinity need their own rows. A test for "zero or less" is false for both, so it
    // would let them through to the length calculation.
    const Case cases[] = {
        { "no pictures", 0, 4.0 },
        { "interval 0", 3, 0.0 },
        { "negative interval", 3, -2.0 },
        { "interval NaN", 3, std::nan("") },
        { "endless interval", 3, HUGE_VAL },
    };
    for (const Case& c : cases) {
        LogCapture log;
        Slideshow slideshow(c.pictures);
        slideshow.item.Interval = c.interval;
        // Long music makes the build depend on the slideshow length, which none of these cases can
        // supply.
        slideshow.item.MusicList.push_back({ QStringLiteral("/m/a.mp3"), QString(), QStringLiteral("a.mp3"), 600 });
        slideshow.item.MusicFile = QStringLiteral("/d/music.mp3");
        TestCmd cmd;
        EXPECT_FALSE(cmd.BuildSlideshowCommand(slideshow.item)) << c.what << " " << show(cmd.GetArgs());
        // The interval rows do have three pictures, yet they report the same message as the row
        // without any.
        EXPECT_TRUE(log.text().contains(u"slideshow has no pictures")) << c.what;
    }
}
