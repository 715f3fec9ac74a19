/*
 * Probes one media file and writes its description to standard output as indented JSON; when the
 * probe fails, it prints an error line on standard error and returns 1 without writing a
 * description.
 */
#include "tools/vector-tool/Probe.h"

#include "tools/item-json/ItemJson.h"

#include "items/MediaFileInfo.h"
#include "readers/MediaProbe.h"

#include <QJsonDocument>

#include <cstdio>

namespace ArgvInspect {

int PrintProbe(const QString& file, const QString& thumbnailFolder)
{
    MediaFileInfo info;
    if (!TMediaProbe::Probe(file, info, thumbnailFolder)) {
        std::fprintf(stderr, "argv-inspect: %s is no media file the engine can read\n", qPrintable(file));
        return 1;
    }
    const QJsonDocument json(ItemJson::WriteMediaFileInfo(info));
    std::fputs(json.toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

} // namespace ArgvInspect
