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

void TFreeMain::HideCenterButtonsWhenFilled()
{
    if (JobList->Rows.empty())
        return;
    for (TMyButton* button : { CenterVideoButton, CenterDvdButton, CenterYoutubeButton })
        button->hide();
}

void TFreeMain::OnLoaderProgress(const QString& fileName)
{
    const QString text = TLanguage::Instance()->GetMultiLanguage()->GetText(
                             QStringLiteral("LOADING_PROGRESSUNIT_LABEL"), QStringLiteral("Loading"))
        + QStringLiteral("  ") + fileName;
    HideCenterButtonsWhenFilled();
    // The first file shows the loading window modally: the further loader and item messages run in its
    // loop, and this call returns only when the window is closed.
    emit LoadingShown(text);
    ScrollListToBar();
}

void TFreeMain::OnLoadingFinished()
{
    emit LoadingClosed();
    if (ListWasEmpty && !JobList->Rows.empty()) {
        HideCenterButtonsWhenFilled();
        RunFirstProfilePrompt(0, [this](TCustomBarList* row) {
            ApplyChosenProfile(row, &row->Item->Target);
            ApplyFirstQualityRule(row);
            TakeChosenProfile(row);
        });
    }
    if (JobList->Rows.empty())
        return;
    for (const TCustomBarList* row : JobList->Rows) {
        if (row->Selected)
            return;
    }
    TCustomBarList* first = JobList->Rows.front();
    first->Selected = true;
    if (first->OnSelect)
        first->OnSelect(first);
    postWindowMessage(this, JobListMessage::RowActivated, QVariant::fromValue(first->RowId), first->Kind);
}

void TFreeMain::OnMediaLoaded(ItemId id)
{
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
            ImageBigScreenshot->SetPicture(LogoPicture);
        }
    } else {
        AddRowWithChooserTarget(video);
    }
    ProgressMyScrollBar->SetPosition(ProgressMyScrollBar->GetMax());
    CurrentSource = ButtonVideo;
}

void TFreeMain::OnDvdLoaded(const std::shared_ptr<TDvdData>& disc)
{
    int mainTitleTop = 0;
    AddDvdRowsWithChooserTarget(disc, mainTitleTop);
    const int content = JobList->GetContentHeight();
    if (content > BarPanel->height()) {
        const int barHeight = ProgressMyScrollBar->height();
        int target = mainTitleTop;
        if (barHeight + target < content)
            target -= BarPanel->height() / 2;
        else
            target = content - BarPanel->height();
        const int span = content - barHeight;
        if (span > 0) {
            const int range = ProgressMyScrollBar->GetMax() - ProgressMyScrollBar->GetMin();
            ProgressMyScrollBar->SetPosition(target * range / span);
        }
    }
    CurrentSource = ButtonDvd;
    emit LoadingClosed();
    HideCenterButtonsWhenFilled();
    if (ListWasEmpty) {
        RunFirstProfilePrompt(1, [this, level = disc->Target.VbrQuality](TCustomBarList* row) {
            ApplyChosenProfile(row, &row->Item->Target);
            ApplyQualityBounds(&row->Item->Target, level);
            TakeChosenProfile(row);
        });
    }
}

void TFreeMain::OnMergeLoaded(const std::shared_ptr<TMergeData>& merge)
{
    AddMergeRowsWithChooserTarget(merge);
    TCustomBarList* last = JobList->Rows.empty() ? nullptr : JobList->Rows.back();
    if (last && last->Item && ChooserHasProfile()) {
        ApplyChosenProfile(last, &last->Item->Target);
        ApplyQualityBounds(&last->Item->Target, merge->Target.VbrQuality);
        TakeChosenProfile(last);
    }
    LogItemList();
    ScrollListToBar();
}

void TFreeMain::OnSingleSourceLoaded(const std::shared_ptr<TDataBase>& item)
{
    const bool photos = item->GetType() == QLatin1String("Image");
    AddRowWithChooserTarget(item);
    HideCenterButtonsWhenFilled();
    if (ListWasEmpty) {
        RunFirstProfilePrompt(0, [this, item](TCustomBarList* row) {
            ApplyChosenProfile(row, &row->Item->Target);
            if (ChooserHasVideoBitrates())
                ApplyQualityBounds(&item->Target, ChooserQualityLevel());
            TakeChosenProfile(row);
        });
    }
    ProgressMyScrollBar->SetPosition(ProgressMyScrollBar->GetMax());
    CurrentSource = photos ? ButtonPhoto : ButtonYoutube;
}
