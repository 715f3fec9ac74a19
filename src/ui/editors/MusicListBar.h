#pragma once

#include "ui/editors/ListRow.h"
#include "ui/editors/StripGeometry.h"

#include <memory>

class MediaFileInfo;

// Window message of a music row: a press on its remove icon; wParam is the row's Id.
constexpr unsigned WM_REMOVE_MUSIC_ROW = 0x0400 + 3001;

// One row of the slideshow editor's music list: the file's name, its duration and a remove icon.
class TMusicListBar : public TListRow {
    Q_OBJECT

public:
    TMusicListBar(QWidget* parent, uint64_t id);
    ~TMusicListBar() override;

    std::unique_ptr<MediaFileInfo> Info;
    QImage RemoveIcon;
    // Where the parts were last painted; empty until the first painting.
    TEdgeRect NameRect;
    TEdgeRect DurationRect;
    TEdgeRect RemoveRect;

protected:
    void Paint(QPainter& canvas) override;
    // A press inside the remove icon asks the owner window to remove the row.
    void AfterMouseDown(int x, int y) override;
};
