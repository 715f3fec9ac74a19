/*
 * Checks argv-inspect --probe on a generated clip and on a text file. argvInspect runs the program
 * and returns its status and both output streams; clip supplies media whose size, rate, length and
 * codecs are known beforehand. The first test also feeds the printed description back into a
 * second run as an item's VideoFile, so the output of one run is the input of the next.
 */
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Inspected {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

Inspected argvInspect(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(TestSupport::programFolder() + QStringLiteral("argv-inspect"), arguments);
    // Waiting for the start first reports a program that cannot be launched as a failure of its
    // own, before any input is written.
    EXPECT_TRUE(process.waitForStarted(TestSupport::hangTimeout()));
    process.write(input);
    // With the default empty input this gives the child an immediate end of input.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(TestSupport::hangTimeout()));
    return { process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError()) };
}

QString clip()
{
    // The expectations in the first test follow from these options: 320x240 at 25 frames a second
    // for 3 seconds, libx264 for the picture and aac for the tone. Changing one here means
    // changing them there.
    return TestMedia::ffmpegFixture(QStringLiteral("argv-inspect-probe.mp4"),
        { "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:d=3", "-f", "lavfi", "-i",
            "sine=frequency=440:duration=3", "-c:v", "libx264", "-g", "5", "-pix_fmt", "yuv420p", "-c:a", "aac",
            "-shortest", "-f", "mp4" });
}

} // namespace

TEST(ArgvInspectProbe, PrintsTheDescriptionUnderTheItemInputsNames)
{
    const QString media = clip();
    ASSERT_FALSE(media.isEmpty());
    QTemporaryDir thumbnails;
    const Inspected probe = argvInspect({ "--probe", media, "--thumbnails", thumbnails.path() });
    ASSERT_EQ(probe.exitCode, 0) << probe.err.toStdString();
    const QJsonObject info = QJsonDocument::fromJson(probe.out).object();
    EXPECT_EQ(info.value("m_FilePath").toString(), media);
    EXPECT_EQ(info.value("m_Format").toString(), "QuickTime / MOV");
    EXPECT_EQ(info.value("m_Duration").toInt(), 3);
    const QJsonObject video = info.value("m_Video").toArray().at(0).toObject();
    EXPECT_EQ(video.value("m_Codec").toString(), "h264");
    EXPECT_EQ(video.value("m_Width").toInt(), 320);
    EXPECT_EQ(video.value("m_FrameRate").toString(), "25");
    const QJsonObject audio = info.value("m_Audio").toArray().at(0).toObject();
    EXPECT_EQ(audio.value("m_ID").toInt(), 1);
    EXPECT_EQ(audio.value("m_Codec").toString(), "aac");
    EXPECT_EQ(info.value("m_Thumbnail").toObject().value("height").toInt(), 236);
    // The picture is delivered inside the JSON; the folder named for it is empty again when the
    // program has ended.
    EXPECT_TRUE(QDir(thumbnails.path()).isEmpty());

    // The printed description is a valid item input as it stands.
    QTemporaryDir output;
    const QJsonObject item { { "Type", "Video" }, { "VideoFile", info },
        { "Target",
            QJsonObject {
                { "OutputFile", output.filePath("out.wmv") }, { "ArgvAssembler", "Video_To_WMV2_With_AVEncoder" } } } };
    // Without arguments the program takes the item from standard input.
    const Inspected build = argvInspect({}, QJsonDocument(item).toJson());
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(build.out).object().value("argv").toArray().contains(media));
}

TEST(ArgvInspectProbe, WithoutThumbnailFolderOrMediaFile)
{
    const Inspected plain = argvInspect({ "--probe", clip() });
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // isNull() is true for a JSON null but not for an absent member, so m_Thumbnail must be
    // printed even when no thumbnail was asked for.
    EXPECT_TRUE(QJsonDocument::fromJson(plain.out).object().value("m_Thumbnail").isNull());

    QTemporaryDir folder;
    const QString notes = folder.filePath("notes.txt");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("These are notes.\n");
    // Closing writes the buffered text to disk before the other process opens the file.
    file.close();
    const Inspected notMedia = argvInspect({ "--probe", notes });
    // An unreadable media file ends with status 1 and a message on the error stream, and standard
    // output stays empty, so a caller never receives half a description.
    EXPECT_EQ(notMedia.exitCode, 1);
    EXPECT_TRUE(notMedia.out.isEmpty());
    EXPECT_TRUE(notMedia.err.contains("no media file")) << notMedia.err.toStdString();
}
