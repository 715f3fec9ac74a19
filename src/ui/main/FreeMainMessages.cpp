/*
 * Routes the window's messages to the role objects that handle them. WndProc passes each message
 * to the base class first and then picks the role by message number. In row messages wParam holds
 * either a row's identity, which RowOf resolves to a row or none, or an index, which goes on as a
 * number. changeEvent stands apart: it restarts Timer1 when the window is restored.
 */
#include "ui/main/FreeMain.h"

#include "itemlist/DataManager.h"
#include "platform/DeviceWatcher.h"
#include "player/PlayerCore.h"
#include "readers/GetMediaInfoThread.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobListMessages.h"

#include <QTimer>
#include <QWindowStateChangeEvent>

void TFreeMain::WndProc(const WindowMessage& message)
{
    TYDVariableForm::WndProc(message);
    // Meaningful only for the messages that carry an index. Row identities and item ids are read
    // from wParam again as unsigned 64-bit values, because one above 2147483647 does not fit an
    // int.
    const int wIndex = message.wParam().toInt();
    switch (message.message()) {
    case WM_DEVICECHANGE:
        // Other device changes, such as an arrival, are ignored; the sources only hear of a
        // completed removal.
        if (message.wParam().toInt() == DBT_DEVICEREMOVECOMPLETE)
            Sources->OnVolumeRemoved(message.lParam().toString());
        break;
    case WM_LOADER_PROGRESS:
        Sources->OnLoaderProgress(message.lParam().toString());
        break;
    case WM_LOADING_FINISHED:
        Sources->OnLoadingFinished(message.lParam().value<LeftOutFiles>());
        break;
    case WM_PLAYER_INFO:
        Preview->OnPlayerInfo();
        break;
    case JobListMessage::MoveUp:
        Actions->OnMoveUp(RowOf(message));
        break;
    case JobListMessage::MoveDown:
        Actions->OnMoveDown(RowOf(message));
        break;
    case JobListMessage::ToggleExpand:
        Actions->OnToggleExpand(wIndex);
        break;
    case JobListMessage::Remove:
        Actions->OnRemoveItem(RowOf(message));
        break;
    case JobListMessage::TagWindow:
        Rows->OnTargetOptions(RowOf(message));
        break;
    case JobListMessage::ChooseProfile:
        Profiles->OnChangeProfile(RowOf(message));
        break;
    case JobListMessage::ProfileSettings:
        // The row names the item: a message for a row that is gone is dropped.
        if (TCustomBarList* row = RowOf(message))
            Profiles->OnProfileSettings(row->Item, message.lParam().toInt());
        break;
    case JobListMessage::RowActivated:
        Actions->OnRowActivated(RowOf(message));
        break;
    case JobListMessage::ToggleSelection:
        Actions->OnToggleSelection(wIndex);
        break;
    case JobListMessage::UnselectAll:
        Actions->OnUnselectAllTitles(wIndex);
        break;
    case JobListMessage::MediaInformation:
        Rows->OnShowInfo(RowOf(message));
        break;
    case JobListMessage::SubtitlePage:
        Rows->OpenVideoEdit(wIndex, RowWindows::vepSubtitle);
        break;
    case JobListMessage::VolumePage:
        Rows->OpenVideoEdit(wIndex, RowWindows::vepGeneral);
        break;
    case JobListMessage::CropPage:
        Rows->OpenVideoEdit(wIndex, RowWindows::vepCrop);
        break;
    case JobListMessage::TrimPage:
        Rows->OpenVideoEdit(wIndex, RowWindows::vepTrim);
        break;
    case JobListMessage::EditRow:
        // The row is looked up only to drop a message whose row is gone. lParam carries the row's
        // kind: rkImageFolder opens the picture editor, any other kind the video editor.
        if (!RowOf(message))
            break;
        if (message.lParam().toInt() == rkImageFolder)
            Rows->OnEditImageItem();
        else
            Rows->OnEditVideoItem();
        break;
    case JobListMessage::ToggleTitle:
        Rows->OnTitleCheck();
        break;
    case JobListMessage::ListClosed:
        Actions->OnDropDownClosed(RowOf(message));
        break;
    // Here wParam is an item id, not a row's. 0 is passed on as well, since OnMediaLoaded treats
    // it as the report of a damaged disc.
    case TVideoConverter::WM_ITEM_ADDED:
        Sources->OnMediaLoaded(message.wParam().toULongLong());
        break;
    default:
        break;
    }
}

// Gives none while there is no job list yet, as well as for an identity the list no longer knows,
// so handlers given the result must accept a null row.
TCustomBarList* TFreeMain::RowOf(const WindowMessage& message) const
{
    return JobList ? JobList->FindRow(message.wParam().toULongLong()) : nullptr;
}

TCustomBarList* TFreeMain::RowAt(int index) const
{
    return JobListHost::RowAt(JobList, index);
}

void TFreeMain::changeEvent(QEvent* event)
{
    TYDVariableForm::changeEvent(event);
    // Leaving the minimised state is the system's "restore": the timer's next tick makes the window opaque.
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Both tests are needed: going from minimised to maximised starts the timer, while going
        // from normal to maximised, or a change that leaves the window minimised, does not.
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            Timer1->start();
    }
}
