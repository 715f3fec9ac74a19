// Measures the slideshow editor's miniature strip on a folder of 200 camera-sized JPEGs (4000 x 3000, made
// by ffmpeg's test pattern): the editor opens on the folder and the strip is stepped with its right arrow
// until the last picture shows, each step bringing one new picture into the strip. The yardstick is the same
// pictures read in a bare loop, each decoded by QImageReader straight at the size the strip shows it (the
// JPEG decoder's own scaling). Prints the time per step against the bare read of one picture (goal: ratio at
// most 1.5) and the process's peak memory after the stepping (goal: under 400 MB). Its one argument is the
// program folder, whose skin the editor draws.
//
// Making the pictures and opening the editor are outside what is timed. One unmeasured round of each side
// comes first (the files in the page cache, the decoder and the skin loaded), then three rounds, the side
// that goes first alternating; each side gives its median.
#include "items/ImageData.h"
#include "platform/ProgramFolders.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/StripGeometry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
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
    QSize miniature; // the size the strip shows a picture at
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
    if (!editor.StripView->Entries().empty()) {
        const TPictureInfoForm::TMiniature& first = editor.StripView->Entries().front();
        const TEdgeRect fitted = StripGeometry::FitRect(first.Cell, first.FileSize, first.Cell.Height());
        stepping.miniature = QSize(fitted.Width(), fitted.Height());
    }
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

// Reads the pictures the steps bring into the strip (all but the ones it opens with), each at the size
// the strip shows it; the time per picture, or -1 when one cannot be read.
double msPerBareRead(const QStringList& pictures, QSize miniature)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : pictures) {
        QImageReader reader(path);
        reader.setScaledSize(miniature);
        if (reader.read().isNull())
            return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6 / std::max<qsizetype>(pictures.size(), 1);
}

} // namespace

int main(int argc, char** argv)
{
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
    if (!warm.miniature.isValid() || msPerBareRead(stepped, warm.miniature) < 0) {
        out << "the pictures could not be read" << Qt::endl;
        return 1;
    }
    std::vector<double> stepMs;
    std::vector<double> bareMs;
    std::vector<double> ratios;
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0) {
            stepMs.push_back(stepThroughStrip(folder.path()).msPerStep);
            bareMs.push_back(msPerBareRead(stepped, warm.miniature));
        } else {
            bareMs.push_back(msPerBareRead(stepped, warm.miniature));
            stepMs.push_back(stepThroughStrip(folder.path()).msPerStep);
        }
        ratios.push_back(stepMs.back() / bareMs.back());
        out << "round " << round + 1 << ": " << stepMs.back() << " ms per step, " << bareMs.back()
            << " ms per bare read" << Qt::endl;
    }
    const double step = median(stepMs);
    const double bare = median(bareMs);
    out << "strip stepped " << warm.steps << " times, miniatures of " << warm.miniature.width() << "x"
        << warm.miniature.height() << ": median " << step << " ms per step" << Qt::endl;
    out << "bare read at the strip's size: median " << bare << " ms per picture" << Qt::endl;
    out << "ratio (step / bare read): " << step / bare << " (goal <= " << Goal << "; paired rounds "
        << *std::min_element(ratios.begin(), ratios.end()) << " to " << *std::max_element(ratios.begin(), ratios.end())
        << ")" << Qt::endl;
    out << "peak memory after stepping: " << peak << " MiB (goal < 400 MB)" << Qt::endl;
    out << "{\"ms_per_step\": " << step << ", \"step_over_bare_read\": " << step / bare << ", \"peak_mib\": " << peak
        << "}" << Qt::endl;
    return 0;
}
