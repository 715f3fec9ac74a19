/*
 * Builds ffmpeg command lines for grabbing one picture and for extracting one subtitle stream, and
 * compares the argument lists with expected ones; no program is started. Each case fills a
 * parameter, calls BuildCommand on a new command object and then reads the arguments back. A
 * successful build starts with "mencoder" and ends with the output path, while a refused build
 * must leave no arguments behind.
 */
#include "CommandTestSupport.h"

#include "commands/ffmpeg/ExtractSubtitleCmd.h"
#include "commands/ffmpeg/ScreenshotCmd.h"

#include <QTemporaryDir>

using namespace CommandTest;

TEST(TScreenshotCmd, OnePictureWithSeekDecoderHintAndStreamChoice)
{
    const Args head = { "mencoder", "-d", "-hide_banner", "-y" };
    const Args grab = { "-f", "image2", "-vcodec", "mjpeg", "-vf", "scale=-1:236", "-vframes", "1" };
    struct Case {
        const char* fourcc;
        int index, id;
        unsigned seek;
        Args beforeInput;
        Args map;
    };
    // Seek 0 adds no "-ss", and the decoder hint ignores the letter case of the fourcc. Both must
    // stand before "-i", because ffmpeg applies options to the file that follows them. An id of 0
    // or more wins over the index: index 2 with id 0 maps "0:0", index 0 with id -1 maps "0:v:0",
    // and -1 for both adds no "-map".
    const Case cases[] = {
        { "", -1, -1, 0, {}, {} },
        { "", 0, 1, 5, { "-ss", "5" }, { "-map", "0:1" } },
        { "MP2V", 0, -1, 0, { "-c:v", "mpeg2video" }, { "-map", "0:v:0" } },
        { "mp2v", 2, 0, 12, { "-ss", "12", "-c:v", "mpeg2video" }, { "-map", "0:0" } },
        { "avc1", -1, -1, 0, {}, {} },
    };
    for (const Case& c : cases) {
        ConverterCmd::TScreenshotParameter parameter;
        parameter.InputFile = QStringLiteral("/media/f\u00fcnf.mp4");
        parameter.OutputImage = QStringLiteral("/data/screenshot.jpg");
        parameter.CodecFourcc = QString::fromLatin1(c.fourcc);
        parameter.StreamIndex = c.index;
        parameter.StreamId = c.id;
        parameter.SeekTime = c.seek;
        ConverterCmd::TScreenshotCmd cmd;
        ASSERT_TRUE(cmd.BuildCommand(parameter));
        const Args input = { "-i", "/media/f\xc3\xbcnf.mp4" };
        const Args output = { "/data/screenshot.jpg" };
        EXPECT_EQ(cmd.GetArgs(), head + c.beforeInput + input + grab + c.map + output) << show(cmd.GetArgs());
    }
}

TEST(TScreenshotCmd, MissingPathsFail)
{
    ConverterCmd::TScreenshotParameter parameter;
    parameter.InputFile = QStringLiteral("/media/in.mp4");
    ConverterCmd::TScreenshotCmd noOutput;
    EXPECT_FALSE(noOutput.BuildCommand(parameter));
    EXPECT_EQ(noOutput.GetArgCount(), 0);

    // The same parameter is turned round: now the output is set and the input is empty.
    parameter.InputFile.clear();
    parameter.OutputImage = QStringLiteral("/data/screenshot.jpg");
    ConverterCmd::TScreenshotCmd noInput;
    EXPECT_FALSE(noInput.BuildCommand(parameter));
    EXPECT_EQ(noInput.GetArgs(), Args { "mencoder" });
}

TEST(TExtractSubtitleCmd, CopiesOneSubtitleStream)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("film \u00e9t\u00e9.mkv"));
    // The build refuses an input that does not exist; an empty file is enough, since its content
    // plays no part here.
    ASSERT_TRUE(QFile(input).open(QIODevice::WriteOnly));
    ConverterCmd::TExtractSubtitleCmd cmd;
    ASSERT_TRUE(cmd.BuildCommand({ input, QStringLiteral("/data/subtitle.srt"), 0 }));
    EXPECT_EQ(cmd.GetArgs(),
        args({ "mencoder", "-y", "-hide_banner", "-i", input, "-vn", "-an", "-map", "0:s:0", "/data/subtitle.srt" }));

    ConverterCmd::TExtractSubtitleCmd third;
    ASSERT_TRUE(third.BuildCommand({ input, QStringLiteral("/data/subtitle.ass"), 2 }));
    // Skips the eight arguments up to and including "-map", which leaves the stream choice and the
    // output.
    EXPECT_EQ(third.GetArgs().mid(8), args({ "0:s:2", "/data/subtitle.ass" }));
}

TEST(TExtractSubtitleCmd, RefusesANegativeIndexAnEmptyOutputAndAMissingInput)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("film.mkv"));
    ASSERT_TRUE(QFile(input).open(QIODevice::WriteOnly));

    ConverterCmd::TExtractSubtitleCmd negative;
    EXPECT_FALSE(negative.BuildCommand({ input, QStringLiteral("/data/subtitle.srt"), -1 }));
    EXPECT_EQ(negative.GetArgCount(), 0);

    ConverterCmd::TExtractSubtitleCmd noOutput;
    EXPECT_FALSE(noOutput.BuildCommand({ input, QString(), 0 }));
    EXPECT_EQ(noOutput.GetArgCount(), 0);

    ConverterCmd::TExtractSubtitleCmd missing;
    EXPECT_FALSE(
        missing.BuildCommand({ dir.filePath(QStringLiteral("gone.mkv")), QStringLiteral("/data/subtitle.srt"), 0 }));
    EXPECT_EQ(missing.GetArgs(), Args { "mencoder" });
}
