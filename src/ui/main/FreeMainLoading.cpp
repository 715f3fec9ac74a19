/*
 * Turns the loader's messages into rows of the job list. Progress opens the modal loading window,
 * OnMediaLoaded hands each arriving item to the handler for its type, and OnLoadingFinished closes
 * the window and makes sure a row is selected. ListWasEmpty decides whether the first profile
 * prompt is due, and the handlers for videos, discs and single sources record in CurrentSource
 * which button the item belongs to; OnChangeProfile later reads that.
 */
#include "ui/main/FreeMain.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyScrollBar.h"
#include "foundation/Language.h"
#include "itemlist/DataManager.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/main/PictureBox.h"

using namespace TVideoConverter;

void TFreeMain::OnLoaderProgress(const QString& fileName)
{
    const QString text = TLanguage::Instance()->GetMultiLanguage()->GetText(
                             QStringLiteral("LOADING_PROGRESSUNIT_LABEL"), QStringLiteral("Loading"))
        + QStringLiteral("  ") + fileName;
    // Has to precede the signal below, which does not return while the loading window is open; the
    // scrolling after it therefore waits until loading is over.
    ListHost->HideCenterButtonsWhenFilled();
    // The first file shows the loading window modally: the further loader and item messages run in its
    // loop, and this call returns only when the window is closed.
    emit LoadingShown(text);
    ListHost->ScrollListToBar();
}

void TFreeMain::OnLoadingFinished()
{
    emit LoadingClosed();
    // The prompt is due only if the list was empty before and loading produced a row. Rows added
    // to a filled list got the chooser's values when they were added.
    if (ListWasEmpty && !JobList->Rows.empty()) {
        ListHost->HideCenterButtonsWhenFilled();
        Profiles->RunFirstProfilePrompt(0, [this](TCustomBarList* row) {
            // The order matters: the quality rule reads the target's bitrate model, so the profile
            // is applied to that target first, and TakeChosenProfile comes last because it
            // refreshes and repaints the row.
            Profiles->ApplyChosenProfile(row, &row->Item->Target);
            Profiles->ApplyFirstQualityRule(row);
            Profiles->TakeChosenProfile(row);
        });
    }
    if (JobList->Rows.empty())
        return;
    // One selected row is enough to leave the selection alone; otherwise the first row is selected
    // below.
    for (const TCustomBarList* row : JobList->Rows) {
        if (row->Selected)
            return;
    }
    TCustomBarList* first = JobList->Rows.front();
    first->Selected = true;
    if (first->OnSelect)
        first->OnSelect(first);
    // Posted and not called, so the activation is handled after this method has returned. It
    // carries the row's id instead of a pointer: if the row is removed before then, RowOf finds
    // none.
    postWindowMessage(this, JobListMessage::RowActivated, QVariant::fromValue(first->RowId), first->Kind);
}

void TFreeMain::OnMediaLoaded(ItemId id)
{
    // Id 0 stands for a disc that could not be read and never names an item. The loading window is
    // closed and the list cleared before the message box blocks.
    if (id == 0) {
        emit LoadingClosed();
        ButtonClearClick();
        TMsgForm box(this);
        box.Label1->setText(TLanguage::Instance()->GetMultiLanguage()->GetText(
            QStringLiteral("MSGUNIT_LABEL4"), QStringLiteral("This is a damaged DVD video.")));
        box.Label2->setText(QString());
        box.exec();
        return;
    }
    // An item that left the list before its message came (the list was emptied meanwhile) is gone. Only a
    // merge group comes again; any other item that has its row already is not added twice.
    const std::shared_ptr<TDataBase> item = ItemList->Find(id);
    if (!item)
        return;
    // The type text alone selects the static casts below, so an item's GetType must match its real
    // class. An item with an unknown type text adds nothing.
    const QString kind = item->GetType();
    if (kind != QLatin1String("Merge")) {
        for (const TCustomBarList* row : JobList->Rows) {
            if (row->Item == item)
                return;
        }
    }
    if (kind == QLatin1String("Video"))
        OnVideoLoaded(std::static_pointer_cast<TVideoData>(item));
    else if (kind == QLatin1String("DVD"))
        OnDvdLoaded(std::static_pointer_cast<TDvdData>(item));
    else if (kind == QLatin1String("Merge"))
        OnMergeLoaded(std::static_pointer_cast<TMergeData>(item));
    else if (kind == QLatin1String("Image") || kind == QLatin1String("Youtube"))
        OnSingleSourceLoaded(item);
}

