/*
 * Finds the work folders left in the data folder, has each one's record applied, then deletes them
 * and counts the deletions.
 */
#include "jobs/StaleJobWork.h"

#include "jobs/OutputClaims.h"
#include "platform/DebugLog.h"

#include <QDir>
#include <QFileInfo>

int SweepStaleJobWork(const QString& dataFolder)
{
    if (dataFolder.isEmpty())
        return 0;
    const QDir data(dataFolder);
    int removed = 0;
    // Work folders are made by mkdtemp from "job-XXXXXX"; links are never followed out of the folder.
    const QFileInfoList folders
        = data.entryInfoList({ QStringLiteral("job-??????") }, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        if (folder.isSymLink())
            continue;
        // This has to come before the folder goes, because the record naming the outputs lies
        // inside it.
        TOutputClaims::RemoveRecorded(QDir(folder.filePath()).filePath(TOutputClaims::RecordName));
        // A folder that could not be removed whole is not counted.
        if (QDir(folder.filePath()).removeRecursively()) {
            ++removed;
            DebugLog::send(QStringLiteral("The work folder of an ended run is removed: ") + folder.filePath());
        }
    }
    return removed;
}
