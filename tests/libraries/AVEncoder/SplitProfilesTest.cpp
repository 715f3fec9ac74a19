// Every catalogue profile that the split takes, on sources that name their colours, against one run.
#include "AVEncoder/ArgumentTranslator.h"
#include "AVEncoder/EncoderSplit.h"
#include "AVEncoder/SourcePicture.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Enough cores that the split's measured gain never keeps one run: this test is about what it writes.
constexpr int kManyCores = 8;

QStringList qt(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (size_t i = 1; i < arguments.size(); ++i)
        list << QString::fromStdString(arguments[i]);
    return list;
}

QByteArray programOutput(const QString& program, const QStringList& arguments)
{
    QByteArray output;
    EXPECT_TRUE(TestSupport::runProgram(program, arguments, TestSupport::HangTimeoutMs, &output))
        << output.toStdString();
    return output;
}

// One second of 1920x1080 at 29.97 with sound, its colours named by `colour` ("-color_range", "pc", ...).
QString taggedClip(const QString& name, const QStringList& codec, const QStringList& colour)
{
    return TestMedia::ffmpegFixture(name,
        TestMedia::videoInput(1, QStringLiteral("1920x1080"), QStringLiteral("30000/1001")) + TestMedia::toneInput(1)
            + codec + QStringList { "-pix_fmt", "yuv420p" } + colour
            + QStringList { "-c:a", "aac", "-shortest", "-f", "mp4" });
}

// The shipped profiles' builders' vectors for `source`, on four cores of the main window's eight.
QList<std::pair<QString, std::vector<std::string>>> profileVectors(const QString& source, const QString& output)
{
    const QString inspect = TestSupport::programFolder() + QStringLiteral("argv-inspect");
    const QJsonObject file = QJsonDocument::fromJson(programOutput(inspect, { "--probe", source })).object();
    QJsonObject item { { "Type", "Video" }, { "Target", QJsonObject { { "OutputFile", output } } },
        { "Global", QJsonObject { { "ThreadNum", 4 }, { "ThreadChoices", 8 } } }, { "VideoFile", file },
        { "VideoEditInfo", QJsonObject { { "AudioTrack", QJsonObject { { "Enable", true } } } } } };
    QTemporaryDir folder;
    const QString itemPath = folder.filePath(QStringLiteral("item.json"));
    EXPECT_TRUE(TestMedia::writeFile(itemPath, QJsonDocument(item).toJson()));
    QList<std::pair<QString, std::vector<std::string>>> vectors;
    const QDir profiles(TestSupport::programFolder() + QStringLiteral("config/video"));
    for (const QString& name : profiles.entryList({ "?????????.plist" })) {
        const QString id = name.chopped(6);
        const QJsonObject built
            = QJsonDocument::fromJson(programOutput(inspect, { "--profile", id, itemPath })).object();
        std::vector<std::string> vector;
        for (const QJsonValue& entry : built.value(QStringLiteral("argv")).toArray())
            vector.push_back(entry.toString().toStdString());
        if (built.value(QStringLiteral("result")).toBool())
            vectors.append({ id, vector });
    }
    return vectors;
}

AVEncoder::Translation translated(const std::vector<std::string>& vector)
{
    const std::string ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).toStdString();
    return AVEncoder::translateArguments(
        vector, { ffmpeg, {}, {}, [](const std::string& name) { return avcodec_find_encoder_by_name(name.c_str()); } });
}

// Both runs at once, joined by the FIFO they name; true when both succeeded.
bool runSplit(const AVEncoder::SplitArguments& split)
{
    QProcess decoder;
    QProcess encoder;
    encoder.start(QString::fromStdString(split.encoder.front()), qt(split.encoder));
    decoder.start(QString::fromStdString(split.decoder.front()), qt(split.decoder));
    const bool ended
        = encoder.waitForFinished(TestSupport::hangTimeout()) && decoder.waitForFinished(TestSupport::hangTimeout());
    EXPECT_TRUE(ended) << encoder.readAllStandardError().toStdString() << decoder.readAllStandardError().toStdString();
    return ended && encoder.exitCode() == 0 && decoder.exitCode() == 0;
}

// What a player reads of the output's picture: its stream's description and tags, and each decoded frame's
// time and checksum.
QByteArray pictureOf(const QString& path)
{
    return programOutput(QStringLiteral("ffprobe"),
               { "-v", "error", "-select_streams", "v", "-show_entries",
                   "stream=codec_name,profile,width,height,sample_aspect_ratio,display_aspect_ratio,pix_fmt,level,"
                   "color_range,color_space,color_transfer,color_primaries,chroma_location,field_order,r_frame_rate,"
                   "avg_frame_rate,time_base,start_time,duration,nb_frames:stream_tags",
                   "-of", "compact", path })
        + programOutput(QStringLiteral("ffmpeg"), { "-v", "error", "-i", path, "-map", "0:v", "-f", "framemd5", "-" });
}

} // namespace

TEST(AVEncoderSplitProfiles, EveryProfileTheSplitTakesWritesWhatOneRunWrites)
{
    const QStringList h264 { "-c:v", "libx264", "-preset", "ultrafast" };
    struct Source {
        const char* name;
        QString path;
    };
    const Source sources[] = {
        { "BT.709",
            taggedClip(QStringLiteral("split-bt709.mp4"), h264,
                { "-color_range", "tv", "-color_primaries", "bt709", "-color_trc", "bt709", "-colorspace", "bt709" }) },
        { "BT.601",
            taggedClip(QStringLiteral("split-bt601.mp4"), h264,
                { "-color_range", "tv", "-color_primaries", "smpte170m", "-color_trc", "smpte170m", "-colorspace",
                    "smpte170m" }) },
        // H.264 would decode full range as its own pixel format; MPEG-4 pictures keep 4:2:0 and the range tag.
        { "full range",
            taggedClip(QStringLiteral("split-full-range.mp4"), { "-c:v", "mpeg4", "-q:v", "5" },
                { "-color_range", "pc", "-color_primaries", "bt709", "-color_trc", "bt709", "-colorspace", "bt709" }) },
    };
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe.nut"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    int splits = 0;
    for (const Source& source : sources) {
        ASSERT_FALSE(source.path.isEmpty());
        const QString output = folder.filePath(QStringLiteral("out.mp4"));
        for (const auto& [id, vector] : profileVectors(source.path, output)) {
            SCOPED_TRACE(std::string(source.name) + ", profile " + id.toStdString());
            const AVEncoder::Translation translation = translated(vector);
            ASSERT_TRUE(translation.error.empty()) << translation.error;
            const auto split = AVEncoder::splitArguments(
                translation.arguments, pipe.toStdString(), AVEncoder::readSourcePicture, kManyCores);
            if (!split)
                continue;
            ++splits;
            ASSERT_TRUE(runSplit(*split));
            const QByteArray twoRuns = pictureOf(output);
            ASSERT_TRUE(TestSupport::runProgram(
                QString::fromStdString(translation.arguments.front()), qt(translation.arguments)));
            EXPECT_EQ(twoRuns, pictureOf(output));
        }
    }
    // The scaled H.264 profiles of the BT.709 and BT.601 sources at least.
    EXPECT_GE(splits, 2);
}
