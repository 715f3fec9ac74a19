// Measures what a user waits for when adding a DVD, once the source chooser's OK is pressed: the program's
// own loading path (the item list's AddDVDFolder or AddISO, the disc reader thread with the structure read in
// its child and the movie information, the disc's rows) until the rows show; and apart, the parts of that
// path, each alone: the structure read (TGetDVDInfo::Read), the movie information (TGetMovieInfo::Fetch) and
// the rows (TBarListManage::AddDvd). Every disc is measured quiet and beside busy loops (processes that only
// spin, as many as the option says), alternating which goes first; the medians are reported, wall time and
// the processor time of the bench and its children (what a busy machine has to find room for).
//
//     dvd-add-bench [PROGRAM_FOLDER [BUSY_LOOPS [ROUNDS]]]   (default: build/bin, 3 per processor it may run on, 5)
//
// The discs are the test discs (tests/support/TestDisc): the holiday disc's folder and labelled image (three
// short PAL titles) and the mixed NTSC disc's folder (two titles of 25 s and 2 min). Prints the figures, then
// one JSON line: busy_loops, rounds, and per disc the medians quiet and busy of add_ms, add_cpu_ms, read_ms,
// movie_info_ms and rows_ms.
#include "BenchMedia.h"
#include "support/TestDisc.h"

#include "itemlist/DataManager.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/Target.h"
#include "platform/ProgramFolders.h"
#include "profiles/Profile.h"
#include "readers/GetDVDInfo.h"
#include "readers/GetMovieInfo.h"
#include "ui/joblist/CustomBarManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace TVideoConverter;

namespace {

constexpr int DefaultRounds = 5;

// Processes that do nothing but spin, for the life of the object.
class BusyLoops {
public:
    explicit BusyLoops(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~BusyLoops()
    {
        for (const pid_t child : m_children)
            ::kill(child, SIGKILL);
        for (const pid_t child : m_children)
            ::waitpid(child, nullptr, 0);
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<pid_t> m_children;
};

// The main window's part of the loading path: the disc's item becomes its rows, and the wait ends.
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
    bool Added = false;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        if (message.message() != WM_ITEM_ADDED)
            return;
        if (auto disc = std::dynamic_pointer_cast<TDvdData>(m_Items.Find(message.wParam().toULongLong()))) {
            int mainTitleTop = 0;
            m_List.AddDvd(disc, TTarget(), mainTitleTop, "g", "m", &m_Profile);
            Added = true;
        }
        Loop.quit();
    }

private:
    TDataManager& m_Items;
    TBarListManage& m_List;
    TProfile m_Profile;
};

struct Disc {
    QString name;
    QString path;
    bool image;
};

struct Sample {
    double addMs = 0;
    double addCpuMs = 0;
    double readMs = 0;
    double movieInfoMs = 0;
    double rowsMs = 0;
    bool complete = true;
};

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return milliseconds(timer);
}

// The whole path, as the main window takes it after the chooser's OK, until the rows are painted.
void addThroughTheProgram(const Disc& disc, Sample& sample)
{
    TDataManager items;
    TBarListManage list;
    LoadingWindow window(items, list);
    items.SetNotifyWindow(&window);
    list.resize(640, 600);
    list.show();
    QApplication::processEvents();
    const double cpuBefore = processorMs();
    sample.addMs = timed([&] {
        const bool started = disc.image ? items.AddISO(disc.path) : items.AddDVDFolder(disc.path);
        if (started)
            window.Loop.exec();
        QApplication::processEvents();
        list.repaint();
    });
    sample.addCpuMs = processorMs() - cpuBefore;
    sample.complete = window.Added && !list.Rows.empty();
}

// The parts, each alone: the structure read, the movie information, the rows of the disc read.
void addInParts(const Disc& disc, Sample& sample)
{
    QTemporaryDir logs;
    auto info = std::make_unique<CompactDiscInfo>();
    bool read = false;
    sample.readMs = timed([&] {
        TGetDVDInfo reader;
        read = reader.Read(disc.path, *info, logs.filePath(QStringLiteral("titlelog.log")));
    });
    sample.movieInfoMs = timed([&] { TGetMovieInfo::Fetch(disc.path, logs.path(), *info); });
    auto item = std::make_shared<TDvdData>();
    item->DiscInfo = std::move(info);
    for (uint32_t i = 0; i < item->DiscInfo->m_TitleCount; ++i)
        item->TitleList.push_back(std::make_unique<TTitleData>(&item->DiscInfo->m_Titles[i], item.get()));
    TBarListManage list;
    list.resize(640, 600);
    list.show();
    QApplication::processEvents();
    TProfile profile;
    profile.Title = "MP4";
    profile.FileNameSuffix = "mp4";
    sample.rowsMs = timed([&] {
        int mainTitleTop = 0;
        list.AddDvd(item, TTarget(), mainTitleTop, "g", "m", &profile);
        QApplication::processEvents();
        list.repaint();
    });
    sample.complete = sample.complete && read && !list.Rows.empty();
}

