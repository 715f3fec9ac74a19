// Measures the slideshow editor's miniature strip on a folder of 200 camera-sized JPEGs (4000 x 3000, made
// by ffmpeg's test pattern): the editor opens on the folder and the strip is stepped with its right arrow
// until the last picture shows. Prints the time per step against one plain decode of such a JPEG (goal:
// ratio at most 1.5) and the process's peak memory after the stepping (goal: under 400 MB). Its one argument
// is the program folder, whose skin the editor draws.
#include "items/ImageData.h"
#include "platform/ProgramFolders.h"
#include "ui/editors/PictureInfoForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

constexpr int PictureCount = 200;
constexpr int PlainDecodes = 5;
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

struct Stepping {
    int steps = 0;
    double msPerStep = 0;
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

double msPerPlainDecode(const QString& folder)
{
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < PlainDecodes; ++i) {
        const QImage picture(folder + u'/' + files[i * files.size() / PlainDecodes]);
        if (picture.isNull())
            return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6 / PlainDecodes;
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
    const Stepping stepping = stepThroughStrip(folder.path());
    const long peak = peakMebibytes();
    const double plain = msPerPlainDecode(folder.path());
    out << "strip stepped " << stepping.steps << " times: " << stepping.msPerStep << " ms per step" << Qt::endl;
    out << "one plain decode: " << plain << " ms" << Qt::endl;
    out << "ratio (step / plain decode): " << stepping.msPerStep / plain << " (goal <= 1.5)" << Qt::endl;
    out << "peak memory after stepping: " << peak << " MiB (goal < 400 MB)" << Qt::endl;
    out << "{\"ms_per_step\": " << stepping.msPerStep << ", \"step_over_plain_decode\": " << stepping.msPerStep / plain
        << ", \"peak_mib\": " << peak << "}" << Qt::endl;
    return 0;
}
