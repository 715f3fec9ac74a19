/*
 * Writes a readable picture of the item list to the debug log. LogItemList walks the items and
 * hands each to the helper for its kind; a merge passes its members on to the same helper that
 * logs a single video, indented. Nothing in the list is changed.
 */
#include "ui/main/ItemListLog.h"

#include "items/DataList.h"
#include "items/DvdData.h"
#include "items/MergeData.h"
#include "items/VideoData.h"
#include "platform/DebugLog.h"

namespace {

using namespace TVideoConverter;

const QString NoVideoFile = QStringLiteral("video->VideoFile == NULL");

void logDvd(const TDvdData& dvd)
{
    if (!dvd.DiscInfo) {
        DebugLog::sendError(QStringLiteral("dvd->DiscInfo == NULL"));
        return;
    }
    DebugLog::send(dvd.DiscInfo->m_VolumeName);
    for (const auto& title : dvd.TitleList) {
        // Titles without a description are passed over silently, unlike a missing DiscInfo, which
        // is logged as an error.
        if (!title || !title->Title)
            continue;
        const MediaFileInfo& info = *title->Title;
        const uint32_t seconds = info.m_Duration;
        // Splits the seconds into hours, minutes and seconds: 3725 is printed as 01:02:05.
        DebugLog::send(QString::asprintf("    Title%d   %02u:%02u:%02u    %s", info.m_TitleNo, seconds / 3600,
            seconds % 3600 / 60, seconds % 60, info.m_Checked ? "Checked" : " "));
    }
}

void logVideo(const TVideoData& video, const QString& indent)
{
    if (video.VideoFile)
        DebugLog::send(indent + video.VideoFile->m_FilePath);
    else
        DebugLog::sendError(NoVideoFile);
}

void logMerge(const TMergeData& merge)
{
    DebugLog::send(QStringLiteral("Merge%1").arg(quint64(merge.MergeList.Count())));
    for (TDataBase* member : merge.MergeList) {
        // The cast gives null for a null member as well as for one that is no video, so both end
        // in the error line.
        if (const auto* video = dynamic_cast<const TVideoData*>(member))
            logVideo(*video, QStringLiteral("    "));
        else
            DebugLog::sendError(NoVideoFile);
    }
}

} // namespace

void LogItemList(const TDataList& items)
{
    // Spares the whole walk and its text building while the log is off.
    if (!DebugLog::isEnabled())
        return;
    for (const TDataBase* item : items) {
        if (!item)
            continue;
        const QString kind = item->GetType();
        // Both the class and the type name must match, so an object of a derived class that
        // reports another type name is not logged as a disc.
        if (const auto* dvd = dynamic_cast<const TDvdData*>(item); dvd && kind == u"DVD")
            logDvd(*dvd);
        else if (const auto* video = dynamic_cast<const TVideoData*>(item); video && kind == u"Video")
            logVideo(*video, QString());
        else if (const auto* merge = dynamic_cast<const TMergeData*>(item); merge && kind == u"Merge")
            logMerge(*merge);
    }
}
