// Measures what a user waits for when adding files: N real small clips (several containers and codecs,
// made before anything is timed) added to a real job list through the program's own loading path (the
// item list's AddFiles, the media-information thread, the probe with its thumbnail, the rows), until
// every row shows with its thumbnail; against a bare loop over the same files that opens each one with
// libavformat, decodes one picture at the thumbnail's time and scales it to the thumbnail's size: the
// physical work. Both sides are warmed up first, then timed three times each, alternating which goes
// first; the medians are compared. The resident memory each added row holds, thumbnail included, is
// measured on the rows of the timed rounds.
// Prints the figures, then one JSON line: add_ms_per_file, add_over_bare, row_bytes_with_thumbnail,
// bare_ms_per_file, files.
#include "AVEncoder/PictureTurnScale.h"
#include "itemlist/DataManager.h"
#include "items/Target.h"
#include "items/VideoData.h"
#include "platform/AllocatorSettings.h"
#include "platform/ProgramFolders.h"
#include "profiles/Profile.h"
#include "readers/GetMediaInfoThread.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/CustomBarManager.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace TVideoConverter;

namespace {

constexpr int DefaultFileCount = 100;
constexpr int WarmUpFiles = 8;
constexpr int Rounds = 3;
constexpr int ThumbnailHeight = 236;

// The clips the files are copies of: 3 s, 640x360, each a common container and codec.
struct Recipe {
    const char* extension;
    QStringList options;
};

const Recipe Recipes[] = {
    { "mp4", { "-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-pix_fmt", "yuv420p", "-c:a", "aac" } },
    { "mkv", { "-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-pix_fmt", "yuv420p", "-c:a", "libvorbis" } },
    { "avi", { "-c:v", "mpeg4", "-g", "25", "-c:a", "libmp3lame" } },
    { "mpg", { "-c:v", "mpeg2video", "-g", "12", "-c:a", "mp2", "-f", "vob" } },
    { "webm", { "-c:v", "libvpx", "-deadline", "realtime", "-g", "25", "-c:a", "libopus" } },
    { "mov", { "-c:v", "mjpeg", "-pix_fmt", "yuvj422p", "-c:a", "pcm_s16le" } },
};

bool makeClip(const QString& path, const Recipe& recipe)
{
    QStringList arguments { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
        "testsrc2=size=640x360:rate=25:d=3", "-f", "lavfi", "-i", "sine=frequency=440:duration=3" };
    arguments << recipe.options << "-shortest" << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// `count` files, copies of the clips in turn, each under a name of its own.
QStringList makeFiles(const QString& folder, const QString& prefix, int count)
{
    QStringList clips;
    for (const Recipe& recipe : Recipes) {
        const QString clip = QDir(folder).filePath(QStringLiteral("clip.%1").arg(QLatin1String(recipe.extension)));
        if (!QFile::exists(clip) && !makeClip(clip, recipe)) {
            std::fprintf(stderr, "add-files-bench: ffmpeg could not make the %s clip\n", recipe.extension);
            std::exit(1);
        }
        clips << clip;
    }
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString& clip = clips.at(i % clips.size());
        const QString file
            = QDir(folder).filePath(QStringLiteral("%1-%2.%3").arg(prefix).arg(i).arg(QFileInfo(clip).suffix()));
        QFile::copy(clip, file);
        files << file;
    }
    return files;
}

long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The main window's part of the loading path: each announced item becomes a row; the end of the
// loading ends the wait.
class LoadingWindow : public MessageReceiver {
public:
    LoadingWindow(TDataManager& items, TBarListManage& list)
        : m_Items(items)
        , m_List(list)
    {
        m_Profile.Title = "MP4";
        m_Profile.FileNameSuffix = "mp4";
    }

    QEventLoop Loop;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        if (message.message() == WM_ITEM_ADDED) {
            if (auto video = std::dynamic_pointer_cast<TVideoData>(m_Items.Find(message.wParam().toULongLong())))
                m_List.AddVideo(video, TTarget(), "g", "m", &m_Profile);
        } else if (message.message() == WM_LOADING_FINISHED) {
            Loop.quit();
        }
    }

private:
    TDataManager& m_Items;
    TBarListManage& m_List;
    TProfile m_Profile;
};

// One add: the item list, the window and the list it fills, kept alive so that their memory stays held.
struct Added {
    std::unique_ptr<TDataManager> Items = std::make_unique<TDataManager>();
    std::unique_ptr<TBarListManage> List = std::make_unique<TBarListManage>();
    std::unique_ptr<LoadingWindow> Window;
    double Ms = 0;
    double BytesPerRow = 0;
    int RowsWithThumbnail = 0;
};

