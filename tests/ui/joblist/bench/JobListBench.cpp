// Measures the job list with a number of video rows against a plain Qt list view of as many rows whose
// delegate draws the same thumbnails and lines (PlainRowList), on the same machine, with the program's
// allocator settings and after a warm-up that neither is measured for: the time to add the rows, the time to
// scroll once through the whole content, repainting every step (and its processor time), the time to
// repaint one full page, and the memory the rows hold. The rows are files as users have them: each carries
// the description and the thumbnail the program's probe gave one of six real clips (several containers
// and codecs), its thumbnail bytes its own; the plain view's rows show the texts the job list's rows show
// for the same clips.
//
//     joblist-bench [PROGRAM_FOLDER [ROWS...]]      (default: 500 and 5000 rows)
//
// Each number of rows is measured in three rounds of both sides, which goes first alternating, and the
// medians are compared; the scroll's growth is the job list's full scroll at the last number over the one at
// the first. Prints milliseconds and the ratios (job list / plain view), then one JSON line with the
// figures, lists in the order of the numbers.
#include "BenchMedia.h"
#include "PlainRowList.h"

#include "items/MediaFileInfo.h"
#include "items/Target.h"
#include "items/VideoData.h"
#include "profiles/Profile.h"
#include "readers/MediaProbe.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobRowName.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace TVideoConverter;

