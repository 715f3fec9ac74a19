// The loaders' results: the loading window while files are probed, and each arriving item's rows.

#include "ui/main/MainSources.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyScrollBar.h"
#include "itemlist/DataManager.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/LeftOutFilesNote.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/NonUtf8Names.h"
#include "ui/dialogs/UnreadableTitlesNote.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/main/FreeMain.h"
#include "ui/main/ItemListLog.h"
#include "ui/main/MainText.h"
#include "ui/main/PictureBox.h"

#include <algorithm>
#include <utility>

using namespace TVideoConverter;

namespace {

TMergeData* firstMerge(const TDataList& items)
{
    for (TDataBase* item : items) {
        if (auto* merge = dynamic_cast<TMergeData*>(item))
            return merge;
    }
    return nullptr;
}

} // namespace

void MainSources::OnLoaderProgress(const QString& fileName)
{
    const QString text = MainText("LOADING_PROGRESSUNIT_LABEL", "Loading") + QStringLiteral("  ") + fileName;
    Window.ListHost->HideCenterButtonsWhenFilled();
    // The first file shows the loading window modally: the further loader and item messages run in its
    // loop, and this call returns only when the window is closed.
    emit Window.LoadingShown(text);
    Window.ListHost->ScrollListToBar();
}

void MainSources::OnLoadingFinished(const LeftOutFiles& leftOut)
{
    emit Window.LoadingClosed();
    // The rows stand clear of the empty list's button while the message below waits for the user.
    Window.ListHost->HideCenterButtonsWhenFilled();
    // One message for the whole load, before the list takes its profile.
    if (!leftOut.isEmpty())
        LeftOutFilesNote::Show(&Window, leftOut.CouldNotRead, leftOut.NotMedia);
    TBarListManage* list = Window.JobList;
    ProfileChoice& profiles = *Window.Profiles;
    if (ListWasEmpty && !list->Rows.empty()) {
        profiles.RunFirstProfilePrompt(0, [&profiles](TCustomBarList* row) {
            profiles.ApplyChosenProfile(row, &row->Item->Target);
            profiles.ApplyFirstQualityRule(row);
            profiles.TakeChosenProfile(row);
        });
    }
    if (list->Rows.empty())
        return;
    for (const TCustomBarList* row : list->Rows) {
        if (row->Selected)
            return;
    }
    TCustomBarList* first = list->Rows.front();
    first->Selected = true;
    if (first->OnSelect)
        first->OnSelect(first);
    postWindowMessage(&Window, JobListMessage::RowActivated, QVariant::fromValue(first->RowId), first->Kind);
}

