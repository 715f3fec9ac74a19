// Measures the job list with a number of video rows (500 unless given) against a plain QListWidget of as
// many items on the same machine, with the program's allocator settings and after a warm-up that neither
// is measured for: the time to add the rows, the time to scroll once through the whole content, repainting
// every step, the time to repaint one full page, and the resident memory the rows add.
// Prints milliseconds and the ratios (job list / list widget), then one JSON line with the figures.
#include "items/MediaFileInfo.h"
#include "items/Target.h"
#include "items/VideoData.h"
#include "platform/AllocatorSettings.h"
#include "platform/ProgramFolders.h"
#include "profiles/Profile.h"
#include "ui/joblist/CustomBarManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QTextStream>

#include <cstdio>
#include <ctime>

#include <memory>
#include <vector>

using namespace TVideoConverter;

namespace {

constexpr int DefaultRowCount = 500;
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

std::shared_ptr<TVideoData> clip(int number)
{
    auto item = std::make_shared<TVideoData>();
    item->VideoFile = std::make_unique<MediaFileInfo>();
    item->VideoFile->m_FilePath = QStringLiteral("/videos/clip%1.mp4").arg(number);
    return item;
}

TProfile mp4Profile()
{
    TProfile profile;
    profile.Title = "MP4";
    profile.FileNameSuffix = "mp4";
    return profile;
}

Times measureJobList(int rowCount)
{
    std::vector<std::shared_ptr<TVideoData>> items;
    for (int i = 0; i < rowCount; ++i)
        items.push_back(clip(i));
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
    const long kibBefore = residentKib();
    for (size_t i = 1; i < items.size(); ++i)
        list.AddVideo(items[i], target, "g", "m", &profile);
    QApplication::processEvents();
    times.addMs = milliseconds(timer);
    times.bytesPerRow = rowCount > 1 ? double(residentKib() - kibBefore) * 1024 / (rowCount - 1) : 0;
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
void warmUp()
{
    QListWidget list;
    list.addItem(QStringLiteral("clip.mp4"));
    list.show();
    QApplication::processEvents();
    list.repaint();
    TProfile profile = mp4Profile();
    TBarListManage jobs;
    jobs.AddVideo(clip(0), TTarget(), "g", "m", &profile);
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
    // The program's main makes the same settings before anything else runs.
    AllocatorSettings::KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    if (argc > 1) {
        const QString folder = QString::fromLocal8Bit(argv[1]);
        ProgramFolders::setProgramFolder(folder.endsWith(u'/') ? folder : folder + u'/');
    }
    const int rowCount = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : DefaultRowCount;
    warmUp();
    const Times rows = measureJobList(rowCount);
    const Times plain = measureListWidget(rowCount);
    const double addRatio = ratio(rows.addMs, plain.addMs);
    QTextStream out(stdout);
    out << "add " << rowCount << " rows:   job list " << rows.addMs << " ms, QListWidget " << plain.addMs
        << " ms, ratio " << addRatio << "\n";
    out << "one full scroll: job list " << rows.scrollMs << " ms, QListWidget " << plain.scrollMs << " ms, ratio "
        << ratio(double(rows.scrollMs), double(plain.scrollMs)) << "\n";
    out << "one full scroll, processor time: job list " << rows.scrollCpuMs << " ms\n";
    out << "repaint a page:  job list " << rows.pageMs << " ms, QListWidget " << plain.pageMs << " ms, ratio "
        << rows.pageMs / std::max(plain.pageMs, 0.001) << "\n";
    out << "resident memory added per row: " << rows.bytesPerRow << " bytes\n";
    out.flush();
    std::printf("{\"add_over_qlistwidget\": %.3f, \"scroll_ms\": %lld, \"scroll_cpu_ms\": %.1f, \"bytes_per_row\": "
                "%.0f}\n",
        addRatio, static_cast<long long>(rows.scrollMs), rows.scrollCpuMs, rows.bytesPerRow);
    return 0;
}
