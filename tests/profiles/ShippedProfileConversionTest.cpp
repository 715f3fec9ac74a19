// Every shipped video profile, applied to a generated 2-second clip with sound and converted by the real
// engine: the output has the profile's container and codecs and the clip's length, and the engine took every
// option of the vector.
#include "IgnoredOptionLines.h"
#include "ShippedCatalogue.h"

#include "profiles/ChosenProfile.h"
#include "profiles/ProfielManager.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "foundation/GlobalOption.h"
#include "items/VideoData.h"
#include "jobs/FFmpeg.h"
#include "platform/WindowMessage.h"
#include "readers/MediaProbe.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Receives the job's messages and keeps the step results.
class JobWindow : public MessageReceiver {
public:
    QList<int> codes;
    bool ended = false;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        if (message.message() == JobMessage::EndStep)
            codes.append(message.wParam().toInt());
        if (message.message() == JobMessage::EndJob)
            ended = true;
    }
};

QString clip()
{
    return TestMedia::ffmpegFixture(QStringLiteral("profile-clip-2s.mp4"),
        TestMedia::videoInput(2) + TestMedia::toneInput(2) + TestMedia::h264Options()
            + QStringList { "-c:a", "aac", "-shortest", "-f", "mp4" });
}

// The names the probe gives for a profile's texts, where they differ from them.
QString probedVideoCodec(const QString& profileCodec)
{
    static const QHash<QString, QString> names {
        { QStringLiteral("xvid"), QStringLiteral("mpeg4") },
        { QStringLiteral("divx"), QStringLiteral("mpeg4") },
        { QStringLiteral("h265"), QStringLiteral("hevc") },
        { QStringLiteral("h263"), QStringLiteral("flv1") },
    };
    return names.value(profileCodec, profileCodec);
}

QString probedContainer(const QString& fileFormat)
{
    static const QHash<QString, QString> names {
        { QStringLiteral("mkv"), QStringLiteral("matroska") },
        { QStringLiteral("wmv"), QStringLiteral("asf") },
        { QStringLiteral("wma"), QStringLiteral("asf") },
        { QStringLiteral("mpg"), QStringLiteral("mpeg") },
        { QStringLiteral("vob"), QStringLiteral("mpeg") },
        { QStringLiteral("ra"), QStringLiteral("rm") },
        { QStringLiteral("f4v"), QStringLiteral("mp4") },
        { QStringLiteral("m4r"), QStringLiteral("m4a") },
    };
    return names.value(fileFormat, fileFormat);
}

// What ffprobe says of a file: its format names, seconds and the codec of each stream kind.
struct Probed {
    QStringList formats;
    double seconds = 0;
    QString video;
    QString audio;
};

QJsonObject ffprobe(const QStringList& arguments)
{
    QByteArray output;
    if (!TestSupport::runProgram(QStringLiteral("ffprobe"), QStringList { "-v", "error", "-of", "json" } + arguments,
            TestSupport::HangTimeoutMs, &output))
        return {};
    return QJsonDocument::fromJson(output).object();
}

// Flash movies carry no duration: their length is the video frames over the frame rate.
double countedSeconds(const QString& path)
{
    const QJsonObject video = ffprobe(
        { "-count_frames", "-select_streams", "v", "-show_entries", "stream=nb_read_frames,r_frame_rate", path })
                                  .value(QStringLiteral("streams"))
                                  .toArray()
                                  .first()
                                  .toObject();
    const QStringList rate = video.value(QStringLiteral("r_frame_rate")).toString().split(u'/');
    const double frames = video.value(QStringLiteral("nb_read_frames")).toString().toDouble();
    const double perSecond = rate.size() == 2 && rate[1].toDouble() > 0 ? rate[0].toDouble() / rate[1].toDouble() : 0;
    return perSecond > 0 ? frames / perSecond : 0;
}

