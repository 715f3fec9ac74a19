/*
 * Reads single values from the update description and derives from them what the windows show, the
 * page they open and whether a version is newer. Each reading function loads the file through a
 * Document, which unloads it on leaving scope, so no state remains between calls.
 */
#include "ui/online/UpgradeDescription.h"

#include "PROFILE/ProfileApi.h"

#include <QFile>
#include <QUrl>

#include <algorithm>

namespace {

const char* const Upgrade = "Upgrade";

// The reader holds one current profile document; each read loads, reads and unloads it.
class Document {
public:
    explicit Document(const QString& path) { loadProfile(QFile::encodeName(path).constData()); }
    ~Document() { unloadProfile(); }
    // A copy would unload the same profile a second time, so copying is ruled out.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    QString Value(const QByteArray& dictionary, const char* key) const
    {
        return QString::fromUtf8(getSubValue(dictionary.constData(), key));
    }
};

bool isWebPage(const QString& page)
{
    const QUrl url(page, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

} // namespace

namespace UpgradeDescription {

QString LatestVersion(const QString& path)
{
    // The temporary Document lives until the whole expression is evaluated, so the text is
    // converted before the profile is unloaded.
    return Document(path).Value(Upgrade, "LastestVersion");
}

QString VersionLine(const QString& path)
{
    const Document document(path);
    const QString buildDate = document.Value(Upgrade, "BuildDate");
    const QString version = document.Value(Upgrade, "LastestVersion");
    return QStringLiteral("Latest Version : %1    Build Date : %2").arg(version, buildDate);
}

QString Page(const QString& path, const QString& languageCode, const char* pageKey, const QString& builtInPage)
{
    const Document document(path);
    QString page = document.Value(languageCode.toUtf8(), pageKey);
    if (page.isEmpty())
        page = document.Value(Upgrade, pageKey);
    // Only the page finally chosen is tested: an unusable one from the language's dictionary leads
    // to the built-in page, not to "Upgrade".
    return isWebPage(page) ? page : builtInPage;
}

QString LearnMoreAddress(const QString& page, const QString& version, const QString& linkTag)
{
    QString address = page + QStringLiteral("?registered");
    if (!version.isEmpty())
        address += u'-' + version;
    if (!linkTag.isEmpty())
        address += u'-' + linkTag;
    return address;
}

bool IsNewer(const QString& version, const QString& current)
{
    const QStringList later = version.split(u'.');
    const QStringList now = current.split(u'.');
    // Parts compare as numbers, so "5.10" is later than "5.9", while "5.2" equals "5.2.0". A part
    // that is no number counts as 0.
    for (qsizetype part = 0; part < std::max(later.size(), now.size()); ++part) {
        const long long a = later.value(part).trimmed().toLongLong();
        const long long b = now.value(part).trimmed().toLongLong();
        if (a != b)
            return a > b;
    }
    return false;
}

} // namespace UpgradeDescription
