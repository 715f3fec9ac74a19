#pragma once

#include <QString>
#include <QStringList>

// The downloader's command line: -d -v VERSION -i ADDRESS -o FOLDER -f IDS [-u USER] [-proxy HOST:PORT]
// [-r RATE], or -info -i ADDRESS. Secrets never come here: the site password and the proxy's account are
// read from the environment.
struct DownloaderOptions {
    bool info = false;
    QString address;
    QString folder;
    QString formats;
    QString user;
    QString proxy;
    QString rate;
    QString error; // why the line was refused; empty when it was taken
};

DownloaderOptions parseDownloaderOptions(const QStringList& arguments);

// yt-dlp's configuration text with the secrets, one quoted option a line, for its standard input.
QByteArray secretConfiguration(const DownloaderOptions& options, const QString& sitePassword, const QString& proxyUser,
    const QString& proxyPassword);

// "[download]  42.3% of ~1.50MiB at 2.00MiB/s ETA 00:03" from the raw numbers yt-dlp reports; empty when
// no total is known. Numbers that are unknown are the text "NA".
QString progressLine(
    const QString& downloaded, const QString& total, const QString& estimate, const QString& speed, const QString& eta);
