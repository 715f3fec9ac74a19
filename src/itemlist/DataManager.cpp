/*
 * Fills the item list from files, discs, disc images, picture folders and online videos, and moves
 * videos into and out of merge groups. Files and discs are read on threads of their own: the call
 * returns once the thread is started, and the item joins the list later, in OnMediaInfo or
 * OnDvdInfoDone. Picture folders and online videos are in the list when their call returns. The
 * notify window hears of additions through WM_ITEM_ADDED, which carries the item's id. m_Receiver
 * lives as long as the list and stands between it and results that come late.
 */
#include "itemlist/DataManager.h"

#include "foundation/GlobalOption.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "platform/DebugLog.h"
#include "readers/GetDvdInfoThread.h"
#include "readers/GetISOInfo.h"
#include "readers/GetMediaInfoThread.h"

#include <QFile>

namespace TVideoConverter {

namespace {

// The error line of a merge entry that is no video, as earlier versions wrote it into the logs.
constexpr const char* MergeCastErrorSource = "..\\..\\common\\DataManager\\DataManager";
constexpr int MergeCastErrorLine = 323;

} // namespace

TDataManager::TDataManager()
    : m_Receiver(std::make_unique<QObject>())
{
}

TDataManager::~TDataManager()
{
    // A reader that has finished and deleted itself shows as null here. The others are told to
    // stop and waited for, because destroying a QThread that still runs ends the program.
    for (const QPointer<TGetMediaInfoThread>& reader : m_FileReaders) {
        if (reader) {
            reader->Stop();
            reader->wait();
            delete reader.data();
        }
    }
}

bool TDataManager::AddFiles(const QStringList& paths)
{
    auto* thread = new TGetMediaInfoThread;
    thread->Files() = paths;
    thread->SetThumbnailFolder(TGlobalOption::GetConfigDir());
    thread->SetLoaderWindow(m_NotifyWindow);
    // The hand-over runs on the user-interface thread, where the list lives and dies.
    thread->SetOnMediaInfo([this, receiver = QPointer<QObject>(m_Receiver.get())](
                               std::unique_ptr<MediaFileInfo> info, TGetMediaInfoThread*) {
        // A hand-over that arrives after the list has gone finds the receiver null and drops the
        // info without touching the list.
        if (receiver)
            OnMediaInfo(std::move(info));
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Readers that have deleted themselves are swept out on each call, so the vector does not grow
    // with every file added.
    std::erase_if(m_FileReaders, [](const QPointer<TGetMediaInfoThread>& reader) { return !reader; });
    m_FileReaders.emplace_back(thread);
    thread->start();
    return true;
}

bool TDataManager::AddDVD(const QString& drive)
{
    return StartDiscRead(drive, std::make_unique<CompactDiscInfo>());
}

bool TDataManager::AddDVDFolder(const QString& folder)
{
    return StartDiscRead(folder, std::make_unique<CompactDiscInfo>());
}

bool TDataManager::AddISO(const QString& image)
{
    // The check does two jobs: it turns an unsuitable image away before a thread is started, and
    // it supplies the volume name, which the drive and folder calls leave unset.
    TGetISOInfo check;
    if (!check.CheckDvdIso(image))
        return false;
    auto disc = std::make_unique<CompactDiscInfo>();
    disc->m_VolumeName = check.VolumeLabel;
    return StartDiscRead(image, std::move(disc));
}

bool TDataManager::StartDiscRead(const QString& path, std::unique_ptr<CompactDiscInfo> disc)
{
    // Not recorded among m_FileReaders, so the destructor does not wait for it; the thread deletes
    // itself once finished.
    auto* thread = new TGetDvdInfoThread(std::move(disc));
    thread->ReaderLogPath = TGlobalOption::GetTitleLogFile();
    thread->FetchMovieInfo = true;
    thread->DataFolder = TGlobalOption::GetConfigDir();
    thread->DiscPath = path;
    thread->AudioLanguage = TGlobalOption::Instance()->AudioLanguage;
    // Both run on the user-interface thread in this order; the handler goes when the list goes, and the
    // thread then frees the description with itself.
    QObject::connect(thread, &QThread::finished, m_Receiver.get(), [this, thread] { OnDvdInfoDone(thread); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return true;
}

bool TDataManager::AddImageFolder(const QString& path, QStringList* unreadable, QStringList* notUtf8)
{
    if (path.trimmed().isEmpty())
        return false;
    auto item = std::make_shared<TImageData>();
    item->AddFolder(path, notUtf8);
    // The item is added and true returned however many pictures were left out; the caller learns
    // of them only through the two optional lists.
    const QStringList leftOut = item->LeaveOutUnreadable(path);
    if (unreadable)
        *unreadable = leftOut;
    Add(item);
    item->UpdateThumbnail();
    PostItemAdded(item->Id());
    return true;
}

void TDataManager::AddOnlineVideo(std::shared_ptr<TYoutubeData> item)
{
    AddAndPost(std::move(item));
}

void TDataManager::AddAndPost(std::shared_ptr<TDataBase> item)
{
    // Read first, since the move below leaves item null.
    const ItemId id = item->Id();
    Add(std::move(item));
    PostItemAdded(id);
}

bool TDataManager::Merge(const TDataList& selection)
{
    // The group takes the place of the first selected item. With A, B, C in the list and B, C
    // selected, it goes in at 1, giving A, group, B, C, and AddToMerge then removes B and C. An
    // empty selection, or a first item not in this list, is refused before anything changes.
    const qsizetype position = selection.Count() > 0 ? IndexOf(selection[0]) : -1;
    if (position < 0)
        return false;
    auto group = std::make_shared<TMergeData>();
    Insert(position, group);
    return AddToMerge(group.get(), selection);
}

bool TDataManager::AddToMerge(TMergeData* group, const TDataList& selection)
{
    for (qsizetype i = 0; i < selection.Count(); ++i) {
        // An item of another type is logged and stays where it is in the list; the rest of the
        // selection still moves.
        if (!dynamic_cast<TVideoData*>(selection[i])) {
            DebugLog::sendError(QStringLiteral("%1:%2 dynamic cast error")
                                    .arg(QLatin1String(MergeCastErrorSource))
                                    .arg(MergeCastErrorLine));
            continue;
        }
        // The group gets its hold on the item before the list gives it up.
        group->MergeList.Add(selection.At(i));
        Remove(selection[i]);
    }
    // Sent as well for a group that was already in the list and has only gained entries.
    PostItemAdded(group->Id());
    return true;
}

bool TDataManager::MoveOutOfMerge(TMergeData* group)
{
    const qsizetype position = IndexOf(group);
    if (position < 0)
        return false;
    // Each insertion pushes the group down by one and keeps the merge order: a group at 2 with
    // three entries puts them at 2, 3 and 4 and ends at 5.
    for (qsizetype i = 0; i < group->MergeList.Count(); ++i)
        Insert(position + i, group->MergeList.At(i));
    // Comes last because the list may hold the final reference to the group, whose entries are
    // read above.
    Remove(group);
    return true;
}

void TDataManager::OnDvdInfoDone(TGetDvdInfoThread* thread)
{
    // Ownership is taken out of the thread here, before the thread is deleted with whatever it
    // still holds.
    std::unique_ptr<CompactDiscInfo> disc = thread->TakeDiscInfo();
    if (!thread->ReadSucceeded() || !disc) {
        // A failed read is announced too, with 0 in place of an item's id.
        PostItemAdded(0);
        return;
    }
    // The failure record of an earlier read is stale now.
    QFile::remove(TGlobalOption::GetDvdLogFile());

    auto item = std::make_shared<TDvdData>();
    item->DiscInfo = std::move(disc);
    item->MergeTitles = false;
    // Each title is given the address of its entry in the disc description and of the item, so the
    // description has to be in place before this loop and must not be replaced while the titles
    // live.
    for (uint32_t i = 0; i < item->DiscInfo->m_TitleCount; ++i)
        item->TitleList.push_back(std::make_unique<TTitleData>(&item->DiscInfo->m_Titles[i], item.get()));
    AddAndPost(std::move(item));
}

void TDataManager::OnMediaInfo(std::unique_ptr<MediaFileInfo> info)
{
    if (!info) {
        DebugLog::send(QStringLiteral("info == NULL"));
        return;
    }
    auto item = std::make_shared<TVideoData>();
    item->VideoFile = std::move(info);
    Add(item);
    // Without a window the item is still added; only the message is left out.
    if (m_NotifyWindow) {
        DebugLog::send(QStringLiteral("Post Message : ") + item->VideoFile->m_FilePath);
        PostItemAdded(item->Id());
    }
}

void TDataManager::PostItemAdded(ItemId id)
{
    // Only the id travels, so a message read late holds no pointer to an item removed in the
    // meantime.
    postWindowMessage(m_NotifyWindow, WM_ITEM_ADDED, QVariant::fromValue(qulonglong(id)), 0);
}

} // namespace TVideoConverter
