// Times loading language files of 0.5, 1 and 2 MB whose texts hold many line breaks (stored escaped),
// to show that the settings-file reader takes time in proportion to the file's size.
//
// Run by hand after a build (it is no test):    build/bench-bin/language-file-bench
#include "foundation/IniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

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
    for (const double megabytes : { 0.5, 1.0, 2.0 }) {
        const QString path = folder.filePath(QStringLiteral("bench-%1.bin").arg(megabytes));
        IniFile table = tableOfSize(qint64(megabytes * 1024 * 1024));
        if (!table.Save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        qint64 best = -1;
        for (int i = 0; i < Repeats; ++i) {
            IniFile loaded;
            QElapsedTimer timer;
            timer.start();
            if (!loaded.Load(path)) {
                std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
                return 1;
            }
            const qint64 elapsed = timer.elapsed();
            best = best < 0 ? elapsed : std::min(best, elapsed);
        }
        const qint64 fileBytes = QFileInfo(path).size();
        std::printf("%-8.1f %12lld %12lld %14.1f\n", megabytes, static_cast<long long>(fileBytes),
            static_cast<long long>(best), double(best) / (double(fileBytes) / (1024 * 1024)));
    }
    return 0;
}
