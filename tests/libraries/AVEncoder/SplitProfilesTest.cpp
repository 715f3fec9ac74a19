// Every catalogue profile that the split takes, on sources that name their colours, against one run.
#include "AVEncoder/ArgumentTranslator.h"
#include "AVEncoder/EncoderSplit.h"
#include "AVEncoder/SourcePicture.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>

namespace {

// Enough cores that the split's measured gain never keeps one run: this test is about what it writes.
constexpr int kProfileCores = 8;

QStringList qt(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (size_t i = 1; i < arguments.size(); ++i)
        list << QString::fromStdString(arguments[i]);
    return list;
}

QByteArray inspectOutput(const QString& program, const QStringList& arguments)
{
    QByteArray output;
    EXPECT_TRUE(TestSupport::runProgram(program, arguments, TestSupport::HangTimeoutMs, &output))
        << output.toStdString();
    return output;
}

// 0.3 s of 1920x1080 at 29.97 with sound (large enough that the profiles' 640x360 pictures split), its
// colours named by `colour` ("-color_range", "pc", ...). The few kilobytes each profile makes of it never
// come near emptying a rate cap's buffer (18350k bits), so no cap binds and x264's threads give the same
// pictures in every run.
QString taggedClip(const QString& name, const QStringList& codec, const QStringList& colour)
{
    return TestMedia::ffmpegFixture(name,
        TestMedia::videoInput(1, QStringLiteral("1920x1080"), QStringLiteral("30000/1001")) + TestMedia::toneInput(1)
            + codec + QStringList { "-pix_fmt", "yuv420p" } + colour
            + QStringList { "-c:a", "aac", "-t", "0.3", "-f", "mp4" });
}

// The shipped profiles' builders' vectors for `source`, on four cores of the main window's eight, by ID:
// one argv-inspect for the whole catalogue.
std::map<QString, std::vector<std::string>> profileVectors(const QString& source, const QString& output)
{
    const QString inspect = TestSupport::programFolder() + QStringLiteral("argv-inspect");
    const QJsonObject file = QJsonDocument::fromJson(inspectOutput(inspect, { "--probe", source })).object();
    QJsonObject item { { "Type", "Video" }, { "Target", QJsonObject { { "OutputFile", output } } },
        { "Global", QJsonObject { { "ThreadNum", 4 }, { "ThreadChoices", 8 } } }, { "VideoFile", file },
        { "VideoEditInfo", QJsonObject { { "AudioTrack", QJsonObject { { "Enable", true } } } } } };
    QTemporaryDir folder;
    const QString itemPath = folder.filePath(QStringLiteral("item.json"));
    EXPECT_TRUE(TestMedia::writeFile(itemPath, QJsonDocument(item).toJson()));
    const QJsonObject profiles
        = QJsonDocument::fromJson(inspectOutput(inspect, { "--every-profile", itemPath })).object();
    std::map<QString, std::vector<std::string>> vectors;
    for (auto profile = profiles.begin(); profile != profiles.end(); ++profile) {
        const QJsonObject built = profile.value().toObject();
        if (!built.value(QStringLiteral("result")).toBool())
            continue;
        std::vector<std::string>& vector = vectors[profile.key()];
        for (const QJsonValue& entry : built.value(QStringLiteral("argv")).toArray())
            vector.push_back(entry.toString().toStdString());
    }
    return vectors;
}

AVEncoder::Translation translatedVector(const std::vector<std::string>& vector)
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

QByteArray rational(AVRational value)
{
    return QByteArray::number(value.num) + '/' + QByteArray::number(value.den);
}

// What a player reads of the output's picture: its stream's description and tags, and each decoded frame's
// time and checksum. Read here rather than by ffprobe and ffmpeg, two programs less for each output.
QByteArray pictureOf(const QString& path)
{
    AVFormatContext* file = nullptr;
    if (avformat_open_input(&file, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return "unreadable";
    const std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closer(&file, avformat_close_input);
    const AVCodec* decoder = nullptr;
    const int index = avformat_find_stream_info(file, nullptr) < 0
        ? -1
        : av_find_best_stream(file, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0)
        return "no picture";
    const AVStream& stream = *file->streams[index];
    const AVCodecParameters& codec = *stream.codecpar;
    QByteArray picture = QByteArray(avcodec_get_name(codec.codec_id)) + " profile " + QByteArray::number(codec.profile)
        + " level " + QByteArray::number(codec.level) + ' ' + QByteArray::number(codec.width) + 'x'
        + QByteArray::number(codec.height) + " sar " + rational(codec.sample_aspect_ratio) + ' '
        + rational(stream.sample_aspect_ratio) + ' ' + av_get_pix_fmt_name(AVPixelFormat(codec.format)) + ' '
        + av_color_range_name(codec.color_range) + ' ' + av_color_primaries_name(codec.color_primaries) + ' '
        + av_color_transfer_name(codec.color_trc) + ' ' + av_color_space_name(codec.color_space) + ' '
        + av_chroma_location_name(codec.chroma_location) + " field order " + QByteArray::number(codec.field_order)
        + " rate " + rational(stream.r_frame_rate) + ' ' + rational(stream.avg_frame_rate) + " time base "
        + rational(stream.time_base) + " start " + QByteArray::number(stream.start_time) + " duration "
        + QByteArray::number(stream.duration) + " frames " + QByteArray::number(stream.nb_frames) + '\n';
    const AVDictionaryEntry* tag = nullptr;
    while ((tag = av_dict_get(stream.metadata, "", tag, AV_DICT_IGNORE_SUFFIX)))
        picture += QByteArray(tag->key) + '=' + tag->value + '\n';

    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> context(
        avcodec_alloc_context3(decoder), [](AVCodecContext* c) { avcodec_free_context(&c); });
    if (avcodec_parameters_to_context(context.get(), &codec) < 0 || avcodec_open2(context.get(), decoder, nullptr) < 0)
        return "no decoder";
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    const auto receive = [&] {
        while (avcodec_receive_frame(context.get(), frame.get()) == 0) {
            QCryptographicHash checksum(QCryptographicHash::Md5);
            const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
            for (int plane = 0; plane < 3 && frame->data[plane]; ++plane) {
                const int shift = plane ? format->log2_chroma_h : 0;
                const int rows = (frame->height + (1 << shift) - 1) >> shift;
                const int bytes = av_image_get_linesize(AVPixelFormat(frame->format), frame->width, plane);
                for (int row = 0; row < rows; ++row)
                    checksum.addData(QByteArrayView(frame->data[plane] + row * frame->linesize[plane], bytes));
            }
            picture += QByteArray::number(frame->pts) + ' ' + checksum.result().toHex() + '\n';
        }
    };
    while (av_read_frame(file, packet.get()) == 0) {
        if (packet->stream_index == index && avcodec_send_packet(context.get(), packet.get()) == 0)
            receive();
        av_packet_unref(packet.get());
    }
    avcodec_send_packet(context.get(), nullptr);
    receive();
    return picture;
}

// What of a vector decides how the split runs and what the encoder gets: the options given, not their
// values (both runs hand those on untouched), but with the output's container, encoder and graph. Profiles
// alike in these split alike, so one of each is run.
std::string splitShape(const std::vector<std::string>& arguments)
{
    std::string shape;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() > 1 && argument[0] == '-' && std::isalpha(static_cast<unsigned char>(argument[1])))
            shape += argument + ' ';
        if ((argument == "-f" || argument == "-c:v" || argument == "-filter_complex") && i + 1 < arguments.size())
            shape += arguments[i + 1] + ' ';
    }
    return shape;
}

} // namespace

