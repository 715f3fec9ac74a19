// argv-inspect --profile: the item's target comes from a shipped profile before the build.
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 1920x1080 video file item whose target names only its output file.
QString writeItem(const QTemporaryDir& dir)
{
    const QByteArray json = R"({"Type": "Video", "Target": {"OutputFile": ")" + dir.filePath("out.mp4").toUtf8()
        + R"("}, "VideoFile": {"m_FilePath": "/media/in.mp4", "m_Format": "mov,mp4,m4a,3gp,3g2,mj2",
            "m_Duration": 90,
            "m_Video": [{"m_ID": 0, "m_Index": 0, "m_Codec": "h264", "m_Width": 1920, "m_Height": 1080,
                "m_AspectRatio": "16:9", "m_FrameRate": "25", "m_FrameRateValue": 25, "m_PixelFormat": "yuv420p"}],
            "m_Audio": [{"m_ID": 1, "m_Index": 1, "m_Codec": "aac", "m_Channels": "2"}], "m_Subtitle": []},
        "VideoEditInfo": {"VideoID": 0, "AudioTrack": {"Enable": true, "ID": 1}}})";
    const QString path = dir.filePath(QStringLiteral("item.json"));
    EXPECT_TRUE(TestMedia::writeFile(path, json));
    return path;
}

QStringList argvOf(const QByteArray& output)
{
    QStringList entries;
    for (const QJsonValue& entry : QJsonDocument::fromJson(output).object().value(QStringLiteral("argv")).toArray())
        entries.append(entry.toString());
    return entries;
}

// The value after an option in the vector.
QString valueOf(const QStringList& argv, const char* option)
{
    const qsizetype at = argv.indexOf(QLatin1String(option));
    return at < 0 ? QString() : argv.value(at + 1);
}

} // namespace

TEST(ArgvInspectProfile, FillsTheTargetFromTheShippedProfileBeforeBuilding)
{
    QTemporaryDir dir;
    QByteArray output;
    ASSERT_TRUE(TestSupport::runProgram(TestSupport::programFolder() + QStringLiteral("argv-inspect"),
        { QStringLiteral("--profile"), QStringLiteral("002001001"), writeItem(dir) }, TestSupport::HangTimeoutMs,
        &output));
    const QStringList argv = argvOf(output);
    EXPECT_EQ(valueOf(argv, "-c:v"), u"libx264");
    EXPECT_EQ(valueOf(argv, "-f"), u"mp4");
    EXPECT_EQ(valueOf(argv, "-ar"), u"44100");
    EXPECT_EQ(valueOf(argv, "-b:a"), u"128K");
    // The editable rate model takes the estimate for 640x480 within 300 to 2500 at the normal level.
    EXPECT_EQ(valueOf(argv, "-b:v"), u"900K");
}

TEST(ArgvInspectProfile, AnUnknownProfileIsAUsageError)
{
    QTemporaryDir dir;
    QByteArray output;
    EXPECT_FALSE(TestSupport::runProgram(TestSupport::programFolder() + QStringLiteral("argv-inspect"),
        { QStringLiteral("--profile"), QStringLiteral("../no-such"), writeItem(dir) }, TestSupport::HangTimeoutMs,
        &output));
    EXPECT_TRUE(output.startsWith("argv-inspect: no shipped profile \"../no-such\"")) << output.constData();
}

// One process builds the whole catalogue, each profile as a process of its own would.
TEST(ArgvInspectProfile, EveryProfilePrintsWhatEachProfileAlonePrints)
{
    QTemporaryDir dir;
    const QString item = writeItem(dir);
    const QString inspect = TestSupport::programFolder() + QStringLiteral("argv-inspect");
    QByteArray output;
    ASSERT_TRUE(TestSupport::runProgram(
        inspect, { QStringLiteral("--every-profile"), item }, TestSupport::HangTimeoutMs, &output));
    const QJsonObject every = QJsonDocument::fromJson(output).object();
    EXPECT_GT(every.size(), 50);
    // The first, an MPEG-4 Part 2 one, a 3GP one at its own frame rate and the last.
    for (const char* id : { "002001001", "002001002", "002001012", "006001008" }) {
        SCOPED_TRACE(id);
        QByteArray alone;
        ASSERT_TRUE(TestSupport::runProgram(
            inspect, { QStringLiteral("--profile"), QLatin1String(id), item }, TestSupport::HangTimeoutMs, &alone));
        EXPECT_EQ(every.value(QLatin1String(id)).toObject(), QJsonDocument::fromJson(alone).object());
    }
}