namespace {

const std::vector<int> DefaultRowCounts { 500, 5000 };
constexpr int ViewWidth = 640;
constexpr int ViewHeight = 600;
constexpr int Rounds = 3;
constexpr int PageRepaints = 100;
// Each row is a widget of its own in the job list and none in the plain view, so their ratio is no budget:
// what a user meets is the time the rows take to show, and 5,000 files dropped at once show within a tenth
// of a second at this much per row. Judged at the largest number, where the list's first show, paid once,
// weighs least, on the processor time: the add waits on nothing but the processor, so on an idle machine its
// wall time is its processor time, and on a shared one the wall time takes in the time the other work had.
constexpr double AddBudgetMicroseconds = 20;

struct Times {
    double addMs = 0;
    double addCpuMs = 0; // the processor time of the add: what the machine's load does not stretch
    double addWaitMs = 0; // the time the add was ready to run and waited for a processor
    double scrollMs = 0;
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

// The time this thread has been ready to run and waited for a processor, from the scheduler's statistics.
double runQueueWaitMs()
{
    QFile statistics(QStringLiteral("/proc/thread-self/schedstat"));
    if (!statistics.open(QIODevice::ReadOnly))
        return 0;
    return statistics.readAll().split(' ').value(1).toDouble() / 1e6;
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The bytes the allocator has handed out and not got back. Unlike the resident memory it does not depend on
// what an earlier round freed and the allocator kept for reuse, so that the rounds of both sides can take
// turns. Both lists live on this thread, so the main heap and the mapped blocks hold all they allocate.
double heapBytesInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks) + double(heap.hblkhd);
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

QString pathOf(const MediaFileInfo& like, int number)
{
    return QStringLiteral("/videos/clip%1.%2").arg(number).arg(QFileInfo(like.m_FilePath).suffix());
}

// A file as the probe describes it, under a path and with thumbnail bytes of its own, as each added file has.
std::shared_ptr<TVideoData> clip(const std::vector<MediaFileInfo>& described, int number)
{
    const MediaFileInfo& like = described[size_t(number) % described.size()];
    auto item = std::make_shared<TVideoData>();
    item->VideoFile = std::make_unique<MediaFileInfo>(like);
    item->VideoFile->m_FilePath = pathOf(like, number);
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

// What the plain view's rows show: the texts a job-list row shows for each clip besides its file name (the
// stream lists' choices, the target line, the output name), and the rows' height.
struct PlainRows {
    std::vector<std::shared_ptr<const QStringList>> linesOfClip;
    int rowHeight = 0;
};

PlainRows plainRowsLikeTheJobList(TBarListManage& jobs)
{
    PlainRows plain;
    for (const TCustomBarList* row : jobs.Rows) {
        plain.linesOfClip.push_back(std::make_shared<const QStringList>(
            QStringList { row->Choices[lsVideo].currentText(), row->Choices[lsAudio].currentText(),
                row->Choices[lsSubtitle].currentText(), row->Naming().TargetText(), row->Naming().NameText() }));
        plain.rowHeight = row->height();
    }
    return plain;
}

PlainRowList::Row plainRow(const std::vector<MediaFileInfo>& described, const PlainRows& plain, int number)
{
    const size_t kind = size_t(number) % described.size();
    PlainRowList::Row row { QFileInfo(pathOf(described[kind], number)).fileName(), described[kind].m_ThumbnailJpeg,
        plain.linesOfClip[kind] };
    row.Jpeg.detach();
    return row;
}

// Adds the rows, shows them, scrolls once through the whole content and repaints a page: `add` adds the
// rows after the first, `scrollTo` and `contentHeight` are the list's.
Times measureList(QWidget& list, const std::function<void(int)>& add, const std::function<void(int)>& scrollTo,
    const std::function<int()>& contentHeight, int rowCount)
{
    Times times;
    QElapsedTimer timer;
    timer.start();
    const double addCpuBefore = processCpuMs();
    const double addWaitBefore = runQueueWaitMs();
    // What the first shown row makes once (the window's buffer, the shared row pictures) is no row's own
    // memory: the memory per row is what the others add.
    add(0);
    QApplication::processEvents();
    const double bytesBefore = heapBytesInUse();
    for (int i = 1; i < rowCount; ++i)
        add(i);
    QApplication::processEvents();
    list.repaint();
    times.addMs = milliseconds(timer);
    times.addCpuMs = processCpuMs() - addCpuBefore;
    times.addWaitMs = runQueueWaitMs() - addWaitBefore;
    times.bytesPerRow = rowCount > 1 ? (heapBytesInUse() - bytesBefore) / (rowCount - 1) : 0;
    timer.restart();
    const double cpuBefore = processCpuMs();
    const int end = contentHeight() - ViewHeight;
    for (int offset = 0; offset <= end; offset += ViewHeight) {
        scrollTo(offset);
        list.repaint();
    }
    times.scrollMs = milliseconds(timer);
    times.scrollCpuMs = processCpuMs() - cpuBefore;
    times.pageMs = averagePageRepaint(list);
    return times;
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
    return measureList(
        list, [&](int i) { list.AddVideo(items[size_t(i)], target, "g", "m", &profile); },
        [&](int offset) { list.ScrollTo(offset); }, [&] { return list.GetContentHeight(); }, rowCount);
}

Times measurePlainView(const std::vector<MediaFileInfo>& described, const PlainRows& plain, int rowCount)
{
    std::vector<PlainRowList::Row> rows;
    for (int i = 0; i < rowCount; ++i)
        rows.push_back(plainRow(described, plain, i));
    PlainRowList::View list(plain.rowHeight);
    list.resize(ViewWidth, ViewHeight);
    list.show();
    return measureList(
        list, [&](int i) { list.Rows().Append(std::move(rows[size_t(i)])); },
        [&](int offset) { list.ScrollTo(offset); }, [&] { return list.ContentHeight(); }, rowCount);
}

// What the program pays once (the font database, the first back buffer, the text shaper's tables, the
// decoding of the shared row pictures, the image plugin) belongs to neither list: a shown list of each kind
// pays it before either is measured. The job list's warm-up rows, one of each clip, give the plain view's
// texts.
PlainRows warmUp(const std::vector<MediaFileInfo>& described)
{
    TProfile profile = mp4Profile();
    TBarListManage jobs;
    jobs.resize(ViewWidth, ViewHeight);
    for (int i = 0; i < int(described.size()); ++i)
        jobs.AddVideo(clip(described, i), TTarget(), "g", "m", &profile);
    jobs.show();
    QApplication::processEvents();
    jobs.repaint();
    const PlainRows plain = plainRowsLikeTheJobList(jobs);
    PlainRowList::View view(plain.rowHeight);
    view.resize(ViewWidth, ViewHeight);
    for (int i = 0; i < int(described.size()); ++i)
        view.Rows().Append(plainRow(described, plain, i));
    view.show();
    QApplication::processEvents();
    view.repaint();
    return plain;
}

double ratio(double a, double b)
{
    return a / std::max(b, 0.001);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The medians of the rounds, figure by figure.
Times medians(const std::vector<Times>& rounds)
{
    const auto of = [&](double Times::*figure) {
        std::vector<double> values;
        for (const Times& times : rounds)
            values.push_back(times.*figure);
        return median(values);
    };
    return { of(&Times::addMs), of(&Times::addCpuMs), of(&Times::addWaitMs), of(&Times::scrollMs),
        of(&Times::scrollCpuMs), of(&Times::pageMs), of(&Times::bytesPerRow) };
}

} // namespace

int main(int argc, char** argv)
{
    const BenchProcess process;
    QApplication app(argc, argv);
    const std::vector<int> rowCounts = readArguments(argc, argv, DefaultRowCounts);
    const std::vector<MediaFileInfo> described = probedClips();
    const PlainRows plain = warmUp(described);
    QTextStream out(stdout);
    QStringList rows, adds, addMicroseconds, addCpuMicroseconds, scrollRatios, scrolls, scrollCpus, bytes, bytesRatios;
    std::vector<double> scrollMs;
    for (int rowCount : rowCounts) {
        std::vector<Times> jobRounds, plainRounds;
        for (int round = 0; round < Rounds; ++round) {
            const auto jobSide = [&] { jobRounds.push_back(measureJobList(described, rowCount)); };
            const auto plainSide = [&] { plainRounds.push_back(measurePlainView(described, plain, rowCount)); };
            if (round % 2 == 0) {
                jobSide();
                plainSide();
            } else {
                plainSide();
                jobSide();
            }
        }
        const Times jobs = medians(jobRounds);
        const Times other = medians(plainRounds);
        const double addRatio = ratio(jobs.addMs, other.addMs);
        const double scrollRatio = ratio(jobs.scrollCpuMs, other.scrollCpuMs);
        out << rowCount << " rows, medians of " << Rounds << " rounds\n";
        const double addPerRow = jobs.addMs * 1000 / rowCount;
        const double addCpuPerRow = jobs.addCpuMs * 1000 / rowCount;
        out << "  add:             job list " << jobs.addMs << " ms, plain view " << other.addMs << " ms, ratio "
            << addRatio << "\n";
        out << "  add per row:     job list " << addPerRow << " us, processor time " << addCpuPerRow
            << " us (budget of the processor time at the largest number: at most " << AddBudgetMicroseconds
            << "); waiting for a processor " << jobs.addWaitMs * 1000 / rowCount << " us\n";
        out << "  one full scroll: job list " << jobs.scrollMs << " ms, plain view " << other.scrollMs << " ms, ratio "
            << ratio(jobs.scrollMs, other.scrollMs) << "\n";
        out << "  one full scroll, processor time: job list " << jobs.scrollCpuMs << " ms, plain view "
            << other.scrollCpuMs << " ms, ratio " << scrollRatio << "\n";
        out << "  repaint a page:  job list " << jobs.pageMs << " ms, plain view " << other.pageMs << " ms, ratio "
            << ratio(jobs.pageMs, other.pageMs) << "\n";
        out << "  memory held per row: job list " << jobs.bytesPerRow << " bytes, plain view " << other.bytesPerRow
            << " bytes\n";
        out.flush();
        rows << QString::number(rowCount);
        adds << QString::number(addRatio, 'f', 3);
        addMicroseconds << QString::number(addPerRow, 'f', 1);
        addCpuMicroseconds << QString::number(addCpuPerRow, 'f', 1);
        scrollRatios << QString::number(scrollRatio, 'f', 3);
        scrolls << QString::number(jobs.scrollMs, 'f', 1);
        scrollCpus << QString::number(jobs.scrollCpuMs, 'f', 1);
        bytes << QString::number(jobs.bytesPerRow, 'f', 0);
        bytesRatios << QString::number(ratio(jobs.bytesPerRow, other.bytesPerRow), 'f', 2);
        scrollMs.push_back(jobs.scrollMs);
    }
    const double scrollGrowth = ratio(scrollMs.back(), scrollMs.front());
    out << "full scroll from " << rowCounts.front() << " to " << rowCounts.back() << " rows: " << scrollGrowth
        << " times (goal: at most " << double(rowCounts.back()) / rowCounts.front() << ")\n";
    const auto list = [](const QStringList& values) { return u'[' + values.join(QStringLiteral(", ")) + u']'; };
    out << "{\"rows\": " << list(rows) << ", \"add_us_per_row\": " << list(addMicroseconds)
        << ", \"add_cpu_us_per_row\": " << list(addCpuMicroseconds) << ", \"add_over_plain_view\": " << list(adds)
        << ", \"scroll_cpu_over_plain_view\": " << list(scrollRatios) << ", \"scroll_ms\": " << list(scrolls)
        << ", \"scroll_cpu_ms\": " << list(scrollCpus) << ", \"bytes_per_row\": " << list(bytes)
        << ", \"bytes_over_plain_view\": " << list(bytesRatios)
        << ", \"scroll_growth\": " << QString::number(scrollGrowth, 'f', 2) << "}\n";
    return 0;
}