TEST(AVEncoderSplitProfiles, EveryProfileTheSplitTakesWritesWhatOneRunWrites)
{
    const QStringList h264 { "-c:v", "libx264", "-preset", "ultrafast" };
    struct Source {
        const char* name;
        QString path;
        bool splits; // whether the split takes any profile for it
    };
    const Source sources[] = {
        { "BT.709",
            taggedClip(QStringLiteral("split-bt709.mp4"), h264,
                { "-color_range", "tv", "-color_primaries", "bt709", "-color_trc", "bt709", "-colorspace", "bt709" }),
            true },
        { "BT.601",
            taggedClip(QStringLiteral("split-bt601.mp4"), h264,
                { "-color_range", "tv", "-color_primaries", "smpte170m", "-color_trc", "smpte170m", "-colorspace",
                    "smpte170m" }),
            true },
        // H.264 would decode full range as its own pixel format; MPEG-4 pictures keep 4:2:0 and the range tag.
        { "full range",
            taggedClip(QStringLiteral("split-full-range.mp4"), { "-c:v", "mpeg4", "-q:v", "5" },
                { "-color_range", "pc", "-color_primaries", "bt709", "-color_trc", "bt709", "-colorspace", "bt709" }),
            false },
    };
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe.nut"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    for (const Source& source : sources) {
        ASSERT_FALSE(source.path.isEmpty());
        const QString output = folder.filePath(QStringLiteral("out.mp4"));
        std::set<std::string> shapes;
        for (const auto& [id, vector] : profileVectors(source.path, output)) {
            SCOPED_TRACE(std::string(source.name) + ", profile " + id.toStdString());
            const AVEncoder::Translation translation = translatedVector(vector);
            ASSERT_TRUE(translation.error.empty()) << translation.error;
            const auto split = AVEncoder::splitArguments(
                translation.arguments, pipe.toStdString(), AVEncoder::readSourcePicture, kProfileCores);
            if (!split || !shapes.insert(splitShape(translation.arguments)).second)
                continue;
            ASSERT_TRUE(runSplit(*split));
            const QByteArray twoRuns = pictureOf(output);
            ASSERT_TRUE(TestSupport::runProgram(
                QString::fromStdString(translation.arguments.front()), qt(translation.arguments)));
            EXPECT_EQ(twoRuns.toStdString(), pictureOf(output).toStdString());
        }
        EXPECT_EQ(!shapes.empty(), source.splits) << source.name;
    }
}
