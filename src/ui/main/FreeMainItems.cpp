#include "ui/main/FreeMain.h"

#include "items/DataBase.h"
#include "ui/joblist/CustomBarManager.h"

#include <algorithm>

void TFreeMain::StopPreviewOfRemovedItems()
{
    const auto shown = [this](const TVideoConverter::TDataBase* item) {
        return JobList && std::any_of(JobList->Rows.begin(), JobList->Rows.end(), [item](const TCustomBarList* row) {
            return row->Item.get() == item;
        });
    };
    if (PreviewItem && !shown(PreviewItem.get())) {
        StopPreview();
        PreviewItem.reset();
    }
    if (SlideshowItem && !shown(SlideshowItem.get()))
        StopSlideshow();
}
