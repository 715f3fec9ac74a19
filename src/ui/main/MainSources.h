#pragma once

#include "items/DataBase.h"
#include "items/DataList.h"
#include "readers/GetMediaInfoThread.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QUrl;
class QWidget;
class TFreeMain;
class TMyButton;
namespace TVideoConverter {
class TDvdData;
class TMergeData;
class TVideoData;
} // namespace TVideoConverter

// Where the main window's items come from and how they arrive: the source buttons (video files, DVD,
// photo folder, online video) under the one-source rule, Merge and Clear, the video file types it accepts,
// and the loaders' results, which become rows. A removed disc empties the list. It works on the window's
// item list and job list; the items arrive as the window's messages, which its hub hands here.
//
// Given: the whole window: the sources connect and switch the source buttons, Merge and Clear, and work
// with both lists, the chooser, the list panel, the preview, the profile choice, the row actions, the view
// reset and the window's loading signals.
class MainSources : public QObject {
    Q_OBJECT

public:
    // Connects the source buttons, the centre button, Merge and Clear.
    explicit MainSources(TFreeMain& window);

    // ---- accepted files

    // The 64 video file extensions, lower case with the leading dot, in the order of the open-file filter.
    static const QStringList& VideoExtensions();
    // True when the text equals one of VideoExtensions exactly (case-sensitive).
    static bool IsVideoExtension(const QString& extension);
    // The open-file filter: "video files|" and "*" plus every extension, joined with ";".
    static QString VideoFileFilter();
    // Whether the file's name is of a video kind: its extension, from the last "." of its name and lower cased,
    // is a video extension. A name without a "." has none.
    static bool IsVideoFile(const QString& path);
    // The local files among dropped addresses that are video files, in drop order; paths are taken whole.
    static QStringList AcceptedDropPaths(const QList<QUrl>& urls);

    // ---- sources, merge and clear

    // Remembers whether the job list is empty now; called at the start of every add.
    void UpdateListEmptyFlag();
    void ButtonVideoClick(QWidget* sender = nullptr);
    void CenterVideoButtonClick(QWidget* sender = nullptr);
    void ButtonDvdClick(QWidget* sender = nullptr);
    void ButtonPhotoClick(QWidget* sender = nullptr);
    // The online-video source under the one-source rule: Merge goes off (online rows run on their own), the
    // source window asks for the video and its item goes to the item list, arriving as "Youtube".
    void ButtonYoutubeClick(QWidget* sender = nullptr);
    void MergeCheckBoxChecked(bool checked);
    void ButtonClearClick(QWidget* sender = nullptr);
    // Asks the warning when a click on `source` must empty the list first, and empties it on Continue;
    // false when the user cancels (nothing changed).
    bool EmptyForNewSource(TMyButton* source);
    // Empties the job list and the item list, deletes the items they held and resets the view.
    void EmptyLists();
    // Drive removal: a removed volume's mount root; when the first disc item of the list was read from
    // that root, both lists are emptied.
    void OnVolumeRemoved(const QString& mountRoot);

    // The list's source is one of the single-file kinds: video files, a photo folder or an online video.
    bool VideoSourceChosen() const;

    // ---- adding loaded items

    void OnLoaderProgress(const QString& fileName);
    // The end of loading files: the loading window closes, the files left out are named in a message by why,
    // and the list then gets its profile and selection as after any load.
    void OnLoadingFinished(const LeftOutFiles& leftOut = {});
    // A new item by its id, or 0 when reading a disc failed. An id the item list no longer holds is ignored.
    void OnMediaLoaded(TVideoConverter::ItemId id);

    // Whether the job list was empty when the current add began.
    bool ListWasEmpty = false;
    // The source button whose kind of items fills the list, or none; emptying the list keeps it.
    TMyButton* CurrentSource = nullptr;
    // The open-file filter of the video dialog.
    QString VideoOpenDialogFilter;
    // The folder of the last chosen video files; empty until the first click on ButtonVideo.
    QString LastVideoFolder;
    // The pictures the photo folder being added left out as unreadable, and those left out (with folders) for
    // their names that are no UTF-8; named when its row arrives.
    QStringList PicturesLeftOut;
    QStringList PicturesNotUtf8;

private:
    void ConnectControls();
    // The arrival of each kind of item.
    void OnVideoLoaded(const std::shared_ptr<TVideoConverter::TVideoData>& video);
    void OnDvdLoaded(const std::shared_ptr<TVideoConverter::TDvdData>& disc);
    void OnMergeLoaded(const std::shared_ptr<TVideoConverter::TMergeData>& merge);
    void OnSingleSourceLoaded(const std::shared_ptr<TVideoConverter::TDataBase>& item);
    // The item list's first `count` items, in order, when a merge may take them: video files and the merge
    // they joined. None when one is of another kind (a drop adds videos to a list of any source): a merge's
    // rows take the place of every row, and a photo folder, disc or online video would lose its own. The
    // item list is never behind the rows, which come with each item's message.
    TVideoConverter::TDataList MergeableItems(qsizetype count) const;

    TFreeMain& Window;
    // The videos that joined a merge since its rows were last shown: they take the chosen profile with them.
    std::vector<TVideoConverter::ItemId> JoinedSinceShown;
};
