#include "ui/main/FreeMain.h"

#include "controls/MyScrollBar.h"
#include "itemlist/DataManager.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "platform/DeviceWatcher.h"
#include "player/PlayerCore.h"
#include "readers/GetMediaInfoThread.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobListMessages.h"

#include <QDir>
#include <QTimer>
#include <QWindowStateChangeEvent>

using TVideoConverter::TDataBase;

void TFreeMain::WndProc(const WindowMessage& message)
{
    TYDVariableForm::WndProc(message);
    const int wIndex = message.wParam().toInt();
    switch (message.message()) {
    case WM_DEVICECHANGE:
        if (message.wParam().toInt() == DBT_DEVICEREMOVECOMPLETE)
            OnVolumeRemoved(message.lParam().toString());
        break;
    case WM_LOADER_PROGRESS:
        OnLoaderProgress(message.lParam().toString());
        break;
    case WM_LOADING_FINISHED:
        OnLoadingFinished();
        break;
    case WM_PLAYER_INFO:
        OnPlayerInfo();
        break;
    case JobListMessage::MoveUp:
        OnMoveUp(RowOf(message));
        break;
    case JobListMessage::MoveDown:
        OnMoveDown(RowOf(message));
        break;
    case JobListMessage::ToggleExpand:
        OnToggleExpand(wIndex);
        break;
    case JobListMessage::Remove:
        OnRemoveItem(RowOf(message));
        break;
    case JobListMessage::TagWindow:
        OnTargetOptions(RowOf(message));
        break;
    case JobListMessage::ChooseProfile:
        OnChangeProfile(RowOf(message));
        break;
    case JobListMessage::ProfileSettings:
        // The row names the item: a message for a row that is gone is dropped.
        if (TCustomBarList* row = RowOf(message))
            OnProfileSettings(row->Item, message.lParam().toInt());
        break;
    case JobListMessage::RowActivated:
        OnRowActivated(RowOf(message));
        break;
    case JobListMessage::ToggleSelection:
        OnToggleSelection(wIndex);
        break;
    case JobListMessage::UnselectAll:
        OnUnselectAllTitles(wIndex);
        break;
    case JobListMessage::MediaInformation:
        OnShowInfo(RowOf(message));
        break;
    case JobListMessage::SubtitlePage:
        OpenVideoEdit(wIndex, vepSubtitle);
        break;
    case JobListMessage::VolumePage:
        OpenVideoEdit(wIndex, vepGeneral);
        break;
    case JobListMessage::CropPage:
        OpenVideoEdit(wIndex, vepCrop);
        break;
    case JobListMessage::TrimPage:
        OpenVideoEdit(wIndex, vepTrim);
        break;
    case JobListMessage::EditRow:
        if (!RowOf(message))
            break;
        if (message.lParam().toInt() == rkImageFolder)
            OnEditImageItem();
        else
            OnEditVideoItem();
        break;
    case JobListMessage::ToggleTitle:
        OnTitleCheck();
        break;
    case JobListMessage::ListClosed:
        OnDropDownClosed(RowOf(message));
        break;
    case TVideoConverter::WM_ITEM_ADDED:
        OnMediaLoaded(message.wParam().toULongLong());
        break;
    default:
        break;
    }
}

TCustomBarList* TFreeMain::RowOf(const WindowMessage& message) const
{
    return JobList ? JobList->FindRow(message.wParam().toULongLong()) : nullptr;
}

TCustomBarList* TFreeMain::RowAt(int index) const
{
    if (!JobList || index < 0 || size_t(index) >= JobList->Rows.size())
        return nullptr;
    return JobList->Rows[size_t(index)];
}

void TFreeMain::changeEvent(QEvent* event)
{
    TYDVariableForm::changeEvent(event);
    // Leaving the minimised state is the system's "restore": the timer's next tick makes the window opaque.
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            Timer1->start();
    }
}

void TFreeMain::OnListScrolled(int offset)
{
    const int span = JobList->GetContentHeight() - JobList->height();
    // Nothing to scroll (also at offset 0): the bar stays at its top.
    if (offset == 0 || span <= 0) {
        ProgressMyScrollBar->SetPosition(0);
        return;
    }
    const double range = ProgressMyScrollBar->GetMax() - ProgressMyScrollBar->GetMin();
    ProgressMyScrollBar->SetPosition(int(range * offset / span));
}

void TFreeMain::OnVolumeRemoved(const QString& mountRoot)
{
    const TVideoConverter::TDvdData* disc = nullptr;
    for (const TDataBase* item : *ItemList) {
        if ((disc = dynamic_cast<const TVideoConverter::TDvdData*>(item)))
            break;
    }
    if (!disc || !disc->DiscInfo)
        return;
    // Only a disc read from the volume's root goes; a DVD folder or image on the volume has a longer path.
    if (QDir::cleanPath(disc->DiscInfo->m_DiscPath) != QDir::cleanPath(mountRoot))
        return;
    EmptyLists();
}
