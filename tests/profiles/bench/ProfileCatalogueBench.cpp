// Loads both shipped catalogues through the catalogue and parses the same files with libplist alone, and
// prints the median times, the number of files each read and the ratio.
#include "profiles/ProfielManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <plist/plist.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int Rounds = 21;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Reads and parses every property list of the folders, as plain libplist would.
int parseAll(const QStringList& files)
{
    int parsed = 0;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        plist_t root = nullptr;
        plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
        if (root) {
            ++parsed;
            plist_free(root);
        }
    }
    return parsed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/bin");
    const QStringList folders = { program + QStringLiteral("/config/video"), program + QStringLiteral("/config/dvd") };
    QStringList files;
    for (const QString& folder : folders) {
        for (const QString& name : QDir(folder).entryList({ QStringLiteral("*.plist") }, QDir::Files))
            files.append(folder + u'/' + name);
    }
    if (files.isEmpty()) {
        out << "no profile folders under " << program << "\n";
        return 1;
    }

    std::vector<double> catalogueTimes, plistTimes;
    size_t catalogueFiles = 0;
    int plistFiles = 0;
    const auto loadCatalogues = [&] {
        QElapsedTimer timer;
        timer.start();
        TProfielManager video, dvd;
        video.Load(folders[0], "en");
        dvd.Load(folders[1], "en");
        // Each profile file once, and the group and category file of each folder.
        catalogueFiles = video.Profiles.size() + dvd.Profiles.size() + 4;
        return double(timer.nsecsElapsed()) / 1e6;
    };
    const auto parseFiles = [&] {
        QElapsedTimer timer;
        timer.start();
        plistFiles = parseAll(files);
        return double(timer.nsecsElapsed()) / 1e6;
    };
    // One unmeasured round each brings the files into the page cache and the code into memory.
    loadCatalogues();
    parseFiles();
    // The order alternates, so that neither side always runs on what the other left warm.
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0) {
            catalogueTimes.push_back(loadCatalogues());
            plistTimes.push_back(parseFiles());
        } else {
            plistTimes.push_back(parseFiles());
            catalogueTimes.push_back(loadCatalogues());
        }
    }
    const double catalogue = median(catalogueTimes);
    const double plist = median(plistTimes);
    out << "catalogue load (video + DVD): " << catalogue << " ms, " << catalogueFiles << " files read\n";
    out << "libplist parse alone:         " << plist << " ms, " << plistFiles << " files parsed\n";
    out << "ratio catalogue / libplist:   " << (plist > 0 ? catalogue / plist : 0) << "\n";
    out << "{\"catalogue_ms\": " << catalogue << ", \"libplist_ms\": " << plist
        << ", \"catalogue_over_libplist\": " << (plist > 0 ? catalogue / plist : 0) << "}\n";
    return 0;
}
