#pragma once

#include "common/DataManager/DataList.h"
#include "platform/WindowMessage.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace TVideoConverter {

// Posted to the notification window with each new or changed item: wParam holds the item as
// TDataBase* (null when reading a disc failed), lParam 0.
constexpr unsigned WM_ITEM_ADDED = WM_USER + 8963;

// The ordered list of conversion items that the main window owns. It never destroys an item.
class TDataManager : public TDataList {
public:
    // The window that receives WM_ITEM_ADDED; none until set.
    void SetNotifyWindow(QObject* window) { m_NotifyWindow = window; }

    // Creates a photo-folder item for the folder tree at `path`, appends it and posts it.
    // False, with nothing added, when the path is blank.
    bool AddImageFolder(const QString& path);

private:
    void PostItemAdded(TDataBase* item);

    QPointer<QObject> m_NotifyWindow;
};

} // namespace TVideoConverter
