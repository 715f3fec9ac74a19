#pragma once

#include "controls/CustomControl.h"
#include "controls/SkinProperty.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>
#include <vector>

// One title row of the DVD title list: its laid-out rectangles, hover and selection flags, the caller's
// check flag (read and toggled in place, never copied; may be null) and the caller's own value.
struct TItemDrawParameter {
    QRect ItemRect;
    QRect CheckRect;
    QRect OptionRect;
    QRect ScreenShotRect;
    bool MouseOn = false;
    bool CheckMouseOn = false;
    bool OptionMouseOn = false;
    bool* CheckFlag = nullptr;
    bool Selected = false;
    QImage ScreenShot;
    void* UserData = nullptr;
};

// Vertically scrolling list of DVD titles drawn from row pictures, each row with a screenshot, a check box
// and an option box. Rows carry no text: the owner draws captions in OwnerDraw. The list scrolls by a drag
// anywhere in the bar column at the right edge or by the wheel.
class TMyDVDListBox : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage Bar READ Bar WRITE SetBar)
    Q_PROPERTY(QImage Block READ Block WRITE SetBlock)
    Q_PROPERTY(QImage picTitleNormal READ picTitleNormal WRITE SetpicTitleNormal)
    Q_PROPERTY(QImage picTitleMouseOn READ picTitleMouseOn WRITE SetpicTitleMouseOn)
    Q_PROPERTY(QImage picTitleSelected READ picTitleSelected WRITE SetpicTitleSelected)
    Q_PROPERTY(QImage picTitleChecked READ picTitleChecked WRITE SetpicTitleChecked)
    Q_PROPERTY(QImage picDefaultScreenShot READ picDefaultScreenShot WRITE SetpicDefaultScreenShot)
    Q_PROPERTY(QImage picCheck READ picCheck WRITE SetpicCheck)
    Q_PROPERTY(QImage picChecked READ picChecked WRITE SetpicChecked)
    Q_PROPERTY(QImage picOptionNormal READ picOptionNormal WRITE SetpicOptionNormal)
    Q_PROPERTY(QImage picOptionOn READ picOptionOn WRITE SetpicOptionOn)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(int CheckOffsetX READ CheckOffsetX WRITE SetCheckOffsetX)
    Q_PROPERTY(int CheckOffsetY READ CheckOffsetY WRITE SetCheckOffsetY)
    Q_PROPERTY(int OptionOffsetX READ OptionOffsetX WRITE SetOptionOffsetX)
    Q_PROPERTY(int OptionOffsetY READ OptionOffsetY WRITE SetOptionOffsetY)
    Q_PROPERTY(int ScreenShotOffsetX READ ScreenShotOffsetX WRITE SetScreenShotOffsetX)
    Q_PROPERTY(int ScreenShotOffsetY READ ScreenShotOffsetY WRITE SetScreenShotOffsetY)

public:
    explicit TMyDVDListBox(QWidget* parent = nullptr);
    ~TMyDVDListBox() override;

    QImage Bar() const { return m_bar; }
    QImage Block() const { return m_block; }
    // A given bar places the bar column at the right edge and gives the control the bar's height.
    void SetBar(const QImage& value);
    // A given block is centred in the bar column, at the top, at its own size.
    void SetBlock(const QImage& value);
    QImage picTitleNormal() const { return m_picTitleNormal; }
    // Gives the control the picture's width and ItemHeight the picture's height.
    void SetpicTitleNormal(const QImage& value);

    VELT_SKIN_PROPERTY(QImage, picTitleMouseOn, m_picTitleMouseOn)
    VELT_SKIN_PROPERTY(QImage, picTitleSelected, m_picTitleSelected)
    VELT_SKIN_PROPERTY(QImage, picTitleChecked, m_picTitleChecked)
    VELT_SKIN_PROPERTY(QImage, picDefaultScreenShot, m_picDefaultScreenShot)
    VELT_SKIN_PROPERTY(QImage, picCheck, m_picCheck)
    VELT_SKIN_PROPERTY(QImage, picChecked, m_picChecked)
    VELT_SKIN_PROPERTY(QImage, picOptionNormal, m_picOptionNormal)
    VELT_SKIN_PROPERTY(QImage, picOptionOn, m_picOptionOn)

    VELT_SKIN_PROPERTY(int, CheckOffsetX, m_CheckOffsetX)
    VELT_SKIN_PROPERTY(int, CheckOffsetY, m_CheckOffsetY)
    VELT_SKIN_PROPERTY(int, OptionOffsetX, m_OptionOffsetX)
    VELT_SKIN_PROPERTY(int, OptionOffsetY, m_OptionOffsetY)
    VELT_SKIN_PROPERTY(int, ScreenShotOffsetX, m_ScreenShotOffsetX)
    VELT_SKIN_PROPERTY(int, ScreenShotOffsetY, m_ScreenShotOffsetY)

    int ItemHeight() const { return m_itemHeight; }
    // Stores only (no layout); a height below 1 is stored as 1.
    void SetItemHeight(int value);

    // Appends a row. The row stays invisible and cannot be hit until the next layout.
    void AddItem(void* UserData, bool* CheckFlag);
    void ClearItem();
    // Takes the row out (an index past the end is ignored), then lays out and repaints.
    void RemoveItem(unsigned index);
    void SetScreenShot(unsigned index, const QImage& picture);
    // Scrolls so that the row is the first one shown, or so that the last rows end flush with the bottom.
    void ScrollToTitle(unsigned index);
    // Sets the scroll offset (from the block position, or from the row index when toIndex) and lays out
    // every row.
    void ResetCoordinates(bool toIndex, unsigned index);

    int Count() const { return int(m_items.size()); }
    const TItemDrawParameter& Item(int index) const { return *m_items[size_t(index)]; }
    QRect ScrollBarRect() const { return m_barRect; }
    QRect ScrollBlockRect() const { return m_blockRect; }
    int ScrollOffset() const { return m_offset; }

signals:
    void OnClickItem(void* UserData);
    void OnDblClickItem(void* UserData);
    void OnChecked(void* UserData, bool checked);
    // Called for every painted row, with the canvas pen in the caption colour (white on a selected row).
    void OwnerDraw(QPainter& canvas, const QRect& itemRect, void* UserData);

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
    template <typename T> void storeProperty(T& member, const T& value)
    {
        member = value;
        update();
    }
    void MyResize();
    void DrawTitle(QPainter& canvas);
    void DrawScroll(QPainter& canvas);
    // Places the bar and the block from their pictures, as painting shows them.
    void PlaceScroll();
    // Rows minus the control's height: how far the rows can scroll (0 or less: they fit).
    int Overflow() const;
    int Track() const { return height() - m_blockRect.height(); }
    bool TooFewToScroll() const;
    void UpdateHover(QPoint point);

    std::vector<std::unique_ptr<TItemDrawParameter>> m_items;
    QRect m_barRect;
    QRect m_blockRect;
    bool m_dragging = false;
    QPoint m_lastPoint;
    int m_offset = 0;
    QImage m_bar, m_block, m_picTitleNormal, m_picTitleMouseOn, m_picTitleSelected, m_picTitleChecked;
    QImage m_picDefaultScreenShot, m_picCheck, m_picChecked, m_picOptionNormal, m_picOptionOn;
    int m_itemHeight = 50;
    int m_CheckOffsetX = 0, m_CheckOffsetY = 0;
    int m_OptionOffsetX = 0, m_OptionOffsetY = 0;
    int m_ScreenShotOffsetX = 0, m_ScreenShotOffsetY = 0;
};
