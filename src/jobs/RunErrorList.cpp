/*
 * Keeps one entry for each failed item's key and works out that key from the item. KeyOf is static
 * and touches no entry, so its result has to be handed to Record.
 */
#include "jobs/RunErrorList.h"

#include "items/MediaFileInfo.h"
#include "items/OnlineVideoInfo.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"

#include <algorithm>

void RunErrorList::Record(const QString& key, int code)
{
    const auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [&](const std::pair<QString, int>& entry) { return entry.first == key; });
    if (found != m_entries.end())
        found->second = code;
    else
        m_entries.append({ key, code });
}

QString RunErrorList::KeyOf(const TVideoConverter::TDataBase& item, const QString& lastStepOutput)
{
    const QString kind = item.GetType();
    if (kind == QLatin1String("Video")) {
        // The kind is only text, so the cast is checked too; an item that fails it, or has no
        // VideoFile, falls through to the output file.
        const auto* video = dynamic_cast<const TVideoConverter::TVideoData*>(&item);
        if (video && video->VideoFile)
            return video->VideoFile->m_FilePath;
    } else if (kind == QLatin1String("Youtube")) {
        const auto* online = dynamic_cast<const TVideoConverter::TYoutubeData*>(&item);
        if (online && online->OnlineVideo)
            return online->OnlineVideo->Title;
    } else if ((kind == QLatin1String("DVD") || kind == QLatin1String("DVDTitle")) && !lastStepOutput.isEmpty()) {
        return lastStepOutput;
    }
    return item.Target.OutputFile;
}
