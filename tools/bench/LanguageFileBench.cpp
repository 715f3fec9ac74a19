// Times loading language files of 0.5, 1 and 2 MB whose texts hold many line breaks (stored escaped),
// to show that the settings-file reader takes time in proportion to the file's size: each file is loaded
// once unmeasured, then timed with a nanosecond clock, the best of the repeats counting. The last line is one
// JSON object: load_ms_0_5mb, load_ms_1mb, load_ms_2mb and growth (milliseconds per megabyte at 2 MB over
// those at 0.5 MB; 1 is in proportion).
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

constexpr int Repeats = 3;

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    std::printf("%-8s %12s %12s %14s\n", "size", "file bytes", "load ms", "ms per MB");
    std::vector<double> loadMs;
    std::vector<double> msPerMb;
    for (const double megabytes : { 0.5, 1.0, 2.0 }) {
        const QString path = folder.filePath(QStringLiteral("bench-%1.bin").arg(megabytes));
        IniFile table = tableOfSize(qint64(megabytes * 1024 * 1024));
        if (!table.Save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        double best = -1;
        // The first load brings the file into the page cache and the reader's code into memory.
        for (int i = -1; i < Repeats; ++i) {
            IniFile loaded;
            QElapsedTimer timer;
            timer.start();
            if (!loaded.Load(path)) {
                std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
                return 1;
            }
            const double elapsed = double(timer.nsecsElapsed()) / 1e6;
            if (i >= 0)
                best = best < 0 ? elapsed : std::min(best, elapsed);
        }
        const qint64 fileBytes = QFileInfo(path).size();
        loadMs.push_back(best);
        msPerMb.push_back(best / (double(fileBytes) / (1024 * 1024)));
        std::printf(
            "%-8.1f %12lld %12.3f %14.3f\n", megabytes, static_cast<long long>(fileBytes), best, msPerMb.back());
    }
    std::printf("{\"load_ms_0_5mb\": %.3f, \"load_ms_1mb\": %.3f, \"load_ms_2mb\": %.3f, \"growth\": %.3f}\n",
        loadMs[0], loadMs[1], loadMs[2], msPerMb[2] / std::max(msPerMb[0], 1e-9));
    return 0;
}
