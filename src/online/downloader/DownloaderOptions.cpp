/*
 * Reads the downloader's arguments into DownloaderOptions, and builds the secret configuration and
 * the progress line that go with a download. The parser walks the list once and checks the
 * combination only at the end, so that options may come in any order. A refusal shows only in the
 * error field; other fields may already be filled then.
 */
#include "DownloaderOptions.h"

#include <QUrl>

#include <array>
#include <cmath>
#include <limits>

namespace {

// Options that take a value, and the field each fills.
struct ValueOption {
    const char* name;
    QString DownloaderOptions::*field;
};

// A null field marks an option whose value is read past and dropped.
const std::array<ValueOption, 7> ValueOptions { {
    { "-v", nullptr },
    { "-i", &DownloaderOptions::address },
    { "-o", &DownloaderOptions::folder },
    { "-f", &DownloaderOptions::formats },
    { "-u", &DownloaderOptions::user },
    { "-proxy", &DownloaderOptions::proxy },
    { "-r", &DownloaderOptions::rate },
} };

// yt-dlp reads its configuration with shell-like quoting: single quotes, and '\'' for a quote inside.
QByteArray quoted(const QString& text)
{
    // The quote is closed, an escaped one added and a new one opened: it's becomes 'it'\''s'.
    QByteArray bytes = text.toUtf8();
    bytes.replace('\'', "'\\''");
    return '\'' + bytes + '\'';
}

// Divides by 1024 until the number fits its unit: 1572864 gives 1.50MiB. TiB is the last unit, so
// larger amounts keep growing in it.
QString size(double bytes)
{
    static const char* const units[] = { "B", "KiB", "MiB", "GiB", "TiB" };
    int unit = 0;
    while (bytes >= 1024 && unit < 4) {
        bytes /= 1024;
        ++unit;
    }
    return QString::asprintf("%.2f%s", bytes, units[unit]);
}

// The seconds are never negative here; a time beyond what 64 bits hold shows as the longest they hold.
QString clock(double seconds)
{
    // Converting a double of 2^63 or more to qint64 is undefined, so it is caught before the cast.
    const qint64 whole = seconds >= 0x1p63 ? std::numeric_limits<qint64>::max() : qint64(seconds);
    if (whole >= 3600)
        return QString::asprintf("%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return QString::asprintf("%02lld:%02lld", whole / 60, whole % 60);
}

bool known(const QString& number, double& value)
{
    bool ok = false;
    value = number.toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0;
}

} // namespace

DownloaderOptions parseDownloaderOptions(const QStringList& arguments)
{
    DownloaderOptions options;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& name = arguments[at];
        if (name == u"-d")
            continue;
        if (name == u"-info") {
            options.info = true;
            continue;
        }
        const auto option = std::find_if(ValueOptions.begin(), ValueOptions.end(),
            [&](const ValueOption& candidate) { return name == QLatin1String(candidate.name); });
        // An option at the end of the list has no value. Otherwise the next argument is taken as
        // it is, even when it looks like an option: -o -f makes -f the folder.
        if (option == ValueOptions.end() || at + 1 >= arguments.size()) {
            options.error = QStringLiteral("unknown option or missing value: ") + name;
            return options;
        }
        ++at;
        if (option->field)
            options.*(option->field) = arguments[at];
    }
    const QUrl address(options.address, QUrl::StrictMode);
    if (!address.isValid() || (address.scheme() != u"http" && address.scheme() != u"https") || address.host().isEmpty())
        options.error = QStringLiteral("the address is no http or https address");
    else if (!options.info && (options.folder.isEmpty() || options.formats.isEmpty()))
        options.error = QStringLiteral("a folder and a format are needed");
    return options;
}

QByteArray secretConfiguration(const DownloaderOptions& options, const QString& sitePassword, const QString& proxyUser,
    const QString& proxyPassword)
{
    QByteArray text;
    if (!options.user.isEmpty() && !sitePassword.isEmpty())
        text += "--username " + quoted(options.user) + "\n--password " + quoted(sitePassword) + '\n';
    if (!options.proxy.isEmpty()) {
        // The scheme lets QUrl split HOST:PORT. The account is percent-encoded on output, so that
        // an @ in the password does not end it early.
        QUrl proxy(QStringLiteral("http://") + options.proxy);
        if (!proxyUser.isEmpty()) {
            proxy.setUserName(proxyUser);
            proxy.setPassword(proxyPassword);
        }
        text += "--proxy " + quoted(QString::fromUtf8(proxy.toEncoded())) + '\n';
    }
    return text;
}

QString progressLine(
    const QString& downloaded, const QString& total, const QString& estimate, const QString& speed, const QString& eta)
{
    double done = 0;
    double whole = 0;
    QString approximate;
    if (!known(downloaded, done))
        return QString();
    // A total of zero counts as unknown, since the percentage divides by it; the estimate then
    // stands in, marked with "~".
    if (!known(total, whole) || whole <= 0) {
        if (!known(estimate, whole) || whole <= 0)
            return QString();
        approximate = QStringLiteral("~");
    }
    double rate = 0;
    double left = 0;
    const QString rateText = known(speed, rate) ? size(rate) + QStringLiteral("/s") : QStringLiteral("0.00B/s");
    const QString leftText = known(eta, left) ? clock(left) : QStringLiteral("--:--");
    // Capped because an estimate can be too low: 600 bytes of an estimated 500 would show 120%.
    return QString::asprintf("[download] %5.1f%% of ", std::min(100.0, done * 100 / whole)) + approximate + size(whole)
        + QStringLiteral(" at ") + rateText + QStringLiteral(" ETA ") + leftText;
}
