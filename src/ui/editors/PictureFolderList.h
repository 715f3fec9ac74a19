#pragma once

#include "ui/editors/FileListBar.h"
#include "ui/editors/RowPanel.h"

#include <cstdint>
#include <vector>

class TChangeButton;
class TListRow;
class TMyScrollBar;
class TMyVariablePanel;
class TPictureInfoForm;
class QWidget;

namespace TVideoConverter {
class TImageData;
struct TImageFile;
struct TImageFolder;
} // namespace TVideoConverter

// The slideshow editor's folder list (upper right): browses the item's folder tree (at the root the photo
// folders the user added, inside a folder its subfolders and then its pictures), adds photo folders with Add
// and deletes the selected folder or picture from the item at once. It owns the list's panel, rows and
// buttons; after a change of the item's pictures it has the strip redrawn and the video duration shown
// anew. UI thread.
class PictureFolderList {
public:
    PictureFolderList(TPictureInfoForm& form, TVideoConverter::TImageData& item);

    void ApplyLanguage();

    void ShowFolder(TVideoConverter::TImageFolder* folder);
    void AddFolderRow(TVideoConverter::TImageFolder* folder);
    void AddPictureRow(TVideoConverter::TImageFolder* folder, TVideoConverter::TImageFile* file);
    void FolderRowSelected(TListRow* row);
    void OpenSelectedFolder();
    // A folder row's double click (WM_OPEN_FOLDER_ROW): the selected folder opens, Back follows the level;
    // a row that is gone opens nothing.
    void OpenFolderRow(uint64_t id);
    void BackButtonClick();
    void AddButtonClick();
    void DeleteButtonClick();
    // Every entry of the item's list with the record's path goes; the record stays for its caller.
    void DeletePicture(TVideoConverter::TImageFile* file);
    void DeleteFolder(TVideoConverter::TImageFolder* folder);
    void FileListScrollBarCurValueChange();
    void ScrollFolderRows(int offset);
    // A wheel turn while `focused` has the keyboard focus; false when that is not this list with rows.
    bool WheelIfFocused(const QWidget* focused, int delta) { return FolderBars.WheelIfFocused(focused, delta); }

    const std::vector<TFileListBar*>& Rows() const { return FolderBars.Rows(); }

private:
    TFileListBar* NewFolderRow(
        const QString& path, TVideoConverter::TImageFolder* folder, TVideoConverter::TImageFile* file);
    // The list shows the folder afresh.
    void ShowLevel(TVideoConverter::TImageFolder* folder);
    // Back while there is a level above, Delete once a row is selected again.
    void EnableLevelButtons();
    void RePlaceFolderRows();

    TPictureInfoForm& Form;
    TVideoConverter::TImageData& Item;
    TVideoConverter::TImageFolder* const RootFolder;
    TVideoConverter::TImageFolder* CurrentFolder;
    TVideoConverter::TImageFolder* ParentFolder;
    TMyVariablePanel* const MyVariablePanel1;
    QWidget* const FileListPanel;
    TMyScrollBar* const FileListScrollBar;
    TChangeButton* BackButton;
    TChangeButton* AddButton;
    TChangeButton* DeleteButton;
    RowPanel<TFileListBar> FolderBars;
};
