// Start-up of the program against a minimal Qt widgets program started alike: the median time from
// starting the process to its first shown window, and the peak memory with 100 rows in the job list.
//
//     startup-bench PROGRAM_FOLDER                  measures (each round starts the children below)
//     startup-bench PROGRAM_FOLDER --child KIND     one start of the program: main, or rows (with 100 rows)
//
// This program links what the program links, so its children load the same libraries; the minimal program
// is startup-minimal beside it, which links Qt's widgets only. The kinds take turns start by start. A child
// prints "shown" once its first window shows (the first turn of its event loop), then its peak resident
// memory in KiB, and ends.

#include "itemlist/DataManager.h"
#include "items/MediaFileInfo.h"
#include "items/VideoData.h"
#include "platform/AllocatorSettings.h"
#include "platform/ProgramFolders.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/FreeMain.h"
#include "ui/main/InstallationCheck.h"
#include "ui/main/Startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 11;
constexpr int RowCount = 100;
constexpr double Goal = 2;

long peakKib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void report()
{
    std::printf("shown\n%ld\n", peakKib());
    std::fflush(stdout);
}

void addRows(TFreeMain& window)
{
    for (int i = 0; i < RowCount; ++i) {
        auto video = std::make_shared<TVideoConverter::TVideoData>();
        video->VideoFile = std::make_unique<MediaFileInfo>();
        video->VideoFile->m_FilePath = QStringLiteral("/videos/clip %1.mp4").arg(i);
        window.ItemList->Add(video);
        window.JobList->AddVideo(video, {}, {}, {}, nullptr);
    }
    QCoreApplication::processEvents();
}

// The program's main window among the top-level windows the start-up made.
TFreeMain* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<TFreeMain*>(widget))
            return main;
    }
    return nullptr;
}

int runChild(int argc, char** argv, const QString& kind)
{
    // As the program's main() does before the application object; the minimal program keeps the defaults.
    AllocatorSettings::KeepFreedMemoryForReuse();
    StartInstallationCheck();
    QApplication app(argc, argv);
    QTimer::singleShot(0, [kind] {
        TFreeMain* main = mainWindow();
        if (kind == u"rows")
            addRows(*main);
        report();
        main->close();
    });
    return RunProgram({ QString::fromLocal8Bit(argv[0]) });
}

struct Start {
    double ms = 0;
    long peakKib = 0;
};

// One start of the program with the arguments: the time to its first shown window and its peak memory.
Start start(const QString& program, const QStringList& arguments)
{
    QTemporaryDir runtime;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    QByteArray output;
    while (!output.contains("shown") && child.waitForReadyRead(30000))
        output += child.readAllStandardOutput();
    Start result;
    result.ms = double(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(30000);
    output += child.readAllStandardOutput();
    const QList<QByteArray> lines = output.split('\n');
    if (lines.size() > 1)
        result.peakKib = lines[1].toLong();
    return result;
}

struct Measure {
    std::vector<double> times;
    long peakKib = 0;

    void add(const Start& start)
    {
        times.push_back(start.ms);
        peakKib = std::max(peakKib, start.peakKib);
    }
    double median() const { return quantile(2); }
    // The first and the third quartile: the spread of the starts.
    double lowerQuartile() const { return quantile(1); }
    double upperQuartile() const { return quantile(3); }

private:
    double quantile(int quarters) const
    {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        return sorted[(sorted.size() - 1) * size_t(quarters) / 4];
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup-bench PROGRAM_FOLDER [--child main|rows]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ProgramFolders::setProgramFolder(folder.endsWith(u'/') ? folder : folder + u'/');
    if (argc == 4 && QByteArrayView(argv[2]) == "--child")
        return runChild(argc, argv, QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString minimalProgram
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("startup-minimal"));
    // One unmeasured start of each brings the libraries, the skin and the language files into the page cache.
    start(self, { folder, QStringLiteral("--child"), QStringLiteral("main") });
    start(minimalProgram, {});
    // The kinds take turns, so that a change in the machine's load falls on each of them alike.
    Measure program;
    Measure minimal;
    Measure rows;
    for (int round = 0; round < Rounds; ++round) {
        program.add(start(self, { folder, QStringLiteral("--child"), QStringLiteral("main") }));
        minimal.add(start(minimalProgram, {}));
        rows.add(start(self, { folder, QStringLiteral("--child"), QStringLiteral("rows") }));
    }
    const double ratio = program.median() / minimal.median();
    std::printf("first shown window, median of %d starts: program %.1f ms, minimal Qt widgets program %.1f ms, "
                "ratio %.2f (goal <= %.0f)\n",
        Rounds, program.median(), minimal.median(), ratio, Goal);
    std::printf("quartiles: program %.1f to %.1f ms, minimal program %.1f to %.1f ms\n", program.lowerQuartile(),
        program.upperQuartile(), minimal.lowerQuartile(), minimal.upperQuartile());
    std::printf("peak resident memory: program %ld KiB, with %d rows %ld KiB, minimal program %ld KiB\n",
        program.peakKib, RowCount, rows.peakKib, minimal.peakKib);
    std::printf("{\"startup_ratio\": %.3f, \"program_ms\": %.1f, \"minimal_ms\": %.1f}\n", ratio, program.median(),
        minimal.median());
    return 0;
}
