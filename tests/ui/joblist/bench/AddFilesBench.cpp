// Measures what a user waits for when adding files: N real small clips (several containers and codecs,
// made before anything is timed) added to a real job list through the program's own loading path (the
// item list's AddFiles, the media-information thread, the probe with its thumbnail, the rows), until
// every row shows with its thumbnail; against a bare loop over the same files that opens each one with
// libavformat, decodes one picture at the thumbnail's time and scales it to the thumbnail's size: the
// physical work, spread over as many threads as the program probes files on, so that both sides have the
// same processors for the same work. Both sides are warmed up first, then timed three times each,
// alternating which goes first; the medians are compared. The resident memory each added row holds,
// thumbnail included, is measured on the rows of the timed rounds.
//
//     add-files-bench [PROGRAM_FOLDER [FILES...]]      (default: 100 and 1000 files)
//
// Each number of files is measured in turn, minutes apart on a machine whose other work comes and goes; the
// growth is therefore taken against the bare loop of the same rounds: the add's time per file over the bare
// loop's at the last number, over the same at the first. The bare loop does the same work for each file
// whatever their number, so what grows beyond it is the program's. The unpaired growth of the wall time and
// the growth of the processor time per file (this process's and its children's) are given beside it.
// Prints the figures, then one JSON line: files, add_ms_per_file, bare_ms_per_file, add_cpu_ms_per_file,
// bare_cpu_ms_per_file (lists in the order of the numbers), add_growth_percent, add_wall_growth_percent,
// add_cpu_growth_percent, and at the last number add_over_bare and row_bytes_with_thumbnail; probe_threads.
#include "BenchMedia.h"
#include "support/ProcessMemory.h"

#include "AVEncoder/PictureTurnScale.h"
#include "itemlist/DataManager.h"
#include "items/Target.h"
#include "items/VideoData.h"
#include "platform/AllocatorSettings.h"
#include "profiles/Profile.h"
#include "readers/GetMediaInfoThread.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/CustomBarManager.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace TVideoConverter;

