/*
 * Runs the frame rate, bitrate, aspect, sample rate, channel and volume steps of the base FFmpeg
 * command one at a time, without a full build. TestCmd::run returns the arguments that one step
 * added and reports through an optional bool whether the step succeeded. The two results are
 * separate: an empty list with success means that ffmpeg is left to its own default, while an
 * empty list with failure ends the build. The number steps share one pattern: an empty value
 * fails, a number is written, and a word such as "Auto" is left out or settled from the source.
 */
#include "CommandTestSupport.h"

#include "items/ImageData.h"
#include "items/MergeData.h"

using namespace CommandTest;
using C = ConverterCmd::TFFMPEGConverterCmd;

// This tests characters, not whether the text is a valid number: "1.2.3" passes, and so does an
// empty string, so a caller has to check for empty first. Signs, spaces and digits outside ASCII
// are refused.
TEST(IsNumeric, DigitsAndDotsOnly)
{
    EXPECT_TRUE(ConverterCmd::IsNumeric(QString()));
    EXPECT_TRUE(ConverterCmd::IsNumeric(QStringLiteral("29.97")));
    EXPECT_TRUE(ConverterCmd::IsNumeric(QStringLiteral("1.2.3")));
    EXPECT_FALSE(ConverterCmd::IsNumeric(QStringLiteral("-1")));
    EXPECT_FALSE(ConverterCmd::IsNumeric(QStringLiteral("Auto")));
    EXPECT_FALSE(ConverterCmd::IsNumeric(QStringLiteral("25 ")));
    EXPECT_FALSE(ConverterCmd::IsNumeric(QStringLiteral("\u0662\u0665"))); // digits of another script
}

TEST(AddFrameRate, ProfileRatesAndSourceRates)
{
    struct Case {
        const char* rate;
        const char* sourceRate;
        const char* codec;
        Args expected;
    };
    // A profile rate is matched as text: "23.97" becomes the exact fraction, while "23.976" is
    // passed on as written. With "Auto", a source rate up to and including 150 is kept by adding
    // no option. A rate of 0, an unreadable one or one above the limit gives the film rate, and so
    // does a VP8 source even at 25.
    const Case cases[] = {
        { "23.97", "25", "h264", { "-r", "24000/1001" } },
        { "29.97", "25", "h264", { "-r", "30000/1001" } },
        { "25", "25", "h264", { "-r", "25" } },
        { "23.976", "25", "h264", { "-r", "23.976" } },
        { "Auto", "25", "h264", {} },
        { "Auto", "0", "h264", { "-r", "24000/1001" } },
        { "Auto", "", "h264", { "-r", "24000/1001" } },
        { "Auto", "N/A", "h264", { "-r", "24000/1001" } },
        { "Auto", "240", "h264", { "-r", "24000/1001" } },
        { "Auto", "150", "h264", {} },
        { "Auto", "25", "VP8", { "-r", "24000/1001" } },
    };
    for (const Case& c : cases) {
        auto item = videoItem();
        item->Target.Framerate = QString::fromLatin1(c.rate);
        item->VideoFile->m_Video[0].m_FrameRate = QString::fromLatin1(c.sourceRate);
        item->VideoFile->m_Video[0].m_Codec = QString::fromLatin1(c.codec);
        TestCmd cmd;
        bool ok = false;
        EXPECT_EQ(cmd.run(&C::AddFrameRate, *item, &ok), c.expected) << c.rate << " on " << c.sourceRate;
        EXPECT_TRUE(ok);
    }
}

