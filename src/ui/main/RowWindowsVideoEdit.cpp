#include "ui/main/RowWindows.h"

#include "items/MediaFileInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "ui/editors/VideoEditForm.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/JobListHost.h"
#include "ui/main/MainPreview.h"

using TVideoConverter::TSourceData;
using TVideoConverter::TTitleData;
using TVideoConverter::TVideoData;

namespace {

// The row's item when it is of the class that the caller edits on this row: a video item (online videos
// included) or a DVD title item; none otherwise.
TSourceData* editedItem(const TCustomBarList* row, bool editsVideo)
{
    if (editsVideo)
        return dynamic_cast<TVideoData*>(row->Item.get());
    return dynamic_cast<TTitleData*>(row->Item.get());
}

// Whether `item` is of the edited item's class, for Apply to All.
bool sameKind(const TSourceData* edited, const TVideoConverter::TDataBase* item)
{
    if (dynamic_cast<const TTitleData*>(edited))
        return dynamic_cast<const TTitleData*>(item) != nullptr;
    return dynamic_cast<const TVideoData*>(item) != nullptr;
}

void openPage(TVideoEditForm& form, int page)
{
    switch (page) {
    case RowWindows::vepSubtitle:
        form.ChangeSubtitleClick();
        break;
    case RowWindows::vepCrop:
        form.ChangeCopClick();
        break;
    case RowWindows::vepTrim:
        form.ChangeTrimClick();
        break;
    default:
        form.ButtonGeneralClick();
        break;
    }
}

} // namespace

void RowWindows::OpenVideoEdit(int index, int page)
{
    TCustomBarList* row = JobListHost::RowAt(JobList, index);
    if (!row)
        return;
    const bool editsVideo = row->Kind == rkVideo || row->Kind == rkMergeMember;
    EditVideoItem(row, editedItem(row, editsVideo), page);
}

void RowWindows::OnEditVideoItem()
{
    TCustomBarList* row = CurrentRow;
    if (!row)
        return;
    EditVideoItem(row, editedItem(row, row->Kind != rkDvdTitle), std::nullopt);
}

void RowWindows::EditVideoItem(TCustomBarList* row, TSourceData* item, std::optional<int> page)
{
    // The window's modal loop lets the list's messages run: the row is asked for again afterwards, and its
    // item stays whole while the window edits it.
    const QPointer<TCustomBarList> edited(row);
    const std::shared_ptr<TVideoConverter::TDataBase> held = row ? row->Item : nullptr;
    if (item) {
        ShowVideoEdit(row, item, page);
        Preview.ClaimPlayerHandlers();
    }
    if (!edited)
        return;
    edited->RefreshSubtitleList();
    edited->update();
}

void RowWindows::ShowVideoEdit(TCustomBarList* row, TSourceData* item, std::optional<int> page)
{
    TVideoEditForm form(&Window);
    form.MediaInfo = row->MediaInfo;
    form.EditInfo = &item->VideoEditInfo;
    if (row->MediaInfo) {
        form.Duration = int(row->MediaInfo->m_Duration);
        form.CurPlayData = item;
    }
    if (page)
        openPage(form, *page);
    // The window takes the player over: a paused or playing preview ends, and the panel shows stopped.
    Preview.StopPreview();
    Preview.SetPreviewStopped();
    if (form.exec() != ModalResult::Ok)
        return;
    if (form.PressedButton == form.ChangeButtonDone) {
        // The edited row's own duration, never another selected row's.
        form.StoreSettings(item->VideoEditInfo, form.Duration);
        return;
    }
    if (form.PressedButton != form.ChangeButtonApply)
        return;
    for (TCustomBarList* each : JobList->Rows) {
        auto* other = dynamic_cast<TSourceData*>(each->Item.get());
        if (!other || !sameKind(item, other))
            continue;
        if (each->MediaInfo)
            form.StoreSettings(other->VideoEditInfo, int(each->MediaInfo->m_Duration));
        each->RefreshSubtitleList();
        each->update();
    }
}
