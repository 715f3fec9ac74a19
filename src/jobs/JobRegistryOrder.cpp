/*
 * Holds the one process-wide table that ties each command registry to the item kinds it serves and
 * to a factory for its job thread. A lookup walks the rows from the top and stops at the first
 * registry that knows the key, so row order decides which engine wins a shared key. The rows can
 * change at run time, and the pointers handed out point into the table itself.
 */
#include "jobs/JobRegistryOrder.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "commands/kocore/DvdCopyCommands.h"
#include "commands/kocore/KoCoreCmdManager.h"
#include "jobs/DVD2ISO.h"
#include "jobs/DVDFullTitleCopy.h"
#include "jobs/FFmpeg.h"
#include "jobs/KoCoreHD.h"

#include <algorithm>

namespace JobRegistryOrder {

namespace {

std::vector<Row>& rows()
{
    // Built on the first call, so the table is ready whenever it is first needed. An item of kind
    // "DVD" skips the ffmpeg row and asks koCore, DVD2ISO and DVDFullCopy, in that order.
    static std::vector<Row> table = {
        { QStringLiteral("ffmpeg"),
            { QStringLiteral("Video"), QStringLiteral("Merge"), QStringLiteral("Image"), QStringLiteral("Youtube") },
            [](const QString& key) { return ConverterCmd::GetFfmpegCmdManager()->FindCmd(key); },
            [](QObject* window) -> std::unique_ptr<TConverterControl> { return std::make_unique<TFFmpeg>(window); },
            EngineLabel::Fps },
        { QStringLiteral("koCore"), { QStringLiteral("DVDTitle"), QStringLiteral("DVD") },
            [](const QString& key) { return ConverterCmd::GetKoCoreCmdManager()->FindCmd(key); },
            [](QObject* window) -> std::unique_ptr<TConverterControl> { return std::make_unique<TkoCoreHD>(window); },
            EngineLabel::Fps },
        // Disc copies to an image or a folder.
        { QStringLiteral("DVD2ISO"), { QStringLiteral("DVDTitle"), QStringLiteral("DVD") },
            [](const QString& key) { return ConverterCmd::GetDVD2ISOCmdManager()->FindCmd(key); },
            [](QObject* window) -> std::unique_ptr<TConverterControl> { return std::make_unique<TDVD2ISO>(window); },
            EngineLabel::Sectors },
        // Whole-title dumps run on the title copy job.
        { QStringLiteral("DVDFullCopy"), { QStringLiteral("DVDTitle"), QStringLiteral("DVD") },
            [](const QString& key) { return ConverterCmd::GetDVDFullCopyCmdManager()->FindCmd(key); },
            [](QObject* window) -> std::unique_ptr<TConverterControl> {
                return std::make_unique<DVDFullTitleCopy>(window);
            },
            EngineLabel::Size },
    };
    return table;
}

} // namespace

const std::vector<Row>& Rows()
{
    return rows();
}

Found FindCommand(const QString& kind, const QString& key, bool runnable)
{
    // An empty makeJob tests false, which is how a row without a job thread is passed over. Each
    // row that is asked must have `find` set, since calling an empty std::function throws.
    for (const Row& row : rows()) {
        if ((!kind.isEmpty() && !row.kinds.contains(kind)) || (runnable && !row.makeJob))
            continue;
        if (ConverterCmd::TConverterCmd* cmd = row.find(key))
            return { cmd, &row };
    }
    return {};
}

void AppendRow(Row row)
{
    // Growing the vector may move its rows, so a Found::row taken earlier must not be used
    // afterwards.
    rows().push_back(std::move(row));
}

void RemoveRow(const QString& name)
{
    std::erase_if(rows(), [&](const Row& row) { return row.name == name; });
}

} // namespace JobRegistryOrder
