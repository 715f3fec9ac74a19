// Start-up of the program as a user waits for it: the time from starting the program folder's
// velt-video-converter to its main window mapped on a private X server, against startup-minimal (beside
// this program; it links Qt's widgets only and shows one window) started the same way, with a home, XDG
// folders and runtime folder of its own each run. As soon as the window is mapped, a real click (the X
// server's test extension) goes to its add button, the main window's or the one at the same place in the
// minimal program's window; the first click that takes effect is the time from the start to the file dialog
// that click opens mapped: a window that shows before the program handles its input leaves the user's click
// waiting. After one unmeasured start of each, the two take turns for a number of rounds (11 unless given),
// which goes first alternating; a round's ratios are the program's times over the minimal program's. The
// peak resident memory of each is read when its window is mapped.
// The program takes no files at its start, so the memory with 100 rows in the job list comes from its
// start-up run in a child of this program, which links what the program links: 100 real small clips (six
// containers and codecs, made with ffmpeg before the child starts) go through the program's loading path,
// the probe with its thumbnail on the reader threads and the main window's rows, first one file and then
// the others.
//
//     startup-bench PROGRAM_FOLDER [ROUNDS]             measures
//     startup-bench PROGRAM_FOLDER --child FILE_FOLDER  the program's start-up with the folder's files as
//                                                       rows; prints "shown" once they show, then its
//                                                       resident memory in KiB before the first file, after
//                                                       it and its peak with all rows, and ends
//
// Prints the medians, quartiles and memory, then one JSON line: startup_ratio (the median of the rounds'
// ratios), program_ms, minimal_ms (medians), first_click_ratio, program_click_ms, minimal_click_ms (the
// same for the first click), rounds, program_peak_kib, rows_peak_kib, minimal_peak_kib, first_file_kib (the
// resident memory the first added file adds) and row_kib (what each further row adds).

#include "foundation/GlobalOption.h"
#include "itemlist/DataManager.h"
#include "items/MediaFileInfo.h"
#include "platform/AllocatorSettings.h"
#include "platform/ProgramFolders.h"
#include "readers/GetMediaInfoThread.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/FreeMain.h"
#include "ui/main/InstallationCheck.h"
#include "ui/main/Startup.h"

#include "BenchMedia.h"
#include "FakeClick.h"
#include "MapWatch.h"
#include "journeys/JourneySteps.h"
#include "support/JourneyProgram.h"
#include "support/PrivateHome.h"
#include "support/PrivateXServer.h"
#include "support/ProcessMemory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int DefaultRounds = 11;
constexpr int RowStarts = 3;
constexpr int StartTimeoutMs = 60000;
constexpr int RowCount = 100;
constexpr double Goal = 2;

// Resident memory of the child, in KiB: before the first file, after it, after the others, and the peak.
struct RowsMemory {
    long beforeKib = 0;
    long firstFileKib = 0;
    long allRowsKib = 0;
    long peakKib = 0;
};

void report(const RowsMemory& memory)
{
    std::printf(
        "shown\n%ld\n%ld\n%ld\n%ld\n", memory.beforeKib, memory.firstFileKib, memory.allRowsKib, memory.peakKib);
    std::fflush(stdout);
}

long residentKib()
{
    return long(TestSupport::statusKiB("VmRSS"));
}

// Hears the end of a loading.
class LoadingEnd : public MessageReceiver {
public:
    QEventLoop Loop;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        if (message.message() == WM_LOADING_FINISHED)
            Loop.quit();
    }
};

