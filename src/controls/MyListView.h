#pragma once

#include "controls/CustomControl.h"
#include "controls/MyCell.h"
#include "controls/ScrollBarPictures.h"
#include "controls/SkinProperty.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

// A column of the grid list view: header icon and caption, and the width the user drags.
struct TMyTitle {
    QImage Icon;
    QString Caption;
    int ColumnWidth = 0;
};

// Skinned grid: a title row of column headers (resizable by dragging the split line at a column's right
// edge), a data area of fixed-height rows of self-drawing cells, a vertical and a horizontal scroll bar and
// a corner patch. One row is selected (ItemIndex), the row under the mouse is highlighted, and the cell
// under the mouse gets moves, releases, leaves and double clicks. The view owns its titles and cells.
class TMyListView : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage Check READ Check WRITE SetCheck)
    Q_PROPERTY(QImage Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(QImage VScrollBarTop READ VScrollBarTop WRITE SetVScrollBarTop)
    Q_PROPERTY(QImage VScrollBar READ VScrollBar WRITE SetVScrollBar)
    Q_PROPERTY(QImage VScrollBarBottom READ VScrollBarBottom WRITE SetVScrollBarBottom)
    Q_PROPERTY(QImage VScrollBlock READ VScrollBlock WRITE SetVScrollBlock)
    Q_PROPERTY(QImage VScrollBlockMouseDown READ VScrollBlockMouseDown WRITE SetVScrollBlockMouseDown)
    Q_PROPERTY(QImage VScrollBlockMouseOn READ VScrollBlockMouseOn WRITE SetVScrollBlockMouseOn)
    Q_PROPERTY(QImage HScrollBarLeft READ HScrollBarLeft WRITE SetHScrollBarLeft)
    Q_PROPERTY(QImage HScrollBar READ HScrollBar WRITE SetHScrollBar)
    Q_PROPERTY(QImage HScrollBarRight READ HScrollBarRight WRITE SetHScrollBarRight)
    Q_PROPERTY(QImage HScrollBlock READ HScrollBlock WRITE SetHScrollBlock)
    Q_PROPERTY(QImage HScrollBlockMouseDown READ HScrollBlockMouseDown WRITE SetHScrollBlockMouseDown)
    Q_PROPERTY(QImage HScrollBlockMouseOn READ HScrollBlockMouseOn WRITE SetHScrollBlockMouseOn)
    Q_PROPERTY(QImage TitleBG READ TitleBG WRITE SetTitleBG)
    Q_PROPERTY(QImage TitleBGLeft READ TitleBGLeft WRITE SetTitleBGLeft)
    Q_PROPERTY(QImage TitleBGRight READ TitleBGRight WRITE SetTitleBGRight)
    Q_PROPERTY(QImage SplitLine READ SplitLine WRITE SetSplitLine)
    Q_PROPERTY(QImage Patch READ Patch WRITE SetPatch)
    Q_PROPERTY(QImage ItemMouseOn READ ItemMouseOn WRITE SetItemMouseOn)
    Q_PROPERTY(QImage ItemNormal READ ItemNormal WRITE SetItemNormal)
    Q_PROPERTY(QImage ItemNormal2 READ ItemNormal2 WRITE SetItemNormal2)
    Q_PROPERTY(QImage ItemSelected READ ItemSelected WRITE SetItemSelected)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(int ItemIndex READ GetSelectedIndex)

public:
    explicit TMyListView(QWidget* parent = nullptr);
    ~TMyListView() override;

    // Every picture setter lays the parts out again (the blocks go back to the start of their bars) and
    // repaints.
    VELT_SKIN_PROPERTY(QImage, Check, m_check)
    VELT_SKIN_PROPERTY(QImage, Checked, m_checked)
    VELT_SKIN_PROPERTY(QImage, VScrollBarTop, m_v.start)
    VELT_SKIN_PROPERTY(QImage, VScrollBar, m_v.middle)
    VELT_SKIN_PROPERTY(QImage, VScrollBarBottom, m_v.end)
    VELT_SKIN_PROPERTY(QImage, VScrollBlock, m_v.block)
    VELT_SKIN_PROPERTY(QImage, VScrollBlockMouseDown, m_v.blockDown)
    VELT_SKIN_PROPERTY(QImage, VScrollBlockMouseOn, m_v.blockOn)
    VELT_SKIN_PROPERTY(QImage, HScrollBarLeft, m_h.start)
    VELT_SKIN_PROPERTY(QImage, HScrollBar, m_h.middle)
    VELT_SKIN_PROPERTY(QImage, HScrollBarRight, m_h.end)
    VELT_SKIN_PROPERTY(QImage, HScrollBlock, m_h.block)
    VELT_SKIN_PROPERTY(QImage, HScrollBlockMouseDown, m_h.blockDown)
    VELT_SKIN_PROPERTY(QImage, HScrollBlockMouseOn, m_h.blockOn)
    VELT_SKIN_PROPERTY(QImage, TitleBG, m_titleBG)
    VELT_SKIN_PROPERTY(QImage, TitleBGLeft, m_titleBGLeft)
    VELT_SKIN_PROPERTY(QImage, TitleBGRight, m_titleBGRight)
    VELT_SKIN_PROPERTY(QImage, SplitLine, m_splitLine)
    VELT_SKIN_PROPERTY(QImage, Patch, m_patch)
    VELT_SKIN_PROPERTY(QImage, ItemMouseOn, m_itemMouseOn)
    VELT_SKIN_PROPERTY(QImage, ItemNormal, m_itemNormal)
    VELT_SKIN_PROPERTY(QImage, ItemNormal2, m_itemNormal2)
    VELT_SKIN_PROPERTY(QImage, ItemSelected, m_itemSelected)

    int ItemHeight() const { return m_itemHeight; }
    // A height below 1 is stored as 1.
    void SetItemHeight(int value);

    // The view takes the column; null is ignored.
    void AddTitle(std::unique_ptr<TMyTitle> title);
    TMyTitle* GetTitle(unsigned index) const;
    int GetTitleCount() const { return int(m_titles.size()); }
    // Appends a row; the view takes its cells. Call FinishAddItem after a batch.
    void AddItem(TMyRow row);
    void FinishAddItem();
    int GetItemCount() const { return int(m_rows.size()); }
    int GetSelectedIndex() const { return m_itemIndex; }
    TMyCell* GetCell(int row, int column) const;
    // Destroys every row (the columns stay) and scrolls back to the start.
    void Clear();
    // Sets the check-box cell at the start of the row; other rows are left alone.
    void CheckItem(unsigned index, bool checked);
    // Scrolls the row into view (the first rows from the top, the last ones flush with the bottom, others
    // half a page down) and selects it.
    void RevealItem(unsigned index);
    // Lays out the title, both bars and blocks and the data area from the pictures.
    void GetRect();

    QRect TitleRect() const { return m_titleRect; }
    QRect DataRect() const { return m_dataRect; }
    QRect VScrollBarRect() const { return m_vBarRect; }
    QRect HScrollBarRect() const { return m_hBarRect; }
    QRect VScrollBlockRect() const { return m_vBlockRect; }
    QRect HScrollBlockRect() const { return m_hBlockRect; }
    int VOffset() const { return m_vOffset; }
    int HOffset() const { return m_hOffset; }
    int HoveredRow() const { return m_hoverRow; }

signals:
    void OnMyListViewSelect(int index);
    void OnMouseRightUp(QObject* Sender);

protected:
    void Paint(QPainter& canvas) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void storeProperty(QImage& member, const QImage& value);
    int VOverflow() const;
    int HOverflow() const;
    void PlaceVBlock();
    void PlaceHBlock();
    QRect RowRect(int row) const;
    void DrawData(QPainter& canvas);
    void DrawItem(int row, QPainter& canvas);
    void DrawGraphicItem(int row, QPainter& canvas);
    void DrawCells(int row, const QRect& rowRect, QPainter& canvas);
    void DrawTitle(QPainter& canvas);
    void DrawHeader(QPainter& canvas, const TMyTitle& title, int colLeft, int colRight);
    void DrawVScroll(QPainter& canvas);
    void DrawHScroll(QPainter& canvas);
    void DataRectMouseMove(int X, int Y);
    void TrackSplitLine(QPoint point);
    void LeaveHoveredCell();
    bool HasHoveredCell() const { return m_hoverCellRow != -1 || m_hoverCellColumn != -1; }

    std::vector<std::unique_ptr<TMyTitle>> m_titles;
    std::vector<TMyRow> m_rows;
    int m_totalWidth = 0;
    QRect m_titleRect, m_dataRect;
    QRect m_vBarRect, m_vBlockRect, m_hBarRect, m_hBlockRect;
    bool m_vDragging = false, m_hDragging = false;
    bool m_vBlockMouseOn = false, m_hBlockMouseOn = false;
    QPoint m_lastPoint;
    int m_vOffset = 0, m_hOffset = 0;
    int m_resizingColumn = -1;
    int m_splitUnderMouse = -1;
    int m_hoverCellRow = -1, m_hoverCellColumn = -1;
    int m_hoverRow = -1;
    int m_itemIndex = -1;

    QImage m_check, m_checked;
    ScrollBarPictures m_v, m_h;
    QImage m_titleBG, m_titleBGLeft, m_titleBGRight, m_splitLine, m_patch;
    QImage m_itemMouseOn, m_itemNormal, m_itemNormal2, m_itemSelected;
    int m_itemHeight = 19;
};
