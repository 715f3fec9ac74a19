// Measures the job list with 500 video rows against a plain QListWidget of 500 items on the same machine:
// the time to add the rows, the time to scroll once through the whole content, repainting every step, and
// the time to repaint one full page.
// Prints milliseconds and the ratio (job list / list widget).
#include "common/DataManager/MediaFileInfo.h"
#include "common/DataManager/Target.h"
#include "common/DataManager/VideoData.h"
#include "profiles/Profile.h"
#include "ui/joblist/CustomBarManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScrollBar>
#include <QTextStream>

#include <memory>
#include <vector>

using namespace TVideoConverter;

namespace {

constexpr int RowCount = 500;
constexpr int ViewWidth = 640;
constexpr int ViewHeight = 600;

constexpr int PageRepaints = 100;

struct Times {
    qint64 addMs = 0;
    qint64 scrollMs = 0;
    double pageMs = 0; // one repaint of a full page, on average
};

double averagePageRepaint(QWidget& list)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < PageRepaints; ++i)
        list.repaint();
    return double(timer.nsecsElapsed()) / 1e6 / PageRepaints;
}

Times measureJobList()
{
    std::vector<std::unique_ptr<TVideoData>> items;
    for (int i = 0; i < RowCount; ++i) {
        auto item = std::make_unique<TVideoData>();
        item->VideoFile = std::make_unique<MediaFileInfo>();
        item->VideoFile->m_FilePath = QStringLiteral("/videos/clip%1.mp4").arg(i);
        items.push_back(std::move(item));
    }
    TProfile profile;
    profile.Title = "MP4";
    profile.FileNameSuffix = "mp4";
    TTarget target;
    TBarListManage list;
    list.resize(ViewWidth, ViewHeight);
    list.show();
    Times times;
    QElapsedTimer timer;
    timer.start();
    for (const auto& item : items)
        list.AddVideo(item.get(), target, "g", "m", &profile);
    QApplication::processEvents();
    times.addMs = timer.elapsed();
    timer.restart();
    const int end = list.GetContentHeight() - ViewHeight;
    for (int offset = 0; offset <= end; offset += ViewHeight) {
        list.ScrollTo(offset);
        list.repaint();
    }
    times.scrollMs = timer.elapsed();
    times.pageMs = averagePageRepaint(list);
    return times;
}

Times measureListWidget()
{
    QListWidget list;
    list.resize(ViewWidth, ViewHeight);
    list.show();
    Times times;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < RowCount; ++i)
        list.addItem(QStringLiteral("clip%1.mp4").arg(i));
    QApplication::processEvents();
    times.addMs = timer.elapsed();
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

double ratio(qint64 a, qint64 b)
{
    return double(a) / double(std::max<qint64>(b, 1));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Times rows = measureJobList();
    const Times plain = measureListWidget();
    QTextStream out(stdout);
    out << "add " << RowCount << " rows:   job list " << rows.addMs << " ms, QListWidget " << plain.addMs
        << " ms, ratio " << ratio(rows.addMs, plain.addMs) << "\n";
    out << "one full scroll: job list " << rows.scrollMs << " ms, QListWidget " << plain.scrollMs << " ms, ratio "
        << ratio(rows.scrollMs, plain.scrollMs) << "\n";
    out << "repaint a page:  job list " << rows.pageMs << " ms, QListWidget " << plain.pageMs << " ms, ratio "
        << rows.pageMs / std::max(plain.pageMs, 0.001) << "\n";
    return 0;
}