// The files through the program's loading path (the reader threads, the probe with its thumbnail, the item
// list and the main window's rows), without the loading window and the first profile prompt, which wait
// for the user.
void load(TFreeMain& window, const QStringList& files)
{
    LoadingEnd end;
    TGetMediaInfoThread reader;
    reader.Files() = files;
    reader.SetThumbnailFolder(TGlobalOption::GetConfigDir());
    reader.SetLoaderWindow(&end);
    reader.SetOnMediaInfo([&window](std::unique_ptr<MediaFileInfo> info, TGetMediaInfoThread*) {
        window.ItemList->OnMediaInfo(std::move(info));
    });
    reader.start();
    end.Loop.exec();
    // The rows' messages, posted before the end's.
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

int runRows(int argc, char** argv)
{
    // As the program's main() does before the application object.
    AllocatorSettings::KeepFreedMemoryForReuse();
    StartInstallationCheck();
    QApplication app(argc, argv);
    QDir fileFolder(QString::fromLocal8Bit(argv[3]));
    const QStringList files = fileFolder.entryList(QDir::Files, QDir::Name);
    QTimer::singleShot(0, [&] {
        TFreeMain* main = mainWindow();
        QStringList paths;
        for (const QString& file : files)
            paths << fileFolder.filePath(file);
        RowsMemory memory;
        memory.beforeKib = residentKib();
        load(*main, paths.mid(0, 1));
        memory.firstFileKib = residentKib();
        load(*main, paths.mid(1));
        memory.allRowsKib = residentKib();
        memory.peakKib = long(TestSupport::statusKiB("VmHWM"));
        if (int(main->JobList->Rows.size()) == RowCount)
            report(memory);
        main->close();
    });
    return RunProgram({ QString::fromLocal8Bit(argv[0]) });
}

struct Start {
    double ms = 0;
    double clickMs = 0;
    long peakKib = 0;
};

// What a start is watched with: the X server's maps heard and the clicks sent to it.
struct Session {
    QString display;
    MapWatch& watch;
    FakeClick& hand;
};

// One start of the program in a home of its own: the time until a window that passes the test is mapped,
// the peak memory then, and the time until the click sent to the add button at once takes effect, that is
// until another window is mapped. Ends the process before it returns, by the signal a desktop session ends
// its programs with. Nothing when the program did not start or no such window showed (the reason went to
// standard error), so that the caller ends its X server on the way out.
std::optional<Start> start(const QString& program, const Session& session, const JourneyProgram::WindowTest& which)
{
    MapWatch& watch = session.watch;
    const PrivateHome home;
    QProcess child;
    child.setProcessEnvironment(home.environment(session.display));
    child.setWorkingDirectory(home.path());
    child.setStandardOutputFile(QProcess::nullDevice());
    watch.forget();
    QElapsedTimer clock;
    clock.start();
    child.start(program, {});
    if (!child.waitForStarted(StartTimeoutMs)) {
        std::fprintf(
            stderr, "startup-bench: %s did not start: %s\n", qPrintable(program), qPrintable(child.errorString()));
        return std::nullopt;
    }
    const JourneyProgram::Window window = watch.waitForMapped(which, StartTimeoutMs);
    Start result;
    result.ms = double(clock.nsecsElapsed()) / 1e6;
    bool clicked = false;
    if (window.isValid()) {
        session.hand.clickAt(window.at(JourneySteps::AddVideoButton));
        result.peakKib = long(TestSupport::statusKiB("VmHWM", child.processId()));
        const auto other = [&window](const JourneyProgram::Window& mapped) { return mapped.id != window.id; };
        clicked = watch.waitForMapped(other, StartTimeoutMs).isValid();
        result.clickMs = double(clock.nsecsElapsed()) / 1e6;
    }
    child.terminate();
    if (!child.waitForFinished(StartTimeoutMs)) {
        child.kill();
        child.waitForFinished(StartTimeoutMs);
    }
    if (!window.isValid() || !clicked) {
        std::fprintf(stderr, "startup-bench: %s showed no window it is waited for%s; its error output:\n%s\n",
            qPrintable(program), window.isValid() ? " after the click" : "", child.readAllStandardError().constData());
        return std::nullopt;
    }
    return result;
}

// The memory of the program's start-up with 100 rows, run in a child of this program; zeros when the rows
// did not all come.
RowsMemory rowsMemory(const QString& self, const QString& folder, const QString& display, const QString& files)
{
    const PrivateHome home;
    QProcess child;
    child.setProcessEnvironment(home.environment(display));
    child.setWorkingDirectory(home.path());
    child.start(self, { folder, QStringLiteral("--child"), files });
    child.waitForFinished(StartTimeoutMs);
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    if (lines.size() < 5 || lines[0] != "shown")
        return {};
    return { lines[1].toLong(), lines[2].toLong(), lines[3].toLong(), lines[4].toLong() };
}

// The quarters' point of the values: 2 the median, 1 and 3 the quartiles.
double quantile(std::vector<double> values, int quarters)
{
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * size_t(quarters) / 4];
}

// One figure of the paired starts: the program's times, the minimal program's and the rounds' ratios.
struct Figure {
    std::vector<double> program;
    std::vector<double> minimal;
    std::vector<double> ratios;

    void add(double programMs, double minimalMs)
    {
        program.push_back(programMs);
        minimal.push_back(minimalMs);
        ratios.push_back(programMs / minimalMs);
    }
    double ratio() const { return quantile(ratios, 2); }

