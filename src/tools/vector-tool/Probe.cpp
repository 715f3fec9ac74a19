#include "tools/vector-tool/Probe.h"

#include "tools/item-json/ItemJson.h"

#include "items/MediaFileInfo.h"
#include "items/Thumbnails.h"
#include "readers/MediaProbe.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace ArgvInspect {

int PrintProbe(const QString& file, const QString& thumbnailFolder)
{
    MediaFileInfo info;
    if (!TMediaProbe::Probe(file, info, thumbnailFolder)) {
        std::fprintf(stderr, "argv-inspect: %s is no media file the engine can read\n", qPrintable(file));
        return 1;
    }
    QJsonObject json = ItemJson::WriteMediaFileInfo(info);
    if (!thumbnailFolder.isEmpty()) {
        const QImage thumbnail = FullThumbnail(info);
        json.insert(QStringLiteral("m_Thumbnail"),
            thumbnail.isNull() ? QJsonValue()
                               : QJsonObject { { QStringLiteral("width"), thumbnail.width() },
                                   { QStringLiteral("height"), thumbnail.height() } });
    }
    std::fputs(QJsonDocument(json).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

} // namespace ArgvInspect
