/*
 * Turns a folder path into a list item and announces it to the notification window.
 */
#include "common/DataManager/DataManager.h"

#include "common/DataManager/ImageData.h"

namespace TVideoConverter {

bool TDataManager::AddImageFolder(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    auto* item = new TImageData;
    item->AddFolder(path);
    Add(item);
    // The thumbnail is made before the post, so the window receives an item that already has its
    // picture.
    item->UpdateThumbnail();
    PostItemAdded(item);
    return true;
}

void TDataManager::PostItemAdded(TDataBase* item)
{
    postWindowMessage(m_NotifyWindow, WM_ITEM_ADDED, QVariant::fromValue(item), 0);
}

} // namespace TVideoConverter
