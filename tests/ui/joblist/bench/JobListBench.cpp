// Measures the job list with a number of video rows against a plain QListWidget of as many items on the
// same machine, with the program's allocator settings and after a warm-up that neither is measured for: the
// time to add the rows, the time to scroll once through the whole content, repainting every step, the time
// to repaint one full page, and the resident memory the rows add. The rows are files as users have them:
// each carries the description and the thumbnail the program's probe gave one of six real clips (several
// containers and codecs), its thumbnail bytes its own.
//
//     joblist-bench [PROGRAM_FOLDER [ROWS...]]      (default: 500 and 5000 rows)
//
// Each number of rows is measured in turn; the scroll's growth is the full scroll at the last number over
// the one at the first. Prints milliseconds and the ratios (job list / list widget), then one JSON line
// with the figures, lists in the order of the numbers.
#include "BenchMedia.h"
#include "support/ProcessMemory.h"

#include "items/MediaFileInfo.h"
#include "items/Target.h"
#include "items/VideoData.h"
#include "profiles/Profile.h"
#include "readers/MediaProbe.h"
#include "ui/joblist/CustomBarManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <memory>
#include <vector>

using namespace TVideoConverter;

namespace {

const std::vector<int> DefaultRowCounts { 500, 5000 };
constexpr int ViewWidth = 640;
constexpr int ViewHeight = 600;

constexpr int PageRepaints = 100;

struct Times {
    double addMs = 0;
    qint64 scrollMs = 0;
    double scrollCpuMs = 0; // the processor time of the scroll: what the machine's load does not stretch
    double pageMs = 0; // one repaint of a full page, on average
    double bytesPerRow = 0;
};

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Adding a few hundred items to a list widget takes a few milliseconds: whole milliseconds would make the
// ratio jump by a third.
double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double averagePageRepaint(QWidget& list)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < PageRepaints; ++i)
        list.repaint();
    return milliseconds(timer) / PageRepaints;
}

// The descriptions the program's probe gives the clips, thumbnails included.
std::vector<MediaFileInfo> probedClips()
{
    QTemporaryDir folder;
    std::vector<MediaFileInfo> described;
    for (const QString& clip : makeClips(folder.path())) {
        MediaFileInfo info;
        if (!TMediaProbe::Probe(clip, info, folder.path()) || info.m_ThumbnailJpeg.isEmpty()) {
            std::fprintf(
                stderr, "joblist-bench: the probe gave no description with a thumbnail of %s\n", qPrintable(clip));
            std::exit(1);
        }
        described.push_back(std::move(info));
    }
    return described;
}

// A file as the probe describes it, under a path and with thumbnail bytes of its own, as each added file has.
std::shared_ptr<TVideoData> clip(const std::vector<MediaFileInfo>& described, int number)
{
    const MediaFileInfo& like = described[size_t(number) % described.size()];
    auto item = std::make_shared<TVideoData>();
    item->VideoFile = std::make_unique<MediaFileInfo>(like);
    item->VideoFile->m_FilePath
        = QStringLiteral("/videos/clip%1.%2").arg(number).arg(QFileInfo(like.m_FilePath).suffix());
    item->VideoFile->m_ThumbnailJpeg.detach();
    return item;
}

TProfile mp4Profile()
{
    TProfile profile;
    profile.Title = "MP4";
    profile.FileNameSuffix = "mp4";
    return profile;
}

Times measureJobList(const std::vector<MediaFileInfo>& described, int rowCount)
{
    std::vector<std::shared_ptr<TVideoData>> items;
    for (int i = 0; i < rowCount; ++i)
        items.push_back(clip(described, i));
    TProfile profile = mp4Profile();
    TTarget target;
    TBarListManage list;
    list.resize(ViewWidth, ViewHeight);
    list.show();
    Times times;
    QElapsedTimer timer;
    timer.start();
    // What the first shown row makes once (the window's buffer, fonts, glyphs, the shared row pictures) is no
    // row's own memory: the memory per row is what the others add.
    list.AddVideo(items.front(), target, "g", "m", &profile);
    QApplication::processEvents();
    const long kibBefore = TestSupport::statusKiB("VmRSS");
    for (size_t i = 1; i < items.size(); ++i)
        list.AddVideo(items[i], target, "g", "m", &profile);
    QApplication::processEvents();
    times.addMs = milliseconds(timer);
    times.bytesPerRow = rowCount > 1 ? double(TestSupport::statusKiB("VmRSS") - kibBefore) * 1024 / (rowCount - 1) : 0;
    timer.restart();
    const double cpuBefore = processCpuMs();
    const int end = list.GetContentHeight() - ViewHeight;
    for (int offset = 0; offset <= end; offset += ViewHeight) {
        list.ScrollTo(offset);
        list.repaint();
    }
    times.scrollMs = timer.elapsed();
    times.scrollCpuMs = processCpuMs() - cpuBefore;
    times.pageMs = averagePageRepaint(list);
    return times;
}