// With Merge off or no rows yet, the video gets a row of its own. With Merge on it joins the first
// merge group; if there is none, a new group is made. With two plain rows the selection holds
// three items, the two present ones and the new video; once a group row exists it holds just the
// new video. No row is added here when merging: OnMergeLoaded does that.
void TFreeMain::OnVideoLoaded(const std::shared_ptr<TVideoData>& video)
{
    if (MergeCheckBox->Checked() && !JobList->Rows.empty()) {
        TMergeData* group = nullptr;
        for (const TCustomBarList* row : JobList->Rows) {
            if (row->Kind == rkMergeGroup) {
                group = dynamic_cast<TMergeData*>(row->Item.get());
                break;
            }
        }
        TDataList selection;
        if (group) {
            selection.Add(video);
            ItemList->AddToMerge(group, selection);
        } else {
            for (const TCustomBarList* row : JobList->Rows)
                selection.Add(row->Item);
            selection.Add(video);
            ItemList->Merge(selection);
            Preview->ImageBigScreenshot->SetPicture(Preview->LogoPicture);
        }
    } else {
        Profiles->AddRowWithChooserTarget(video);
    }
    // Scrolls to the bottom, where the newest entry is expected.
    ListHost->ProgressMyScrollBar->SetPosition(ListHost->ProgressMyScrollBar->GetMax());
    CurrentSource = ButtonVideo;
}

void TFreeMain::OnDvdLoaded(const std::shared_ptr<TDvdData>& disc)
{
    int mainTitleTop = 0;
    Profiles->AddDvdRowsWithChooserTarget(disc, mainTitleTop);
    ListHost->ScrollBarToPlace(mainTitleTop);
    CurrentSource = ButtonDvd;
    // Closed before the profile prompt, which is a modal window itself.
    emit LoadingClosed();
    ListHost->HideCenterButtonsWhenFilled();
    if (ListWasEmpty) {
        // The level is copied when the lambda is made, before a profile is applied to any target,
        // so all rows get bounds for the level the disc was loaded with.
        Profiles->RunFirstProfilePrompt(1, [this, level = disc->Target.VbrQuality](TCustomBarList* row) {
            Profiles->ApplyChosenProfile(row, &row->Item->Target);
            Profiles->ApplyQualityBounds(&row->Item->Target, level);
            Profiles->TakeChosenProfile(row);
        });
    }
}

// Only the last row's target is reworked, and only with a profile in the chooser; without one the
// rows keep what they were added with. The profile check also covers TakeChosenProfile, which
// needs a live chooser.
void TFreeMain::OnMergeLoaded(const std::shared_ptr<TMergeData>& merge)
{
    Profiles->AddMergeRowsWithChooserTarget(merge);
    TCustomBarList* last = JobList->Rows.empty() ? nullptr : JobList->Rows.back();
    if (last && last->Item && Profiles->ChooserHasProfile()) {
        Profiles->ApplyChosenProfile(last, &last->Item->Target);
        Profiles->ApplyQualityBounds(&last->Item->Target, merge->Target.VbrQuality);
        Profiles->TakeChosenProfile(last);
    }
    LogItemList();
    ListHost->ScrollListToBar();
}

void TFreeMain::OnSingleSourceLoaded(const std::shared_ptr<TDataBase>& item)
{
    // OnMediaLoaded calls this for "Image" and "Youtube" alone, so whatever is not a photo item
    // counts as an online video.
    const bool photos = item->GetType() == QLatin1String("Image");
    Profiles->AddRowWithChooserTarget(item);
    ListHost->HideCenterButtonsWhenFilled();
    if (ListWasEmpty) {
        Profiles->RunFirstProfilePrompt(0, [this, item](TCustomBarList* row) {
            Profiles->ApplyChosenProfile(row, &row->Item->Target);
            if (Profiles->ChooserHasVideoBitrates())
                Profiles->ApplyQualityBounds(&item->Target, Profiles->ChooserQualityLevel());
            Profiles->TakeChosenProfile(row);
        });
    }
    ListHost->ProgressMyScrollBar->SetPosition(ListHost->ProgressMyScrollBar->GetMax());
    CurrentSource = photos ? ButtonPhoto : ButtonYoutube;
}
