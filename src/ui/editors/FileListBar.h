#pragma once

#include "ui/editors/ListRow.h"

#include <QIcon>
#include <QString>

namespace TVideoConverter {
struct TImageFile;
struct TImageFolder;
} // namespace TVideoConverter

// Window message of a folder row: a double click on a row that stands for a folder; wParam is the row's Id.
constexpr unsigned WM_OPEN_FOLDER_ROW = 0x0400 + 3003;

// One row of the slideshow editor's folder list: a folder (File null) or a picture of the folder shown.
class TFileListBar : public TListRow {
    Q_OBJECT

public:
    TFileListBar(QWidget* parent, uint64_t id);

    QString Path;
    QIcon Icon;
    // A folder row: that folder; a picture row: the folder being shown.
    TVideoConverter::TImageFolder* Folder = nullptr;
    // A picture row: its record; a folder row: null.
    TVideoConverter::TImageFile* File = nullptr;

    // A folder row asks its owner window to open it; a picture row does nothing.
    void RowDblClick();

protected:
    void Paint(QPainter& canvas) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
