#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class MainPreview;
class QWidget;
class TBarListManage;
class TCustomBarList;
namespace TVideoConverter {
class TSourceData;
} // namespace TVideoConverter

// The windows a job-list row opens from the main window: the tag window, the media information, the
// title check of a disc, the slideshow editor and the video edit window. Each works on the row it is
// given, or on the window's current row, and leaves the row (and, where the window applies to all, the
// other rows) showing what was stored.
//
// Owns: nothing beyond the modal windows while they show.
// Given: the main window (the windows' owner), its job list (read through the window's own pointer) and
// current row, and the preview, which the video edit window takes the player from and the slideshow
// editor's new cover shows in.
class RowWindows : public QObject {
    Q_OBJECT

public:
    RowWindows(QWidget& window, TBarListManage* const& jobList, const QPointer<TCustomBarList>& currentRow,
        MainPreview& preview);

    // The title a blank tag gets from an output name: the file name cut before the first occurrence of its
    // extension, or the whole file name when it has none.
    static QString DefaultTitle(const QString& outputName);

    void OnTargetOptions(TCustomBarList* row);
    void OnShowInfo(TCustomBarList* row);
    // Ticking a title of a disc that the disc does not mark as a possible main title asks first.
    void OnTitleCheck();
    // Opens the slideshow editor on the current row's photo-folder item, then shows its new cover.
    void OnEditImageItem();
    // The video edit window's pages as the row messages name them.
    enum VideoEditPage { vepGeneral = 0, vepSubtitle = 1, vepCrop = 2, vepTrim = 3 };
    // Opens the video edit window on the video or DVD-title item of the row at the index, on the page; a row
    // of another kind only gets its subtitle list refreshed.
    void OpenVideoEdit(int index, int page);
    // Opens the video edit window on the current row's video or DVD-title item, on its first page.
    void OnEditVideoItem();

private:
    // The shared steps of the two ways into the video edit window: the window on the row's item, opened on
    // the page (none: its first), the preview stopped, shown modally and stored as it was closed; then the
    // player's handlers given back and the row's subtitle list refreshed.
    void EditVideoItem(TCustomBarList* row, TVideoConverter::TSourceData* item, std::optional<int> page);
    // The window itself, from its creation to its destruction.
    void ShowVideoEdit(TCustomBarList* row, TVideoConverter::TSourceData* item, std::optional<int> page);

    QWidget& Window;
    TBarListManage* const& JobList;
    const QPointer<TCustomBarList>& CurrentRow;
    MainPreview& Preview;
};