namespace {

const std::vector<int> DefaultFileCounts { 100, 1000 };
constexpr int WarmUpFiles = 8;
constexpr int Rounds = 3;
constexpr int ThumbnailHeight = 236;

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
    // The loading hands back at its end what its threads kept free; what earlier rounds (the bare loop's
    // threads) left kept goes back before the first reading too, so that the two count only what stays.
    AllocatorSettings::HandBackFreedMemory();
    const long kibBefore = TestSupport::statusKiB("VmRSS");
    QElapsedTimer timer;
    timer.start();
    added->Items->AddFiles(files);
    added->Window->Loop.exec();
    QApplication::processEvents();
    added->List->repaint();
    added->Ms = milliseconds(timer);
    added->BytesPerRow
        = double(TestSupport::statusKiB("VmRSS") - kibBefore) * 1024 / std::max<qsizetype>(1, files.size());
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

// The files taken in turn by as many threads as the program probes on; the count of pictures made.
double bareLoop(const QStringList& files, int& made)
{
    std::atomic<qsizetype> next { 0 };
    std::atomic<int> pictures { 0 };
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int i = 0; i < TGetMediaInfoThread::ProbeThreadCount(); ++i) {
        threads.emplace_back([&] {
            for (qsizetype index = next++; index < files.size(); index = next++)
                pictures += bareThumbnail(files.at(index)) ? 1 : 0;
            // As the program's probe threads do: what this thread's heap kept free does not stay for the
            // program's reading, whose threads may take the heap over.
            AllocatorSettings::HandBackThreadHeap();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    made = pictures;
    return milliseconds(timer);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    int files = 0;
    double addPerFile = 0;
    double barePerFile = 0;
    double addCpuPerFile = 0;
    double bareCpuPerFile = 0;
    double bytesPerRow = 0;
    bool complete = true;

    double addOverBare() const { return addPerFile / std::max(barePerFile, 0.001); }
};

// The growth in percent from the first number's figure to the last's.
double growthPercent(double first, double last)
{
    return (last / std::max(first, 0.001) - 1) * 100;
}

// Three rounds of each side over `count` fresh files, alternating which goes first. The program's rows are
// kept in `kept`, so that the memory they hold stays held.
Figures measure(const QStringList& clips, int count, std::vector<std::unique_ptr<Added>>& kept)
{
    QTemporaryDir media;
    const QStringList files = makeFiles(clips, media.path(), QStringLiteral("file"), count);
    Figures figures;
    figures.files = count;
    std::vector<double> addMs, bareMs, addCpuMs, bareCpuMs, rowBytes;
    int made = 0;
    for (int round = 0; round < Rounds; ++round) {
        const auto add = [&] {
            const double cpu = processorMs();
            kept.push_back(addThroughTheProgram(files));
            addCpuMs.push_back(processorMs() - cpu);
            addMs.push_back(kept.back()->Ms);
            rowBytes.push_back(kept.back()->BytesPerRow);
            figures.complete = figures.complete && kept.back()->RowsWithThumbnail == count;
        };
        const auto bare = [&] {
            const double cpu = processorMs();
            bareMs.push_back(bareLoop(files, made));
            bareCpuMs.push_back(processorMs() - cpu);
            figures.complete = figures.complete && made == count;
        };
        if (round % 2 == 0) {
            add();
            bare();
        } else {
            bare();
            add();
        }
    }
    figures.addPerFile = median(addMs) / count;
    figures.barePerFile = median(bareMs) / count;
    figures.addCpuPerFile = median(addCpuMs) / count;
    figures.bareCpuPerFile = median(bareCpuMs) / count;
    figures.bytesPerRow = median(rowBytes);
    return figures;
}

QString jsonList(const std::vector<Figures>& all, double Figures::*figure)
{
    QStringList values;
    for (const Figures& figures : all)
        values << QString::number(figures.*figure, 'f', 3);
    return u'[' + values.join(QStringLiteral(", ")) + u']';
}

} // namespace

int main(int argc, char** argv)
{
    const BenchProcess process;
    QApplication app(argc, argv);
    const std::vector<int> counts = readArguments(argc, argv, DefaultFileCounts);

    // What the program and the bare loop pay once (libraries, codecs, the list's pictures) is no file's cost.
    QTemporaryDir clipFolder;
    const QStringList clips = makeClips(clipFolder.path());
    QTemporaryDir warmUpMedia;
    const QStringList warmUpFiles = makeFiles(clips, warmUpMedia.path(), QStringLiteral("warm"), WarmUpFiles);
    std::vector<std::unique_ptr<Added>> kept;
    kept.push_back(addThroughTheProgram(warmUpFiles));
    int made = 0;
    bareLoop(warmUpFiles, made);

    std::vector<Figures> all;
    for (int count : counts)
        all.push_back(measure(clips, count, kept));
    const Figures& first = all.front();
    const Figures& last = all.back();
    const double ratio = last.addOverBare();
    const double growth = growthPercent(first.addOverBare(), last.addOverBare());
    const double wallGrowth = growthPercent(first.addPerFile, last.addPerFile);
    const double cpuGrowth = growthPercent(first.addCpuPerFile, last.addCpuPerFile);
    const bool complete = std::all_of(all.begin(), all.end(), [](const Figures& figures) { return figures.complete; });
    QTextStream out(stdout);
    out << "bare loop on " << TGetMediaInfoThread::ProbeThreadCount() << " threads, as many as the program probes on\n";
    for (const Figures& figures : all) {
        out << "add " << figures.files << " files:   through the program " << figures.addPerFile
            << " ms per file, bare loop " << figures.barePerFile << " ms per file, ratio " << figures.addOverBare()
            << "; processor time per file: through the program " << figures.addCpuPerFile << " ms, bare loop "
            << figures.bareCpuPerFile << " ms; resident memory per row " << figures.bytesPerRow << " bytes\n";
    }
    out << "time per file from " << first.files << " to " << last.files << " files, against the bare loop of the "
        << "same rounds: " << growth << " % (goal: less than 10 %); unpaired wall time " << wallGrowth
        << " %, processor time " << cpuGrowth << " %\n";
    out << "at " << last.files << " files: add over bare " << ratio << " (goal: at most 2)\n";
    if (!complete)
        out << "warning: not every file got its row with a thumbnail, or its bare picture\n";
    QStringList files;
    for (const Figures& figures : all)
        files << QString::number(figures.files);
    out << "{\"files\": [" << files.join(QStringLiteral(", "))
        << "], \"add_ms_per_file\": " << jsonList(all, &Figures::addPerFile)
        << ", \"bare_ms_per_file\": " << jsonList(all, &Figures::barePerFile)
        << ", \"add_cpu_ms_per_file\": " << jsonList(all, &Figures::addCpuPerFile)
        << ", \"bare_cpu_ms_per_file\": " << jsonList(all, &Figures::bareCpuPerFile)
        << ", \"add_growth_percent\": " << QString::number(growth, 'f', 1)
        << ", \"add_wall_growth_percent\": " << QString::number(wallGrowth, 'f', 1)
        << ", \"add_cpu_growth_percent\": " << QString::number(cpuGrowth, 'f', 1)
        << ", \"add_over_bare\": " << QString::number(ratio, 'f', 3)
        << ", \"row_bytes_with_thumbnail\": " << QString::number(last.bytesPerRow, 'f', 0)
        << ", \"probe_threads\": " << TGetMediaInfoThread::ProbeThreadCount() << "}\n";
    return complete ? 0 : 1;
}