TEST(AddFrameRate, RateWordsByItemKind)
{
    LogCapture log;
    // One command serves all the calls below, which works because run returns just the entries of
    // the current call.
    TestCmd cmd;
    TVideoConverter::TImageData slideshow;
    // A slideshow has no source whose rate could be kept, so "Auto" gives it a fixed one. The
    // merge, the item without a video stream and the item without a source file succeed with no
    // option.
    slideshow.Target.Framerate = QStringLiteral("Auto");
    EXPECT_EQ(cmd.run(&C::AddFrameRate, slideshow), args({ "-r", "24000/1001" }));

    TVideoConverter::TMergeData merge;
    merge.Target.Framerate = QStringLiteral("Auto");
    EXPECT_TRUE(cmd.run(&C::AddFrameRate, merge).isEmpty());

    auto noVideo = videoItem();
    noVideo->Target.Framerate = QStringLiteral("Auto");
    removeVideo(*noVideo);
    EXPECT_TRUE(cmd.run(&C::AddFrameRate, *noVideo).isEmpty());
    TVideoConverter::TVideoData noSource;
    noSource.Target.Framerate = QStringLiteral("Auto");
    EXPECT_TRUE(cmd.run(&C::AddFrameRate, noSource).isEmpty());

    auto item = videoItem();
    item->Target.Framerate = QStringLiteral("Auto");
    item->VideoFile->m_Video[0].m_FrameRate = QStringLiteral("29.97");
    cmd.run(&C::AddFrameRate, *item);
    EXPECT_TRUE(log.text().contains(QStringLiteral("sourc FPS:29.97")));
}

TEST(ProfileNumberSteps, EmptyValuesEndTheBuildWithTheirLogLine)
{
    struct Case {
        TestCmd::Step step;
        QString TVideoConverter::TTarget::*field;
        const char* logLine;
    };
    // Each row ties a step to the one target field it depends on. Only that field is cleared, so
    // the failure and its log line can't come from another empty value.
    const Case cases[] = {
        { &C::AddFrameRate, &TVideoConverter::TTarget::Framerate, "dataBase->Target.Framerate is empty" },
        { &C::AddVideoBitrate, &TVideoConverter::TTarget::VideoBitrate, "dataBase->Target.VideoBitrate is empty" },
        { &C::AddAspect, &TVideoConverter::TTarget::AspectRate, "dataBase->Target.AspectRate is empty" },
        { &C::AddSampleRate, &TVideoConverter::TTarget::SampleRate, "dataBase->Target.SampleRate is empty" },
        { &C::AddAudioBitrate, &TVideoConverter::TTarget::AudioBitrates, "dataBase->Target.AudioBitrates is empty" },
        { &C::AddChannels, &TVideoConverter::TTarget::Channel, "dataBase->Target.Channel is empty" },
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto item = videoItem();
        (item->Target.*c.field).clear();
        TestCmd cmd;
        // Starts as the opposite of the expected result, so the check fails if run doesn't write
        // to it.
        bool ok = true;
        EXPECT_TRUE(cmd.run(c.step, *item, &ok).isEmpty()) << c.logLine;
        EXPECT_FALSE(ok) << c.logLine;
        EXPECT_TRUE(log.text().contains(QString::fromLatin1(c.logLine))) << c.logLine;
    }
}

TEST(ProfileNumberSteps, NumbersPassWordsAreLeftOut)
{
    struct Case {
        TestCmd::Step step;
        QString TVideoConverter::TTarget::*field;
        const char* value;
        Args expected;
    };
    // Bitrates get a "K" suffix, so 1500 becomes "1500K"; sample rate and channel count are
    // written as they are. A word still counts as success, unlike the empty value in the test
    // above.
    const Case cases[] = {
        { &C::AddVideoBitrate, &TVideoConverter::TTarget::VideoBitrate, "1500", { "-b:v", "1500K" } },
        { &C::AddVideoBitrate, &TVideoConverter::TTarget::VideoBitrate, "Auto", {} },
        { &C::AddAudioBitrate, &TVideoConverter::TTarget::AudioBitrates, "128", { "-b:a", "128K" } },
        { &C::AddAudioBitrate, &TVideoConverter::TTarget::AudioBitrates, "Auto", {} },
        { &C::AddSampleRate, &TVideoConverter::TTarget::SampleRate, "48000", { "-ar", "48000" } },
        { &C::AddSampleRate, &TVideoConverter::TTarget::SampleRate, "Auto", {} },
        { &C::AddChannels, &TVideoConverter::TTarget::Channel, "2", { "-ac", "2" } },
        { &C::AddChannels, &TVideoConverter::TTarget::Channel, "Stereo", {} },
    };
    for (const Case& c : cases) {
        auto item = videoItem();
        item->Target.*c.field = QString::fromLatin1(c.value);
        TestCmd cmd;
        bool ok = false;
        EXPECT_EQ(cmd.run(c.step, *item, &ok), c.expected) << c.value;
        EXPECT_TRUE(ok);
    }
}

