#pragma once

#include "platform/WindowMessage.h"

#include <QMetaType>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

class MediaFileInfo;

// Posted to the loader window before each file is probed: wParam 0, lParam the file's path (QString).
constexpr unsigned WM_LOADER_PROGRESS = WM_USER + 1500;
// Posted to the loader window once after the last file, behind the hand-over of the last description:
// wParam 0, lParam the files that were not read (LeftOutFiles; empty when every file was read), so that the
// window can name them.
constexpr unsigned WM_LOADING_FINISHED = WM_USER + 1501;

// The files of a load that the probe could not describe, by why (paths, in list order): the file itself could
// not be read (missing, refused, no regular file, failing as a damaged disc does), or it was read and is no
// media the program can read.
struct LeftOutFiles {
    QStringList CouldNotRead;
    QStringList NotMedia;

    bool isEmpty() const { return CouldNotRead.isEmpty() && NotMedia.isEmpty(); }
};
Q_DECLARE_METATYPE(LeftOutFiles)

// Reads the media descriptions of a list of files away from the user-interface thread, a few files at a
// time (a thumbnail waits mostly on the disc and one decoder thread), and hands each to its owner on the
// user-interface thread in the list's order. Filled before start(), started once.
// An owner that wants the thread to free itself connects finished() to deleteLater().
//
// Thread contract: the object is created, started, stopped and deleted on the user-interface thread.
// Each description is handed over by a queued call that runs there later; the thread never waits for
// it. Stop() ends the reading before the next file is announced; deleting the object stops the thread and
// waits for the files being probed, and hand-overs not yet run are dropped with the object. Every file
// announced with WM_LOADER_PROGRESS is handed over; files probed ahead and not announced are dropped.
// WM_LOADING_FINISHED comes after every hand-over that runs (so after anything the owner posts from one), also after a
// stop or a deletion.
class TGetMediaInfoThread : public QThread {
public:
    // Receives each file's description (null when the file could not be probed) and takes ownership.
    using MediaInfoCallback = std::function<void(std::unique_ptr<MediaFileInfo> info, TGetMediaInfoThread* thread)>;

    explicit TGetMediaInfoThread(QObject* parent = nullptr);
    ~TGetMediaInfoThread() override;

    // The files to read, in order.
    QStringList& Files() { return m_Files; }
    // Where the probe makes its thumbnails; empty for none.
    void SetThumbnailFolder(const QString& folder) { m_ThumbnailFolder = folder; }
    // Receives WM_LOADER_PROGRESS and WM_LOADING_FINISHED; none until set. It must outlive the thread.
    void SetLoaderWindow(QObject* window) { m_LoaderWindow = window; }
    void SetOnMediaInfo(MediaInfoCallback callback) { m_OnMediaInfo = std::move(callback); }
    // Asks the thread to read no further file; returns at once.
    void Stop();
    // How many files are probed at once: the thread's own and its helpers'.
    static int ProbeThreadCount();

protected:
    void run() override;

private:
    class Reading;
    void Execute();
    // Runs on the user-interface thread.
    void UpdateInfo(std::unique_ptr<MediaFileInfo> info);

    QStringList m_Files;
    QString m_ThumbnailFolder;
    QObject* m_LoaderWindow = nullptr;
    MediaInfoCallback m_OnMediaInfo;
};
