// Measures the slideshow editor's miniature strip on a folder of 200 camera-sized JPEGs (4000 x 3000, made
// by ffmpeg's test pattern): the editor opens on the folder and the strip is stepped with its right arrow
// until the last picture shows, each step bringing one new picture into the strip. The yardstick reads the
// same pictures in a bare loop as the strip reads them: through the one picture reader of the slideshow,
// upright and decoded by the JPEG decoder straight at the size of the large preview (which shows the very
// picture the strip keeps), each picture kept as the strip keeps it until the editor closes. Keeping matters
// on a virtual machine: every picture kept lands in memory never touched before, and there the first touch
// of each page costs tens of microseconds, a few milliseconds a picture; a loop that drops each picture
// reuses the same memory. Both yardsticks are printed, the goal is on the one that keeps (ratio at most
// 1.5), with the process's peak memory after the stepping (goal: under 400 MB). Its one argument is the
// program folder, whose skin the editor draws.
//
// Making the pictures and opening the editor are outside what is timed. One unmeasured round of each side
// comes first (the files in the page cache, the decoder and the skin loaded), then three rounds, the side
// that goes first alternating; each side gives its median. The allocator is set as the program's main sets it.
#include "items/BoundedPicture.h"
#include "items/ImageData.h"
#include "platform/AllocatorSettings.h"
#include "platform/ProgramFolders.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/StripGeometry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int PictureCount = 200;
constexpr int Rounds = 3;
constexpr double Goal = 1.5;
const QString PictureSize = QStringLiteral("4000x3000");

bool makePictures(const QString& folder)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { "-v", "error", "-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1:rate=1").arg(PictureSize), "-frames:v",
            QString::number(PictureCount), "-q:v", "3", folder + QStringLiteral("/p%03d.jpg") });
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0
        && QDir(folder).entryList(QDir::Files).size() == PictureCount;
}

long peakMebibytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Stepping {
    int steps = 0;
    double msPerStep = 0;
    QSize preview; // the bound the strip reads its pictures at: the large preview's size
};

// Opens the editor on the folder and presses the strip's right arrow until it is gone.
Stepping stepThroughStrip(const QString& folder)
{
    TVideoConverter::TImageData item;
    item.AddFolder(folder);
    TPictureInfoForm editor(nullptr, &item);
    editor.show();
    editor.Timer1Timer();
    QApplication::processEvents();
    Stepping stepping;
    if (const QWidget* preview = editor.findChild<QWidget*>(QStringLiteral("ImageShot")))
        stepping.preview = preview->size();
    QElapsedTimer timer;
    timer.start();
    while (!editor.StripView->NextArrow().IsEmpty()) {
        const TEdgeRect arrow = editor.StripView->NextArrow();
        editor.StripView->MiniatureImageMouseDown((arrow.Left + arrow.Right) / 2, (arrow.Top + arrow.Bottom) / 2);
        QApplication::processEvents();
        ++stepping.steps;
    }
    stepping.msPerStep = double(timer.nsecsElapsed()) / 1e6 / std::max(stepping.steps, 1);
    return stepping;
}

// Reads the pictures the steps bring into the strip (all but the ones it opens with) as the strip reads
// them, kept until all are read or each dropped at once; the time per picture, or -1 when one cannot be read.
double msPerBareRead(const QStringList& pictures, QSize preview, bool keep)
{
    std::vector<QImage> kept;
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : pictures) {
        QImage picture = LoadBoundedPicture(path, preview).Picture;
        if (picture.isNull())
            return -1;
        if (keep)
            kept.push_back(std::move(picture));
    }
    return double(timer.nsecsElapsed()) / 1e6 / std::max<qsizetype>(pictures.size(), 1);
}

} // namespace

int main(int argc, char** argv)
{
    AllocatorSettings::KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    if (argc > 1)
        ProgramFolders::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    QTextStream out(stdout);
    QTemporaryDir folder;
    out << "making " << PictureCount << " JPEGs of " << PictureSize << " ..." << Qt::endl;
    if (!folder.isValid() || !makePictures(folder.path())) {
        out << "ffmpeg could not make the pictures" << Qt::endl;
        return 1;
    }
    QStringList stepped;
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files, QDir::Name))
        stepped.append(QDir(folder.path()).filePath(name));
    stepped = stepped.mid(StripGeometry::CellCount);

    const Stepping warm = stepThroughStrip(folder.path());
    const long peak = peakMebibytes();
    if (!warm.preview.isValid() || msPerBareRead(stepped, warm.preview, false) < 0) {
        out << "the pictures could not be read" << Qt::endl;
        return 1;
    }
    // The three sides in turn, each round starting one later, so that a change in the machine's load falls
    // on all of them.
    std::vector<double> ms[3];
    const std::function<double()> sides[3] = {
        [&folder] { return stepThroughStrip(folder.path()).msPerStep; },
        [&stepped, &warm] { return msPerBareRead(stepped, warm.preview, true); },
        [&stepped, &warm] { return msPerBareRead(stepped, warm.preview, false); },
    };
    std::vector<double> ratios;
    for (int round = 0; round < Rounds; ++round) {
        for (int k = 0; k < 3; ++k)
            ms[(round + k) % 3].push_back(sides[(round + k) % 3]());
        ratios.push_back(ms[0].back() / ms[1].back());
        out << "round " << round + 1 << ": " << ms[0].back() << " ms per step, " << ms[1].back()
            << " ms per bare read kept, " << ms[2].back() << " dropped" << Qt::endl;
    }
    const double step = median(ms[0]);
    const double kept = median(ms[1]);
    const double dropped = median(ms[2]);
    out << "strip stepped " << warm.steps << " times, pictures read within " << warm.preview.width() << "x"
        << warm.preview.height() << ": median " << step << " ms per step" << Qt::endl;
    out << "bare read as the strip reads: median " << kept << " ms per picture kept, " << dropped << " ms dropped"
        << Qt::endl;
    out << "ratio (step / bare read kept): " << step / kept << " (goal <= " << Goal << "; paired rounds "
        << *std::min_element(ratios.begin(), ratios.end()) << " to " << *std::max_element(ratios.begin(), ratios.end())
        << "); over the read dropped: " << step / dropped << Qt::endl;
    out << "peak memory after stepping: " << peak << " MiB (goal < 400 MB)" << Qt::endl;
    out << "{\"ms_per_step\": " << step << ", \"step_over_bare_read\": " << step / kept
        << ", \"step_over_dropped_read\": " << step / dropped << ", \"peak_mib\": " << peak << "}" << Qt::endl;
    return 0;
}
