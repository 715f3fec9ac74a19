/*
 * Turns what the DVD reader finds on a disc into the tree of items that the job tests hand to a
 * job.
 */
#include "DiscItems.h"

#include "items/CompactDiscInfo.h"
#include "items/TitleData.h"
#include "readers/GetDVDInfo.h"

#include <QTemporaryDir>

namespace JobTest {

std::unique_ptr<TVideoConverter::TDvdData> readDisc(const QString& path)
{
    // The reader wants a path for its log; this folder is removed on return, whether the read
    // succeeded or not.
    QTemporaryDir logs;
    auto disc = std::make_unique<TVideoConverter::TDvdData>();
    disc->DiscInfo = std::make_unique<CompactDiscInfo>();
    TGetDVDInfo reader;
    if (!reader.Read(path, *disc->DiscInfo, logs.filePath(QStringLiteral("read.log"))))
        return nullptr;
    for (uint32_t i = 0; i < disc->DiscInfo->m_TitleCount; ++i) {
        MediaFileInfo& title = disc->DiscInfo->m_Titles[i];
        title.m_Checked = false;
        auto item = std::make_unique<TVideoConverter::TTitleData>(&title, disc.get());
        item->VideoEditInfo.InitFromMediaInfo(&title);
        // Set after InitFromMediaInfo, so that what it takes from the title cannot overwrite this.
        item->VideoEditInfo.AudioTrack.Enable = true;
        disc->TitleList.push_back(std::move(item));
    }
    return disc;
}

} // namespace JobTest
