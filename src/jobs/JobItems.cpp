/*
 * Reads facts from an item by testing its concrete kind with dynamic_cast, and builds file names
 * for the files a job makes. A missing description gives 0, an empty text or the next fallback
 * instead of a null dereference. Nothing here changes an item or creates a file.
 */
#include "jobs/JobItems.h"

#include "foundation/TextCut.h"
#include "items/DvdData.h"
#include "items/TitleData.h"
#include "items/VideoData.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace TVideoConverter;

namespace JobItems {

const TVideoEditInfo* editsOf(const TDataBase& item)
{
    const auto* source = dynamic_cast<const TSourceData*>(&item);
    return source ? &source->VideoEditInfo : nullptr;
}

uint32_t durationOf(const TDataBase& item)
{
    if (const auto* title = dynamic_cast<const TTitleData*>(&item))
        return title->Title ? title->Title->m_Duration : 0;
    if (const auto* video = dynamic_cast<const TVideoData*>(&item))
        return video->VideoFile ? video->VideoFile->m_Duration : 0;
    return 0;
}

uint32_t lengthOf(const TDataBase& item)
{
    const TVideoEditInfo* edits = editsOf(item);
    // Clamped before the cast: 10 to 25 gives 15, but 10 to 5 gives 0, where a bare cast of -5
    // would give 4294967291.
    if (edits && edits->Trim.Enable)
        return uint32_t(std::max(0, edits->Trim.End - edits->Trim.Start));
    return durationOf(item);
}

QString sourcePathOf(const TVideoData& video)
{
    return video.VideoFile ? video.VideoFile->m_FilePath : QString();
}

QString subjectOf(const TDataBase& item)
{
    if (const auto* video = dynamic_cast<const TVideoData*>(&item); video && video->VideoFile)
        return video->VideoFile->m_FilePath;
    const auto* title = dynamic_cast<const TTitleData*>(&item);
    if (title && title->Title) {
        const QString disc
            = title->DvdData && title->DvdData->DiscInfo ? title->DvdData->DiscInfo->m_DiscPath : QString();
        // The path goes in last, so a "%1" inside it is not taken for a placeholder.
        return QStringLiteral("Title%1 of %2").arg(title->Title->m_TitleNo).arg(disc);
    }
    if (const auto* disc = dynamic_cast<const TDvdData*>(&item); disc && disc->DiscInfo)
        return disc->DiscInfo->m_DiscPath;
    return item.Target.OutputFile;
}

QString intermediateName(const QString& outputFile)
{
    const QString suffix = QFileInfo(outputFile).suffix();
    return QStringLiteral("~tmp") + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

QString downloadSavePath(const QString& outputFile, const QString& folder, const QString& container)
{
    constexpr qsizetype NameLength = 50;
    // Only the last extension goes: "show.s01.mkv" gives "show.s01".
    const QString name = LeftWholeCharacters(QFileInfo(outputFile).completeBaseName(), NameLength);
    const QString extension = u'.' + container.toLower();
    const QDir saveFolder(folder);
    const QString path = saveFolder.filePath(name + extension);
    const auto absolute = [](const QString& file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); };
    // Both sides are made absolute and cleaned, so "/v/./Clip.mp4" equals "/v/Clip.mp4". Output
    // "/v/Clip.mp4" with folder "/v" and container "MP4" therefore gives "/v/Clip_1.mp4".
    if (absolute(path) == absolute(outputFile))
        return saveFolder.filePath(name + QStringLiteral("_1") + extension);
    return path;
}

} // namespace JobItems