Times measureListWidget(int rowCount)
{
    QListWidget list;
    list.resize(ViewWidth, ViewHeight);
    list.show();
    Times times;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rowCount; ++i)
        list.addItem(QStringLiteral("clip%1.mp4").arg(i));
    QApplication::processEvents();
    times.addMs = milliseconds(timer);
    timer.restart();
    QScrollBar* bar = list.verticalScrollBar();
    for (int value = bar->minimum(); value <= bar->maximum(); value += bar->pageStep()) {
        bar->setValue(value);
        list.repaint();
    }
    times.scrollMs = timer.elapsed();
    times.pageMs = averagePageRepaint(list);
    return times;
}

// What the program pays once (the font database, the first back buffer, the text shaper's tables, the
// decoding of the shared row pictures) belongs to neither list: a shown list of each kind with one row pays
// it before either is measured.
void warmUp(const std::vector<MediaFileInfo>& described)
{
    QListWidget list;
    list.addItem(QStringLiteral("clip.mp4"));
    list.show();
    QApplication::processEvents();
    list.repaint();
    TProfile profile = mp4Profile();
    TBarListManage jobs;
    jobs.AddVideo(clip(described, 0), TTarget(), "g", "m", &profile);
    jobs.show();
    QApplication::processEvents();
    jobs.repaint();
}

double ratio(double a, double b)
{
    return a / std::max(b, 0.001);
}

} // namespace

int main(int argc, char** argv)
{
    const BenchProcess process;
    QApplication app(argc, argv);
    const std::vector<int> rowCounts = readArguments(argc, argv, DefaultRowCounts);
    const std::vector<MediaFileInfo> described = probedClips();
    warmUp(described);
    QTextStream out(stdout);
    QStringList rows, adds, scrolls, scrollCpus, bytes;
    std::vector<qint64> scrollMs;
    for (int rowCount : rowCounts) {
        const Times jobs = measureJobList(described, rowCount);
        const Times plain = measureListWidget(rowCount);
        const double addRatio = ratio(jobs.addMs, plain.addMs);
        out << rowCount << " rows\n";
        out << "  add:             job list " << jobs.addMs << " ms, QListWidget " << plain.addMs << " ms, ratio "
            << addRatio << "\n";
        out << "  one full scroll: job list " << jobs.scrollMs << " ms, QListWidget " << plain.scrollMs << " ms, ratio "
            << ratio(double(jobs.scrollMs), double(plain.scrollMs)) << "\n";
        out << "  one full scroll, processor time: job list " << jobs.scrollCpuMs << " ms\n";
        out << "  repaint a page:  job list " << jobs.pageMs << " ms, QListWidget " << plain.pageMs << " ms, ratio "
            << ratio(jobs.pageMs, plain.pageMs) << "\n";
        out << "  resident memory added per row: " << jobs.bytesPerRow << " bytes\n";
        out.flush();
        rows << QString::number(rowCount);
        adds << QString::number(addRatio, 'f', 3);
        scrolls << QString::number(jobs.scrollMs);
        scrollCpus << QString::number(jobs.scrollCpuMs, 'f', 1);
        bytes << QString::number(jobs.bytesPerRow, 'f', 0);
        scrollMs.push_back(jobs.scrollMs);
    }
    const double scrollGrowth = ratio(double(scrollMs.back()), double(scrollMs.front()));
    out << "full scroll from " << rowCounts.front() << " to " << rowCounts.back() << " rows: " << scrollGrowth
        << " times (goal: at most " << double(rowCounts.back()) / rowCounts.front() << ")\n";
    const auto list = [](const QStringList& values) { return u'[' + values.join(QStringLiteral(", ")) + u']'; };
    out << "{\"rows\": " << list(rows) << ", \"add_over_qlistwidget\": " << list(adds)
        << ", \"scroll_ms\": " << list(scrolls) << ", \"scroll_cpu_ms\": " << list(scrollCpus)
        << ", \"bytes_per_row\": " << list(bytes) << ", \"scroll_growth\": " << QString::number(scrollGrowth, 'f', 2)
        << "}\n";
    return 0;
}