void MainSources::OnMediaLoaded(ItemId id)
{
    if (id == 0) {
        emit Window.LoadingClosed();
        ButtonClearClick();
        TMsgForm box(&Window);
        box.Label1->setText(MainText("MSGUNIT_LABEL4", "This is a damaged DVD video."));
        box.Label2->setText(QString());
        box.exec();
        return;
    }
    // An item that left the list before its message came (the list was emptied meanwhile) is gone. Only a
    // merge group comes again; any other item that has its row already is not added twice.
    const std::shared_ptr<TDataBase> item = Window.ItemList->Find(id);
    if (!item)
        return;
    const QString kind = item->GetType();
    if (kind != QLatin1String("Merge")) {
        for (const TCustomBarList* row : Window.JobList->Rows) {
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

TDataList MainSources::MergeableItems(qsizetype count) const
{
    const TDataManager& items = *Window.ItemList;
    TDataList mergeable;
    for (qsizetype i = 0; i < count && i < items.Count(); ++i) {
        const QString kind = items[i]->GetType();
        if (kind != QLatin1String("Video") && kind != QLatin1String("Merge"))
            return {};
        mergeable.Add(items.At(i));
    }
    return mergeable;
}

void MainSources::OnVideoLoaded(const std::shared_ptr<TVideoData>& video)
{
    TDataManager& items = *Window.ItemList;
    // Files probed ahead are all listed before the first of their messages comes, and a merge made for one
    // of them shows its rows only with its own message: what came before the video is the item list's.
    TDataList earlier = MergeableItems(items.IndexOf(video.get()));
    if (Window.MergeCheckBox->Checked() && earlier.Count() > 0) {
        if (TMergeData* group = firstMerge(earlier)) {
            TDataList selection;
            selection.Add(video);
            items.AddToMerge(group, selection);
        } else {
            earlier.Add(video);
            items.Merge(earlier);
            Window.Preview->ImageBigScreenshot->SetPicture(Window.Preview->LogoPicture);
        }
        JoinedSinceShown.push_back(video->Id());
    } else {
        Window.Profiles->AddRowWithChooserTarget(video);
    }
    Window.ListHost->ProgressMyScrollBar->SetPosition(Window.ListHost->ProgressMyScrollBar->GetMax());
    CurrentSource = Window.ButtonVideo;
}

void MainSources::OnDvdLoaded(const std::shared_ptr<TDvdData>& disc)
{
    ProfileChoice& profiles = *Window.Profiles;
    int mainTitleTop = 0;
    profiles.AddDvdRowsWithChooserTarget(disc, mainTitleTop);
    Window.ListHost->ScrollBarToPlace(mainTitleTop);
    CurrentSource = Window.ButtonDvd;
    emit Window.LoadingClosed();
    Window.ListHost->HideCenterButtonsWhenFilled();
    // The disc's other titles are added; the user learns which of its titles were left out, as for files.
    if (!disc->DiscInfo->m_UnreadableTitles.isEmpty())
        UnreadableTitlesNote::Show(&Window, disc->DiscInfo->m_UnreadableTitles);
    if (ListWasEmpty) {
        // The level is the answered profile's, read once the chooser has answered: the disc's own record holds
        // the one the chooser gave it as it loaded, none on a first start and the last choice's after Clear.
        profiles.RunFirstProfilePrompt(1, [&profiles](TCustomBarList* row) {
            profiles.ApplyChosenProfile(row, &row->Item->Target);
            profiles.ApplyQualityBounds(&row->Item->Target, profiles.ChooserQualityLevel());
            profiles.TakeChosenProfile(row);
        });
    }
}

void MainSources::OnMergeLoaded(const std::shared_ptr<TMergeData>& merge)
{
    ProfileChoice& profiles = *Window.Profiles;
    profiles.AddMergeRowsWithChooserTarget(merge);
    // The last row takes the chosen profile, and so does every video that joined since the group's rows were
    // last shown: files probed ahead join one after the other before the first of the group's messages comes,
    // and a member that took no profile has no settings its conversion could be built from.
    const std::vector<ItemId> joined = std::exchange(JoinedSinceShown, {});
    const std::vector<TCustomBarList*> rows = Window.JobList->Rows;
    if (!rows.empty() && profiles.ChooserHasProfile()) {
        for (TCustomBarList* row : rows) {
            if (!row->Item
                || (row != rows.back() && std::find(joined.begin(), joined.end(), row->Item->Id()) == joined.end()))
                continue;
            profiles.ApplyChosenProfile(row, &row->Item->Target);
            profiles.ApplyQualityBounds(&row->Item->Target, merge->Target.VbrQuality);
            profiles.TakeChosenProfile(row);
        }
    }
    LogItemList(*Window.ItemList);
    Window.ListHost->ScrollListToBar();
}

void MainSources::OnSingleSourceLoaded(const std::shared_ptr<TDataBase>& item)
{
    ProfileChoice& profiles = *Window.Profiles;
    const bool photos = item->GetType() == QLatin1String("Image");
    profiles.AddRowWithChooserTarget(item);
    Window.ListHost->HideCenterButtonsWhenFilled();
    // Named as unreadable video files are, before the list takes its profile.
    if (photos && !PicturesNotUtf8.isEmpty())
        TMsgForm::ShowNote(&Window, NonUtf8Names::Text(std::exchange(PicturesNotUtf8, {})));
    if (photos && !PicturesLeftOut.isEmpty())
        LeftOutFilesNote::Show(&Window, std::exchange(PicturesLeftOut, {}));
    if (ListWasEmpty) {
        profiles.RunFirstProfilePrompt(0, [&profiles, item](TCustomBarList* row) {
            profiles.ApplyChosenProfile(row, &row->Item->Target);
            if (profiles.ChooserHasVideoBitrates())
                profiles.ApplyQualityBounds(&item->Target, profiles.ChooserQualityLevel());
            profiles.TakeChosenProfile(row);
        });
    }
    Window.ListHost->ProgressMyScrollBar->SetPosition(Window.ListHost->ProgressMyScrollBar->GetMax());
    CurrentSource = photos ? Window.ButtonPhoto : Window.ButtonYoutube;
}