bool probe(const QString& path, Probed& probed)
{
    const QJsonObject root
        = ffprobe({ "-show_entries", "format=format_name,duration:stream=codec_type,codec_name", path });
    if (root.isEmpty())
        return false;
    const QJsonObject format = root.value(QStringLiteral("format")).toObject();
    probed.formats = format.value(QStringLiteral("format_name")).toString().split(u',');
    probed.seconds = format.contains(QStringLiteral("duration"))
        ? format.value(QStringLiteral("duration")).toString().toDouble()
        : countedSeconds(path);
    for (const QJsonValue& stream : root.value(QStringLiteral("streams")).toArray()) {
        const QString type = stream.toObject().value(QStringLiteral("codec_type")).toString();
        const QString codec = stream.toObject().value(QStringLiteral("codec_name")).toString();
        if (type == u"video" && probed.video.isEmpty())
            probed.video = codec;
        if (type == u"audio" && probed.audio.isEmpty())
            probed.audio = codec;
    }
    return true;
}

// The item as the main window makes it from a new file and the chosen profile.
std::unique_ptr<TVideoConverter::TVideoData> itemFor(const TProfile& profile, const QString& output)
{
    auto item = std::make_unique<TVideoConverter::TVideoData>();
    auto info = std::make_unique<MediaFileInfo>();
    if (!TMediaProbe::Probe(clip(), *info, QString()))
        return nullptr;
    // Items the user adds carry the thumbnail the probe grabbed; the job refuses items without one.
    info->m_Thumbnail = QImage(16, 12, QImage::Format_RGB32);
    item->VideoEditInfo.InitFromMediaInfo(info.get());
    item->VideoFile = std::move(info);
    item->Target.OutputFile = output;
    if (!ApplyProfileToNewItem(profile, *item))
        return nullptr;
    item->Global.ThreadNum = 2;
    return item;
}

class ShippedVideoProfile : public testing::TestWithParam<std::string> { };

std::vector<std::string> shippedVideoProfiles()
{
    std::vector<std::string> ids;
    for (const QString& id : ShippedCatalogue::profileIds(ShippedCatalogue::videoFolder()))
        ids.push_back(id.toStdString());
    return ids;
}

} // namespace

TEST_P(ShippedVideoProfile, ConvertsAClipIntoItsContainerAndCodecs)
{
    TProfielManager catalogue;
    catalogue.Load(ShippedCatalogue::videoFolder(), "en");
    const TProfile* profile = catalogue.FindProfile(QByteArray::fromStdString(GetParam()));
    ASSERT_TRUE(profile);
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("converted.") + QString::fromUtf8(profile->FileNameSuffix));
    auto item = itemFor(*profile, output);
    ASSERT_TRUE(item);

    JobWindow window;
    TFFmpeg job(&window);
    job.Cmd = ConverterCmd::GetFfmpegCmdManager()->FindCmd(item->Target.ArgvAssembler);
    ASSERT_TRUE(job.Cmd);
    job.SetArgument(item.get());
    job.Start();
    // Only a guard against a hang: a conversion of seconds on a machine loaded many times over, within
    // the suite's ten minutes a test.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.ended; }))
        << "the conversion did not end; its output has " << QFileInfo(output).size() << " bytes";
    job.wait();
    ASSERT_EQ(window.codes, QList<int> { 0 });
    // The job's one engine run leaves its log behind.
    QFile log(TGlobalOption::GetDvdLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(ignoredOptionLines(log.readAll(), job.Cmd->GetArgs()).join(u'\n').toStdString(), "");

    Probed probed;
    ASSERT_TRUE(probe(output, probed));
    EXPECT_TRUE(probed.formats.contains(probedContainer(QString::fromUtf8(profile->FileFormat))))
        << probed.formats.join(u',').toStdString();
    EXPECT_EQ(probed.video, probedVideoCodec(QString::fromUtf8(profile->VideoCodec.DefaultValue)));
    EXPECT_EQ(probed.audio, QString::fromUtf8(profile->AudioCodec.DefaultValue));
    EXPECT_NEAR(probed.seconds, 2.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedVideoProfile, testing::ValuesIn(shippedVideoProfiles()),
    [](const testing::TestParamInfo<std::string>& info) { return "Profile" + info.param; });
