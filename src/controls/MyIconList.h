#pragma once

#include "controls/CustomControl.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

// One entry of the icon list: a selectable item or a group title. A new entry is enabled, unselected and
// has no icons.
struct TMyIconItem {
    QImage Icon;
    QImage SelectedIcon;
    QString Caption;
    bool IsTitle = false;
    bool MouseOn = false;
    bool Selected = false;
    bool Enabled = true;
};

// Non-scrolling vertical list of captioned entries with optional icons. One item at a time is selected by
// a press; hovering, entering and leaving items is reported. Titles are never selected or hovered. The
// selected row is as tall as PictureSelected, a hovered one as tall as PictureMouseOn, others ItemHeight.
class TMyIconList : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage PictureMouseOn READ PictureMouseOn WRITE SetPictureMouseOn)
    Q_PROPERTY(QImage PictureSelected READ PictureSelected WRITE SetPictureSelected)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)

public:
    explicit TMyIconList(QWidget* parent = nullptr);
    ~TMyIconList() override;

    QImage PictureMouseOn() const { return m_pictureMouseOn; }
    QImage PictureSelected() const { return m_pictureSelected; }
    // A null picture is ignored.
    void SetPictureMouseOn(const QImage& value);
    void SetPictureSelected(const QImage& value);
    int ItemHeight() const { return m_itemHeight; }
    // Height of a row painted without a background picture; stored only.
    void SetItemHeight(int value) { m_itemHeight = value; }

    // The list takes the entry; a null entry is ignored.
    void AddItem(std::unique_ptr<TMyIconItem> item);
    void Clear();
    void EnableItem(unsigned index, bool enabled);
    // The first selected entry, or -1.
    int GetSelectedIndex() const;
    // Selects the entry (enabled or not) and fires OnClickItem; out of range, a title or the selected
    // entry: nothing.
    void SetSelectedIndex(int index);

    int Count() const { return int(m_items.size()); }
    TMyIconItem* Item(int index) const { return m_items[size_t(index)].get(); }

signals:
    void OnClickItem(TMyIconItem* myIconItem);
    void OnEnterItem(TMyIconItem* myIconItem);
    void OnLeaveItem(TMyIconItem* myIconItem);

protected:
    void Paint(QPainter& canvas) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Height of the entry's row as the mouse sees it.
    int HitHeight(const TMyIconItem& item) const;
    void DrawEntry(QPainter& canvas, const TMyIconItem& item, const QRect& row) const;

    std::vector<std::unique_ptr<TMyIconItem>> m_items;
    QImage m_pictureMouseOn;
    QImage m_pictureSelected;
    int m_itemHeight = 0;
};
