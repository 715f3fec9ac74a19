#include "controls/SkinImages.h"

#include "skin/SkinImageFile.h"

#include "platform/ProgramFolders.h"

#include <QHash>
#include <QResource>

#include <mutex>

namespace {

// The program folder's skin.rcc, mapped rather than read, so that only the pictures drawn are brought into
// memory. Tried again by a later load when it failed, since a test may point the program folder elsewhere
// for a while.
bool registerSkinResources()
{
    static bool registered = false;
    if (!registered)
        registered = QResource::registerResource(ProgramFolders::programFolder() + QStringLiteral("skin.rcc"));
    return registered;
}

} // namespace

QImage LoadPngFromResource(const QString& name)
{
    // Resource names are plain upper-case words; a path separator never names one.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return QImage();
    const QString key = name.toUpper();
    // Every row of a list loads the same few pictures: each is decoded once and then shared (images copy
    // on write, so a caller that changes its copy changes nobody else's). Any thread may load.
    static std::mutex guard;
    static QHash<QString, QImage> decoded;
    const std::lock_guard<std::mutex> lock(guard);
    if (!registerSkinResources())
        return QImage();
    const auto known = decoded.constFind(key);
    if (known != decoded.constEnd())
        return *known;
    const QResource stored(QStringLiteral(":/skin/") + key);
    QImage image;
    if (stored.isValid()) {
        image = stored.compressionAlgorithm() == QResource::NoCompression
            ? MapSkinImage(QByteArrayView(stored.data(), stored.size()))
            : DecodeSkinImage(stored.uncompressedData());
    }
    decoded.insert(key, image);
    return image;
}

QImage LoadLanguagePng(const QString& name, const QString& languageCode, const QString& fallbackCode)
{
    const QImage image = LoadPngFromResource(languageCode + QLatin1Char('_') + name);
    if (!image.isNull())
        return image;
    return LoadPngFromResource(fallbackCode + QLatin1Char('_') + name);
}

QString SkinLanguageCode(QString languageCode)
{
    return languageCode.replace(QLatin1Char('-'), QLatin1Char('_'));
}