    // Both medians and the median of the ratios, then the quartiles: the spread of the starts.
    void print(const char* what) const
    {
        std::printf("%s, median of %zu paired starts: program %.1f ms, minimal Qt widgets program %.1f ms; median "
                    "of the rounds' ratios %.2f (goal <= %.0f)\n",
            what, ratios.size(), quantile(program, 2), quantile(minimal, 2), ratio(), Goal);
        std::printf("  quartiles: program %.1f to %.1f ms, minimal program %.1f to %.1f ms, ratio %.2f to %.2f\n",
            quantile(program, 1), quantile(program, 3), quantile(minimal, 1), quantile(minimal, 3), quantile(ratios, 1),
            quantile(ratios, 3));
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup-bench PROGRAM_FOLDER [ROUNDS | --child FILE_FOLDER]\n");
        return 2;
    }
    // The programs start in homes of their own, so a folder given relative to here is made absolute first.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    ProgramFolders::setProgramFolder(folder.endsWith(u'/') ? folder : folder + u'/');
    if (argc == 4 && QByteArrayView(argv[2]) == "--child")
        return runRows(argc, argv);
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : DefaultRounds;

    QCoreApplication app(argc, argv);
    const PrivateXServer xServer;
    MapWatch watch(xServer.display());
    FakeClick hand(xServer.display());
    if (xServer.display().isEmpty() || !watch.isValid() || !hand.isValid()) {
        std::fprintf(stderr, "startup-bench: no private X server\n");
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString program = QDir(folder).filePath(QStringLiteral("velt-video-converter"));
    const QString minimalProgram
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("startup-minimal"));
    const JourneyProgram::WindowTest anyWindow = [](const JourneyProgram::Window&) { return true; };
    const Session session { xServer.display(), watch, hand };
    const auto startProgram = [&] { return start(program, session, JourneyProgram::isMainWindow); };
    const auto startMinimal = [&] { return start(minimalProgram, session, anyWindow); };
    // One unmeasured start of each brings the libraries, the skin and the language files into the page cache.
    if (!startProgram() || !startMinimal())
        return 1;
    // The two take turns, which goes first alternating, so that a change in the machine's load falls on both.
    Figure mapped;
    Figure firstClick;
    long programPeak = 0;
    long minimalPeak = 0;
    for (int round = 0; round < rounds; ++round) {
        std::optional<Start> programStart;
        std::optional<Start> minimalStart;
        if (round % 2 == 0) {
            programStart = startProgram();
            minimalStart = programStart ? startMinimal() : std::nullopt;
        } else {
            minimalStart = startMinimal();
            programStart = minimalStart ? startProgram() : std::nullopt;
        }
        if (!programStart || !minimalStart)
            return 1;
        mapped.add(programStart->ms, minimalStart->ms);
        firstClick.add(programStart->clickMs, minimalStart->clickMs);
        programPeak = std::max(programPeak, programStart->peakKib);
        minimalPeak = std::max(minimalPeak, minimalStart->peakKib);
    }
    // The rows' files are made once, before the children start.
    QTemporaryDir clipFolder;
    QTemporaryDir fileFolder;
    makeFiles(makeClips(clipFolder.path()), fileFolder.path(), QStringLiteral("clip"), RowCount);
    long rowsPeak = 0;
    std::vector<double> firstFileKib;
    std::vector<double> rowKib;
    for (int i = 0; i < RowStarts; ++i) {
        const RowsMemory memory = rowsMemory(self, folder, xServer.display(), fileFolder.path());
        rowsPeak = std::max(rowsPeak, memory.peakKib);
        firstFileKib.push_back(double(memory.firstFileKib - memory.beforeKib));
        rowKib.push_back(double(memory.allRowsKib - memory.firstFileKib) / (RowCount - 1));
    }
    const double firstFile = quantile(firstFileKib, 2);
    const double row = quantile(rowKib, 2);
    mapped.print("main window mapped");
    firstClick.print("first click that takes effect (the add button's file dialog mapped)");
    std::printf("peak resident memory: program %ld KiB, with %d rows of real clips %ld KiB, minimal program %ld "
                "KiB\n",
        programPeak, RowCount, rowsPeak, minimalPeak);
    std::printf("resident memory added (medians of %d starts): by the first file %.0f KiB, by each further row "
                "%.1f KiB\n",
        RowStarts, firstFile, row);
    std::printf("{\"startup_ratio\": %.3f, \"program_ms\": %.1f, \"minimal_ms\": %.1f, \"first_click_ratio\": "
                "%.3f, \"program_click_ms\": %.1f, \"minimal_click_ms\": %.1f, \"rounds\": %d, "
                "\"program_peak_kib\": %ld, \"rows_peak_kib\": %ld, \"minimal_peak_kib\": %ld, "
                "\"first_file_kib\": %.0f, \"row_kib\": %.1f}\n",
        mapped.ratio(), quantile(mapped.program, 2), quantile(mapped.minimal, 2), firstClick.ratio(),
        quantile(firstClick.program, 2), quantile(firstClick.minimal, 2), rounds, programPeak, rowsPeak, minimalPeak,
        firstFile, row);
    return rowsPeak > 0 ? 0 : 1;
}
