#pragma once

#include "controls/Publicunit.h"
#include "platform/WindowMessage.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/joblist/JobRowOrder.h"
#include "ui/joblist/JobRowSkin.h"
#include "ui/joblist/JobRowView.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace TVideoConverter {
struct TTarget;
class TVideoData;
class TYoutubeData;
class TImageData;
class TDvdData;
class TTitleData;
class TMergeData;
} // namespace TVideoConverter

// The main window's job list: one row per item and per sub-row (DVD titles, merge members), stacked with
// a 2-pixel gap over the list background, scrolled by the wheel or on request. It owns its rows and lends
// them the skin of its language; each row holds a share of its item, so an item that leaves the item list
// stays whole for as long as its row is shown.
//
// It hands the placing of the rows' windows to its view (TJobRowView: only the rows in view are placed) and
// the order and stacking of Rows to its order (TJobRowOrder, which states the order invariant).
//
// The list paints its background straight onto itself, not through an off-screen copy as the skinned
// controls do: the copy would be as large as the list and made afresh for every scroll step.
class TBarListManage : public QWidget, public ParentBackgroundSource {
    Q_OBJECT

public:
    explicit TBarListManage(QWidget* parent = nullptr);
    ~TBarListManage() override;

    void AddVideo(const std::shared_ptr<TVideoConverter::TVideoData>& item, const TVideoConverter::TTarget& target,
        const QByteArray& groupId, const QByteArray& majorId, TProfile* profile);
    void AddOnlineVideo(const std::shared_ptr<TVideoConverter::TYoutubeData>& item,
        const TVideoConverter::TTarget& target, const QByteArray& groupId, const QByteArray& majorId,
        TProfile* profile);
    void AddImageFolder(const std::shared_ptr<TVideoConverter::TImageData>& item,
        const TVideoConverter::TTarget& target, const QByteArray& groupId, const QByteArray& majorId,
        TProfile* profile);
    // `mainTitlePosition` receives the content position of the main title's row.
    // Each title row holds the disc item, whose title it shows.
    void AddDvd(const std::shared_ptr<TVideoConverter::TDvdData>& item, const TVideoConverter::TTarget& target,
        int& mainTitlePosition, const QByteArray& groupId, const QByteArray& majorId, TProfile* profile);
    // Replaces the whole list by a merge group at the top with one member row per joined video.
    void AddMerge(const std::shared_ptr<TVideoConverter::TMergeData>& item, const TVideoConverter::TTarget& target,
        const QByteArray& groupId, const QByteArray& majorId, TProfile* profile);
    void SetRowTarget(int index, const TVideoConverter::TTarget& target, const QByteArray& groupId,
        const QByteArray& majorId, TProfile* profile);
    void SetAllTargets(const TVideoConverter::TTarget& target, TProfile* profile, const QByteArray& groupId,
        const QByteArray& majorId);
    // Unselects every row but `row` and the DVD rows.
    void ClearOtherSelections(TCustomBarList* row);

    void MoveUp(int index);
    void MoveDown(int index);
    void ToggleExpand(int index);
    // Removes the row at the index: a merge left with one member becomes a video row again, a removed
    // merge group gives its members back as video rows. Selects and announces the row that takes its place.
    void RemoveAt(int index);
    void RemoveAll();

    // The row's Top: its place in the list's client area, in view or not.
    int TopOf(const TCustomBarList* row) const;
    int GetContentBottom() const;
    int GetContentHeight() const;
    void ScrollTo(int newOffset);
    void ResetScroll();
    void FitWidths();
    void UpdateLanguageImages();
    // The wheel step of a delta in 1/8 degrees (120 a notch); applies it and notifies OnScroll.
    void ListMouseWheel(int wheelDelta);

    // The row with the identity a message carried, or nullptr when it is gone.
    TCustomBarList* FindRow(quint64 rowId) const;

    // The list background beneath a row, painted straight from the background picture.
    void PaintBackground(QPainter& canvas, const QRect& area) const override;

    std::vector<TCustomBarList*> Rows;
    int ScrollOffset = 0;
    std::function<void(int)> OnScroll;
    // Whether the rows offer the video edit window (edit buttons, double click, the title menu's edit entries,
    // "Add External SRT..."). Set it before adding rows: each row takes it when it is made.
    bool VideoEditAvailable = true;
    // The window that receives the list's messages.
    QPointer<QObject> MainForm;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TCustomBarList* NewRow(int kind, std::shared_ptr<TVideoConverter::TDataBase> item, TProfile* profile,
        const QByteArray& groupId, const QByteArray& majorId);
    // The row joins the shown rows and gets its name; it lays itself out when it is first placed.
    void Reveal(TCustomBarList* row);
    void AddDvdTitle(std::shared_ptr<TVideoConverter::TTitleData> title, const TVideoConverter::TTarget& target,
        TCustomBarList* dvd, const QByteArray& groupId, const QByteArray& majorId, TProfile* profile);
    TCustomBarList* AddMergeGroup(int position, const std::shared_ptr<TVideoConverter::TMergeData>& item,
        const TVideoConverter::TTarget& target, TProfile* profile, const QByteArray& majorId,
        const QByteArray& groupId);
    void AddMergeMember(int position, std::shared_ptr<TVideoConverter::TDataBase> member, TCustomBarList* group,
        const QByteArray& groupId, const QByteArray& majorId, TProfile* profile);
    void ApplyTarget(int index, const TVideoConverter::TTarget& target, const QByteArray& groupId,
        const QByteArray& majorId, TProfile* profile);
    void InsertVideo(int position, std::shared_ptr<TVideoConverter::TDataBase> item, const QByteArray& groupId,
        const QByteArray& majorId, TProfile* profile);
    void RemoveRow(TCustomBarList* row);
    // Deletes the row with its sub-rows and closes the gap below it.
    void DeleteRow(TCustomBarList* row);

    // The rows' pictures in the list's language, loaded with the first row of the process's first list: a
    // list that starts empty shows only its background, and the window that holds it appears sooner without
    // them.
    const TJobRowSkin& Skin();

    TJobRowView m_View;
    TJobRowOrder m_Order;
    QString m_SkinLanguage = QStringLiteral("en");
    const TJobRowSkin* m_Skin = nullptr; // the skin of m_SkinLanguage, once a row needed it
    QImage m_Background;
    quint64 m_NextRowId = 1;
};