std::unique_ptr<Added> addThroughTheProgram(const QStringList& files)
{
    auto added = std::make_unique<Added>();
    added->Window = std::make_unique<LoadingWindow>(*added->Items, *added->List);
    added->Items->SetNotifyWindow(added->Window.get());
    added->List->resize(640, 600);
    added->List->show();
    QApplication::processEvents();
    const long kibBefore = residentKib();
    QElapsedTimer timer;
    timer.start();
    added->Items->AddFiles(files);
    added->Window->Loop.exec();
    QApplication::processEvents();
    added->List->repaint();
    added->Ms = milliseconds(timer);
    added->BytesPerRow = double(residentKib() - kibBefore) * 1024 / std::max<qsizetype>(1, files.size());
    for (const TCustomBarList* row : added->List->Rows) {
        if (row->Thumbnail && row->Thumbnail != &row->Skin->PlayLogo)
            ++added->RowsWithThumbnail;
    }
    added->List->hide();
    return added;
}

// The physical work of one thumbnail: open, find the first video stream, seek to the thumbnail's time,
// decode one picture and scale it to the thumbnail's height.
bool bareThumbnail(const QString& path)
{
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return false;
    bool made = false;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const int index = avformat_find_stream_info(input, nullptr) < 0
        ? -1
        : av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index >= 0) {
        AVStream* stream = input->streams[index];
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        decoder = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoder, stream->codecpar);
        decoder->thread_count = 1;
        if (codec && avcodec_open2(decoder, codec, nullptr) >= 0) {
            // The clips last 3 s: the program grabs them at 1 s.
            const int64_t time = AV_TIME_BASE + (input->start_time != AV_NOPTS_VALUE ? input->start_time : 0);
            avformat_seek_file(input, -1, INT64_MIN, time, time, 0);
            const int64_t from = av_rescale_q(time, AV_TIME_BASE_Q, stream->time_base);
            while (!made && av_read_frame(input, packet) >= 0) {
                if (packet->stream_index == index && avcodec_send_packet(decoder, packet) >= 0) {
                    while (!made && avcodec_receive_frame(decoder, frame) >= 0) {
                        if (frame->best_effort_timestamp != AV_NOPTS_VALUE && frame->best_effort_timestamp < from)
                            continue;
                        const int width = AVEncoder::proportionalWidth(frame->width, frame->height, ThumbnailHeight);
                        AVFrame* scaled = AVEncoder::turnedAndScaled(*frame, 0, width, ThumbnailHeight);
                        made = scaled != nullptr;
                        av_frame_free(&scaled);
                    }
                }
                av_packet_unref(packet);
            }
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return made;
}

double bareLoop(const QStringList& files, int& made)
{
    QElapsedTimer timer;
    timer.start();
    made = 0;
    for (const QString& file : files)
        made += bareThumbnail(file) ? 1 : 0;
    return milliseconds(timer);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The program's main makes the same setting before anything else runs.
    AllocatorSettings::KeepFreedMemoryForReuse();
    // Thumbnails are made in the data folder: a private one, so that the user's stays untouched.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    const int fileCount = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : DefaultFileCount;
    if (argc > 2) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        ProgramFolders::setProgramFolder(folder.endsWith(u'/') ? folder : folder + u'/');
    }

    // Set-up, outside every measurement.
    QTemporaryDir media;
    const QStringList warmUpFiles = makeFiles(media.path(), QStringLiteral("warm"), WarmUpFiles);
    const QStringList files = makeFiles(media.path(), QStringLiteral("file"), fileCount);
    int made = 0;
    std::vector<std::unique_ptr<Added>> kept;
    kept.push_back(addThroughTheProgram(warmUpFiles));
    bareLoop(warmUpFiles, made);

    std::vector<double> addMs, bareMs, rowBytes;
    bool complete = true;
    for (int round = 0; round < Rounds; ++round) {
        const auto add = [&] {
            kept.push_back(addThroughTheProgram(files));
            addMs.push_back(kept.back()->Ms);
            rowBytes.push_back(kept.back()->BytesPerRow);
            complete = complete && kept.back()->RowsWithThumbnail == fileCount;
        };
        const auto bare = [&] {
            bareMs.push_back(bareLoop(files, made));
            complete = complete && made == fileCount;
        };
        if (round % 2 == 0) {
            add();
            bare();
        } else {
            bare();
            add();
        }
    }
    const double addPerFile = median(addMs) / fileCount;
    const double barePerFile = median(bareMs) / fileCount;
    const double ratio = addPerFile / std::max(barePerFile, 0.001);
    const double bytesPerRow = median(rowBytes);
    QTextStream out(stdout);
    out << "add " << fileCount << " files:   through the program " << addPerFile << " ms per file, bare loop "
        << barePerFile << " ms per file, ratio " << ratio << "\n";
    out << "resident memory per row with its thumbnail: " << bytesPerRow << " bytes\n";
    if (!complete)
        out << "warning: not every file got its row with a thumbnail, or its bare picture\n";
    out.flush();
    std::printf("{\"add_ms_per_file\": %.3f, \"add_over_bare\": %.3f, \"row_bytes_with_thumbnail\": %.0f, "
                "\"bare_ms_per_file\": %.3f, \"files\": %d}\n",
        addPerFile, ratio, bytesPerRow, barePerFile, fileCount);
    return complete ? 0 : 1;
}
