#include "controls/SkinImages.h"

#include "skin/SkinImageFile.h"

#include <QHash>
#include <QResource>

#include <mutex>

// Outside any namespace, as the resource registration requires.
static void initSkinResources()
{
    Q_INIT_RESOURCE(skin);
}

namespace {

void registerSkinResources()
{
    // The resources live in a static library; registering them here also keeps the linker from dropping them.
    static std::once_flag once;
    std::call_once(once, initSkinResources);
}

} // namespace

QImage LoadPngFromResource(const QString& name)
{
    registerSkinResources();
    // Resource names are plain upper-case words; a path separator never names one.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return QImage();
    const QString key = name.toUpper();
    // Every row of a list loads the same few pictures: each is decoded once and then shared (images copy
    // on write, so a caller that changes its copy changes nobody else's). Any thread may load.
    static std::mutex guard;
    static QHash<QString, QImage> decoded;
    const std::lock_guard<std::mutex> lock(guard);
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
