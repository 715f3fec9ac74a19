#pragma once

#include "controls/MyScrollBar.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/ListRow.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

// The rows of one of the slideshow editor's lists: rows of one kind stacked from the top of a panel with a
// pixel between them, scrolled by the slider beside the panel. The rows are the panel's children and go with
// it; the list frees a row only when told. Each row gets an id of its own, by which its posted messages
// find it. UI thread.
template <typename Row> class RowPanel {
public:
    // The rows post their messages to `ownerWindow`.
    RowPanel(QWidget* panel, TMyScrollBar* bar, QObject* ownerWindow)
        : m_panel(panel)
        , m_bar(bar)
        , m_ownerWindow(ownerWindow)
    {
        const QImage normal = FormSkin::Picture("PROFILE_SECOND_NOR");
        const QImage selected = FormSkin::Picture("PROFILE_SECOND_DOWN");
        m_pictures = { normal, normal, normal, selected, selected, selected };
    }

    const std::vector<Row*>& Rows() const { return m_rows; }

    // A new row of the panel, not yet placed; Append shows it.
    Row* NewRow() { return new Row(m_panel, m_nextId++); }

    // Dresses the row and places it under the last one.
    void Append(Row* row)
    {
        row->RowPictures = m_pictures;
        row->resize(m_panel->width(), m_pictures[0].height());
        row->move(0, m_rows.empty() ? 0 : m_rows.back()->y() + m_rows.back()->height() + 1);
        row->OwnerWindow = m_ownerWindow;
        row->show();
        m_rows.push_back(row);
    }

    // The row of the id; null when it is gone.
    Row* RowById(uint64_t id) const
    {
        const auto found = std::find_if(m_rows.begin(), m_rows.end(), [id](const Row* row) { return row->Id() == id; });
        return found == m_rows.end() ? nullptr : *found;
    }

    // The first selected row; null when none is.
    Row* Selected() const
    {
        const auto found = std::find_if(m_rows.begin(), m_rows.end(), [](const Row* row) { return row->Selected; });
        return found == m_rows.end() ? nullptr : *found;
    }

    // Clears the selection of every other row that has it, repainting each.
    void SelectOnly(const TListRow* selected)
    {
        for (Row* row : m_rows) {
            if (row != selected && row->Selected) {
                row->Selected = false;
                row->update();
            }
        }
    }

    // Takes the row out of the list; the caller frees it.
    void Erase(Row* row) { m_rows.erase(std::find(m_rows.begin(), m_rows.end(), row)); }

    // Frees every row.
    void Clear()
    {
        for (Row* row : m_rows)
            delete row;
        m_rows.clear();
    }

    // True when the rows are higher than the panel.
    bool Overflows() const { return m_panel->height() < StackedHeight(m_rows); }

    // The offset of the rows for the slider's position; none when the rows fit the panel.
    std::optional<int> ScrollOffset() const
    {
        const int content = StackedHeight(m_rows);
        if (m_rows.empty() || m_panel->height() >= content)
            return std::nullopt;
        const int span = m_bar->GetMax() - m_bar->GetMin();
        return span == 0 ? 0 : m_bar->GetPosition() * (content - m_bar->height()) / span;
    }

    // Places the rows from the top at the offset, with the panel's redrawing held off and one redraw after.
    void Place(int offset)
    {
        m_panel->setUpdatesEnabled(false);
        for (size_t i = 0; i < m_rows.size(); ++i) {
            m_rows[i]->move(0, int(i) * (m_rows[i]->height() + 1) - offset);
            m_rows[i]->update();
        }
        m_panel->setUpdatesEnabled(true);
        m_panel->update();
    }

    // Moves the slider by a wheel turn of `delta` (120 per notch, negative towards the user): a notch is a
    // hundredth of the rows' height, in the slider's units. Nothing while the rows fit the panel.
    void Wheel(int delta)
    {
        const int content = StackedHeight(m_rows);
        if (m_panel->height() > content)
            return;
        const int span = m_bar->GetMax() - m_bar->GetMin();
        int position = m_bar->GetPosition() + (content / 100) * (-delta / 120);
        if (position <= 0)
            position = 0;
        else if (position >= span)
            position = span;
        m_bar->SetPosition(position);
    }

    // A wheel turn while `focused` has the keyboard focus: Wheel when that is the panel and it has rows;
    // false, with nothing moved, otherwise.
    bool WheelIfFocused(const QWidget* focused, int delta)
    {
        if (focused != m_panel || m_rows.empty())
            return false;
        Wheel(delta);
        return true;
    }

private:
    QWidget* m_panel;
    TMyScrollBar* m_bar;
    QObject* m_ownerWindow;
    TRowPictures m_pictures;
    std::vector<Row*> m_rows;
    uint64_t m_nextId = 1;
};
