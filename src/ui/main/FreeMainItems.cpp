/*
 * Deletes removed items that nothing names any more, taking the rows' items, the item list and the
 * members of its merge groups as the set still in use.
 */
#include "ui/main/FreeMain.h"

#include "itemlist/DataManager.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "ui/joblist/CustomBarManager.h"

#include <unordered_set>

using TVideoConverter::TDataBase;

std::vector<TDataBase*> TFreeMain::ItemsWithMembers() const
{
    std::vector<TDataBase*> items;
    if (!ItemList)
        return items;
    for (TDataBase* item : *ItemList) {
        items.push_back(item);
        if (const auto* merge = dynamic_cast<const TVideoConverter::TMergeData*>(item))
            items.insert(items.end(), merge->MergeList.begin(), merge->MergeList.end());
    }
    return items;
}

void TFreeMain::DeleteRemovedItems(const std::vector<TDataBase*>& removed)
{
    std::unordered_set<const TDataBase*> named;
    if (JobList) {
        for (const TCustomBarList* row : JobList->Rows)
            named.insert(row->Item);
    }
    for (const TDataBase* item : ItemsWithMembers())
        named.insert(item);
    std::unordered_set<const TDataBase*> deleted;
    for (TDataBase* item : removed) {
        // Skips null entries, items still named, and repeats: if the same pointer is listed twice,
        // the second insert reports false and the item is deleted once.
        if (!item || named.count(item) || !deleted.insert(item).second)
            continue;
        // The preview has to drop the item while it still exists, hence before either way of
        // deleting.
        Preview->ForgetItem(item);
        if (auto* photos = dynamic_cast<TVideoConverter::TImageData*>(item))
            DeleteImageItem(photos);
        else
            delete item;
    }
}