TEST(AddAspect, ProfileAspectOrTheAspectOfADivX5Source)
{
    // A profile value such as "16x9" is used with a colon in place of the "x", and "169" is passed
    // on unchanged. "16:9" and "Auto" give no option unless the source is a DX50 AVI and the
    // target codec is Xvid, compared without regard to case. The aspect then comes from the
    // source: "1.85:1" is shortened to "1.85", and an empty one comes out as 16:9, the shape of
    // 1920x1080.
    struct Case {
        const char* aspect;
        const char* format;
        const char* targetCodec;
        const char* sourceCodec;
        const char* sourceAspect;
        Args expected;
    };
    // The target is 640x480 without bars and the source 1920x1080: a source of the target's shape is shown at
    // the profile's aspect, any other at its own, which the scaled picture keeps.
    const Case cases[] = {
        { "16x9", "mp4", "h264", "h264", "16:9", { "-aspect", "16:9" } },
        { "16x9", "avi", "xvid", "DX50", "4:3", { "-aspect", "4:3" } },
        { "4x3", "mp4", "h264", "h264", "16:9", { "-aspect", "16:9" } },
        { "4x3", "mp4", "h264", "h264", "4:3", { "-aspect", "4:3" } },
        { "169", "mp4", "h264", "h264", "16:9", { "-aspect", "169" } },
        { "16:9", "mov,mp4", "h264", "h264", "16:9", {} },
        { "16:9", "avi", "h264", "DX50", "4:3", {} },
        { "16:9", "avi", "Xvid", "xvid", "4:3", {} },
        { "16:9", "avi", "Xvid", "DX50", "1.85:1", { "-aspect", "1.85" } },
        { "Auto", "AVI", "xvid", "dx50", "4:3", { "-aspect", "4:3" } },
        { "Auto", "avi", "xvid", "dx50", "", { "-aspect", "16:9" } },
    };
    for (const Case& c : cases) {
        auto item = videoItem();
        item->Target.AspectRate = QString::fromLatin1(c.aspect);
        item->Target.VideoCodec = QString::fromLatin1(c.targetCodec);
        item->VideoFile->m_Format = QString::fromLatin1(c.format);
        item->VideoFile->m_Video[0].m_Codec = QString::fromLatin1(c.sourceCodec);
        item->VideoFile->m_Video[0].m_AspectRatio = QString::fromLatin1(c.sourceAspect);
        TestCmd cmd;
        bool ok = false;
        EXPECT_EQ(cmd.run(&C::AddAspect, *item, &ok), c.expected)
            << c.aspect << " " << c.format << " " << c.sourceCodec;
        EXPECT_TRUE(ok);
    }

    // The format and the target codec lead to the source's aspect, but there is no video stream to
    // read it from, so the step fails.
    auto noVideo = videoItem();
    noVideo->Target.AspectRate = QStringLiteral("16:9");
    noVideo->Target.VideoCodec = QStringLiteral("xvid");
    noVideo->VideoFile->m_Format = QStringLiteral("avi");
    removeVideo(*noVideo);
    TestCmd cmd;
    bool ok = true;
    EXPECT_TRUE(cmd.run(&C::AddAspect, *noVideo, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(AddAudioFilter, VolumeAboveZeroOnly)
{
    struct Case {
        bool enable;
        int value;
        Args expected;
    };
    // The filter needs both the switch and a value above zero. At 0 the filter is left out, where
    // "volume=0" would silence the sound.
    const Case cases[] = { { true, 3, { "-af", "volume=3" } }, { true, 0, {} }, { false, 3, {} },
        { true, 20, { "-af", "volume=20" } } };
    for (const Case& c : cases) {
        auto item = videoItem();
        item->VideoEditInfo.Volume = { c.enable, c.value };
        TestCmd cmd;
        EXPECT_EQ(cmd.run(&C::AddAudioFilter, *item), c.expected);
    }
}
