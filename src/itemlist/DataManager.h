#pragma once

#include "items/DataList.h"
#include "platform/WindowMessage.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CompactDiscInfo;
class MediaFileInfo;
class TGetDvdInfoThread;
class TGetMediaInfoThread;

namespace TVideoConverter {

class TMergeData;
class TYoutubeData;

// Posted to the notification window with each new or changed item: wParam holds the item's ItemId as a
// qulonglong (0 when reading a disc failed), lParam 0. The receiver finds the item with Find; an id the
// list no longer holds names an item that went before the message came.
constexpr unsigned WM_ITEM_ADDED = WM_USER + 8963;

// The ordered list of conversion items that the main window owns. The list holds its items: an item taken
// out of the list (removed, cleared, or left in a dissolved merge group) goes as soon as no row, merge group
// or job holds it any more, and nobody deletes an item by hand. Sources are read on reader threads; their
// items are appended on the user-interface thread as the reads complete. Every operation runs on the
// user-interface thread.
class TDataManager : public TDataList {
public:
    TDataManager();
    // A disc read still running when the list goes frees its result when it ends and posts nothing; file
    // reads still running are stopped between two files and waited for.
    ~TDataManager();
    TDataManager(const TDataManager&) = delete;
    TDataManager& operator=(const TDataManager&) = delete;

    // The window that receives WM_ITEM_ADDED (and the loader messages of AddFiles); none until set.
    void SetNotifyWindow(QObject* window) { m_NotifyWindow = window; }

    // Probes the files one after the other on a reader thread; each readable file becomes a video item,
    // in path order. The notification window gets the loader messages.
    bool AddFiles(const QStringList& paths);
    // Reads the disc in a drive (device node or mount point) on a reader thread; the disc item, or the
    // failure (a null item), arrives as WM_ITEM_ADDED.
    bool AddDVD(const QString& drive);
    // The same for a DVD folder (the folder holding VIDEO_TS, or VIDEO_TS itself).
    bool AddDVDFolder(const QString& folder);
    // The same for an image; false, with nothing started, when the image holds no DVD.
    bool AddISO(const QString& image);
    // Creates a photo-folder item for the folder tree at `path`, appends it and posts it. The pictures that
    // cannot be read are left out of the item (TImageData::LeaveOutUnreadable); their paths go to
    // `unreadable` when given, and those of the pictures and folders whose names are no UTF-8
    // (TImageData::ScanFolder) to `notUtf8`. False, with nothing added, when the path is blank.
    bool AddImageFolder(const QString& path, QStringList* unreadable = nullptr, QStringList* notUtf8 = nullptr);
    // Appends an online-video item made by the online source and posts it, as a photo folder is.
    void AddOnlineVideo(std::shared_ptr<TYoutubeData> item);

    // Puts a new merge group where the selection's first entry stands and moves the selection's video
    // items into it. False, with the list unchanged, when the selection is empty or its first entry is
    // not listed.
    bool Merge(const TDataList& selection);
    // Moves the selection's video items (online videos too) into the group, in order; other kinds stay
    // and are logged. Posts the group; always true.
    bool AddToMerge(TMergeData* group, const TDataList& selection);
    // Puts the group's members back where the group stands and takes the group out (it keeps its
    // members while anyone still holds it). False when the group is not listed.
    bool MoveOutOfMerge(TMergeData* group);

    // The end of a disc read: appends and posts the disc item, or posts the failure.
    void OnDvdInfoDone(TGetDvdInfoThread* thread);
    // One probed file: appends and posts a video item; a null description only logs.
    void OnMediaInfo(std::unique_ptr<MediaFileInfo> info);

private:
    bool StartDiscRead(const QString& path, std::unique_ptr<CompactDiscInfo> disc);
    // Appends the item and announces it.
    void AddAndPost(std::shared_ptr<TDataBase> item);
    void PostItemAdded(ItemId id);

    QPointer<QObject> m_NotifyWindow;
    // The file readers still running: they post their progress to the notify window, so the list stops
    // them and waits for them before it goes (the window outlives its list).
    std::vector<QPointer<TGetMediaInfoThread>> m_FileReaders;
    // Receives the readers' results on the user-interface thread; goes with the list, so that late
    // results find no receiver.
    std::unique_ptr<QObject> m_Receiver;
};

} // namespace TVideoConverter