Sample measureOnce(const Disc& disc)
{
    Sample sample;
    addThroughTheProgram(disc, sample);
    addInParts(disc, sample);
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Figures {
    Sample quiet;
    Sample busy;
};

Sample medians(const std::vector<Sample>& samples)
{
    const auto of = [&](double Sample::*figure) {
        std::vector<double> values;
        for (const Sample& sample : samples)
            values.push_back(sample.*figure);
        return median(values);
    };
    Sample result;
    result.addMs = of(&Sample::addMs);
    result.addCpuMs = of(&Sample::addCpuMs);
    result.readMs = of(&Sample::readMs);
    result.movieInfoMs = of(&Sample::movieInfoMs);
    result.rowsMs = of(&Sample::rowsMs);
    result.complete = std::all_of(samples.begin(), samples.end(), [](const Sample& s) { return s.complete; });
    return result;
}

Figures measure(const Disc& disc, int busyLoops, int rounds)
{
    std::vector<Sample> quiet, busy;
    const auto underLoad = [&] {
        const BusyLoops loops(busyLoops);
        busy.push_back(measureOnce(disc));
    };
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            quiet.push_back(measureOnce(disc));
            underLoad();
        } else {
            underLoad();
            quiet.push_back(measureOnce(disc));
        }
    }
    return { medians(quiet), medians(busy) };
}

QString json(const Sample& sample)
{
    return QStringLiteral(R"({"add_ms": %1, "add_cpu_ms": %2, "read_ms": %3, "movie_info_ms": %4, "rows_ms": %5})")
        .arg(sample.addMs, 0, 'f', 1)
        .arg(sample.addCpuMs, 0, 'f', 1)
        .arg(sample.readMs, 0, 'f', 1)
        .arg(sample.movieInfoMs, 0, 'f', 1)
        .arg(sample.rowsMs, 0, 'f', 1);
}

int positiveArgument(int argc, char** argv, int index, int fallback)
{
    return argc > index ? std::max(1, std::atoi(argv[index])) : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const BenchProcess process;
    QApplication app(argc, argv);
    if (argc > 1)
        ProgramFolders::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    // Three for each processor the bench may run on (the loops inherit its processors), not for every one of
    // the machine: under taskset the loops would else crowd the few it was given many times over.
    const int busyLoops = positiveArgument(argc, argv, 2, 3 * QThread::idealThreadCount());
    const int rounds = positiveArgument(argc, argv, 3, DefaultRounds);

    const TestDisc::HolidayDisc& holiday = TestDisc::holidayDisc();
    const QString& mixed = TestDisc::mixedNtscDisc();
    if (!holiday.isValid() || mixed.isEmpty()) {
        std::fprintf(stderr, "the test discs could not be made\n");
        return 1;
    }
    const Disc discs[] = {
        { QStringLiteral("holiday_folder"), holiday.videoTs, false },
        { QStringLiteral("holiday_image"), holiday.labelledImage, true },
        { QStringLiteral("mixed_ntsc_folder"), QDir(mixed).filePath(QStringLiteral("VIDEO_TS")), false },
    };
    // What the first add pays once (modules, the list's pictures) is no disc's cost.
    Sample warmUp;
    addThroughTheProgram(discs[0], warmUp);

    QTextStream out(stdout);
    out << "busy loops: " << busyLoops << ", rounds: " << rounds << " (medians)\n";
    QStringList entries;
    bool complete = true;
    for (const Disc& disc : discs) {
        const Figures figures = measure(disc, busyLoops, rounds);
        complete = complete && figures.quiet.complete && figures.busy.complete;
        for (const auto& [label, sample] :
            { std::pair { "quiet", figures.quiet }, std::pair { "busy", figures.busy } }) {
            out << disc.name << ' ' << label << ": added in " << sample.addMs << " ms (" << sample.addCpuMs
                << " ms of processor); alone: structure read " << sample.readMs << " ms, movie information "
                << sample.movieInfoMs << " ms, rows " << sample.rowsMs << " ms\n";
        }
        entries << QStringLiteral(R"("%1": {"quiet": %2, "busy": %3})")
                       .arg(disc.name, json(figures.quiet), json(figures.busy));
    }
    if (!complete)
        out << "warning: a disc was not read, or got no rows\n";
    out << "{\"busy_loops\": " << busyLoops << ", \"rounds\": " << rounds << ", " << entries.join(QStringLiteral(", "))
        << "}\n";
    return complete ? 0 : 1;
}
