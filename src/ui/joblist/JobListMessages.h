#pragma once

#include "platform/WindowMessage.h"

// Messages the job list posts to the main window. Where a message names a row or its item, its parameter
// is the row's RowId, never an address: the row may be gone by the time the message is handled, and then
// TBarListManage::FindRow finds nothing and the message is dropped.
namespace JobListMessage {
constexpr unsigned MoveUp = WM_USER + 1600; // row
constexpr unsigned MoveDown = WM_USER + 1601; // row
constexpr unsigned ToggleExpand = WM_USER + 1602; // index
constexpr unsigned Remove = WM_USER + 1603; // row
constexpr unsigned TagWindow = WM_USER + 1604; // row
constexpr unsigned ChooseProfile = WM_USER + 1605; // row
constexpr unsigned ProfileSettings = WM_USER + 1606; // row (for its item), index
constexpr unsigned RowActivated = WM_USER + 1607; // row, kind
constexpr unsigned ToggleSelection = WM_USER + 1608; // index
constexpr unsigned SubtitlePage = WM_USER + 1609; // index
constexpr unsigned VolumePage = WM_USER + 1610; // index
constexpr unsigned CropPage = WM_USER + 1611; // index
constexpr unsigned TrimPage = WM_USER + 1612; // index
constexpr unsigned EditRow = WM_USER + 1613; // row, kind
constexpr unsigned UnselectAll = WM_USER + 1614; // index
constexpr unsigned MediaInformation = WM_USER + 1615; // row
constexpr unsigned ToggleTitle = WM_USER + 1616; // row
constexpr unsigned ListClosed = WM_USER + 1617; // row

// lParam of RowActivated for a checked DVD title that the list has just added.
constexpr int TitleAdded = 2;

// Tells the main window that the row with `rowId` became the current one.
inline void postRowActivated(QObject* mainForm, quint64 rowId, int lParam)
{
    postWindowMessage(mainForm, RowActivated, QVariant::fromValue(rowId), lParam);
}
} // namespace JobListMessage
