// Times loading language files of 0.5, 1 and 2 MB whose texts hold many line breaks (stored escaped),
// to show that the settings-file reader takes time in proportion to the file's size: each file is loaded
// once unmeasured, then timed a number of times with a nanosecond clock, the sizes taking turns so that a
// change in the machine's load falls on all of them; each size's median counts. The last line is one JSON
// object: load_ms_0_5mb, load_ms_1mb, load_ms_2mb (medians), samples and growth (milliseconds per megabyte
// at 2 MB over those at 0.5 MB; 1 is in proportion).
//
// Run by hand after a build (it is no test):    build/bench-bin/language-file-bench
#include "foundation/IniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Samples per size: a single load of a few milliseconds is at the mercy of one context switch.
constexpr int Samples = 9;
constexpr double SizesMb[] = { 0.5, 1.0, 2.0 };

// A table of about `bytes` bytes on disk (two bytes per character), every text broken over three lines.
IniFile tableOfSize(qint64 bytes)
{
    IniFile table;
    const QString text = QStringLiteral("First line of a translated text\nsecond line\nthird line");
    // "KEY_00000000=", the text with its two line breaks escaped, and the line end.
    const qint64 lineBytes = 2 * (13 + text.size() + 2 + 2);
    for (qint64 i = 0; i * lineBytes < bytes; ++i)
        table.WriteString(
            QStringLiteral("Language"), QStringLiteral("KEY_%1").arg(qlonglong(i), 8, 10, QChar(u'0')), text);
    return table;
}

// Milliseconds of one load; negative when the file does not load.
double timedLoad(const QString& path)
{
    IniFile loaded;
    QElapsedTimer timer;
    timer.start();
    if (!loaded.Load(path))
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    std::vector<QString> paths;
    for (const double megabytes : SizesMb) {
        paths.push_back(folder.filePath(QStringLiteral("bench-%1.bin").arg(megabytes)));
        if (!tableOfSize(qint64(megabytes * 1024 * 1024)).Save(paths.back())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(paths.back()));
            return 1;
        }
    }
    // The first load of each brings the file into the page cache and the reader's code into memory; the
    // samples then go round the sizes.
    std::vector<std::vector<double>> samples(paths.size());
    for (int round = -1; round < Samples; ++round) {
        for (size_t size = 0; size < paths.size(); ++size) {
            const double ms = timedLoad(paths[size]);
            if (ms < 0) {
                std::fprintf(stderr, "cannot load %s\n", qPrintable(paths[size]));
                return 1;
            }
            if (round >= 0)
                samples[size].push_back(ms);
        }
    }
    std::printf("%-8s %12s %14s %14s %14s\n", "size", "file bytes", "median ms", "spread ms", "ms per MB");
    std::vector<double> loadMs;
    std::vector<double> msPerMb;
    for (size_t size = 0; size < paths.size(); ++size) {
        const auto [least, most] = std::minmax_element(samples[size].begin(), samples[size].end());
        const qint64 fileBytes = QFileInfo(paths[size]).size();
        loadMs.push_back(median(samples[size]));
        msPerMb.push_back(loadMs.back() / (double(fileBytes) / (1024 * 1024)));
        std::printf("%-8.1f %12lld %14.3f %6.3f-%-7.3f %14.3f\n", SizesMb[size], static_cast<long long>(fileBytes),
            loadMs.back(), *least, *most, msPerMb.back());
    }
    std::printf("{\"load_ms_0_5mb\": %.3f, \"load_ms_1mb\": %.3f, \"load_ms_2mb\": %.3f, \"samples\": %d, "
                "\"growth\": %.3f}\n",
        loadMs[0], loadMs[1], loadMs[2], Samples, msPerMb[2] / std::max(msPerMb[0], 1e-9));
    return 0;
}
