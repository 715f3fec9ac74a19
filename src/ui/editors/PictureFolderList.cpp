// The editor's folder list: browsing the item's folder tree, adding photo folders, deleting folders and
// pictures from the item.

#include "controls/MyChangeButton.h"
#include "controls/MyScrollBar.h"
#include "foundation/Language.h"
#include "foundation/widgets/ShellIcon.h"
#include "items/ImageData.h"
#include "platform/MessageBoxPresenter.h"
#include "ui/editors/FileListBar.h"
#include "ui/editors/FolderAnswer.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/PictureInfoForm.h"

#include <QCoreApplication>

#include <algorithm>

using TVideoConverter::TImageFile;
using TVideoConverter::TImageFolder;

namespace {

template <typename T> void eraseOwned(std::vector<std::shared_ptr<T>>& list, const T* item)
{
    list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; }),
        list.end());
}

} // namespace

void TPictureInfoForm::ShowFolder(TImageFolder* folder)
{
    for (const auto& subfolder : folder->Folders)
        AddFolderRow(subfolder.get());
    for (const auto& file : folder->Files)
        AddPictureRow(folder, file.get());
}

TFileListBar* TPictureInfoForm::NewFolderRow(const QString& path, TImageFolder* folder, TImageFile* file)
{
    auto* row = new TFileListBar(FileListPanel, m_nextRowId++);
    row->Path = path;
    row->Icon = ShellIconOf(path);
    row->Folder = folder;
    row->File = file;
    row->OnSelect = [this](TListRow* selected) { FolderRowSelected(selected); };
    AppendRow(row, FolderBars);
    return row;
}

void TPictureInfoForm::AddFolderRow(TImageFolder* folder)
{
    NewFolderRow(folder->Path, folder, nullptr);
}

void TPictureInfoForm::AddPictureRow(TImageFolder* folder, TImageFile* file)
{
    NewFolderRow(file->Path, folder, file);
}

void TPictureInfoForm::FolderRowSelected(TListRow* selected)
{
    for (TFileListBar* row : FolderBars) {
        if (row != selected && row->Selected) {
            row->Selected = false;
            row->update();
        }
    }
    DeleteButton->SetEnabled(true);
}

void TPictureInfoForm::ClearFolderRows()
{
    for (TFileListBar* row : FolderBars)
        delete row;
    FolderBars.clear();
}

void TPictureInfoForm::OpenSelectedFolder()
{
    const auto selected
        = std::find_if(FolderBars.begin(), FolderBars.end(), [](TFileListBar* row) { return row->Selected; });
    if (selected == FolderBars.end())
        return;
    TImageFolder* folder = (*selected)->Folder;
    ClearFolderRows();
    ParentFolder = folder->Parent;
    CurrentFolder = folder;
    ShowFolder(CurrentFolder);
}

void TPictureInfoForm::BackButtonClick()
{
    FileListPanel->setFocus();
    if (ParentFolder == nullptr)
        return;
    ClearFolderRows();
    CurrentFolder = ParentFolder;
    ParentFolder = CurrentFolder->Parent;
    ShowFolder(CurrentFolder);
    BackButton->SetEnabled(ParentFolder != nullptr);
    DeleteButton->SetEnabled(false);
}

void TPictureInfoForm::AddButtonClick()
{
    FileListPanel->setFocus();
    const QString folder = FolderOfAnswer(BrowseForFolder(this));
    if (folder.isEmpty())
        return;
    if (Item->AddFolder(folder)) {
        MessageBoxPresenter::show(
            TLanguage::Instance()->GetMultiLanguage()->GetText(QStringLiteral("PICTUREINFO_MSGINFO"),
                QStringLiteral("The folder has been exited, please choose another one.")),
            QCoreApplication::applicationName());
        return;
    }
    StopTimedPreview();
    ClearFolderRows();
    CurrentFolder = RootFolder;
    ParentFolder = RootFolder->Parent;
    ShowFolder(CurrentFolder);
    BackButton->SetEnabled(false);
    DeleteButton->SetEnabled(false);
    RedrawStrip();
    IntervalComboBoxChange();
}

void TPictureInfoForm::RemoveFolderRow(TFileListBar* row)
{
    FolderBars.erase(std::find(FolderBars.begin(), FolderBars.end(), row));
}

void TPictureInfoForm::DeleteButtonClick()
{
    FileListPanel->setFocus();
    const auto selected
        = std::find_if(FolderBars.begin(), FolderBars.end(), [](TFileListBar* row) { return row->Selected; });
    if (selected == FolderBars.end())
        return;
    TFileListBar* row = *selected;
    StopTimedPreview();
    if (row->File != nullptr) {
        DeletePicture(row->File);
        RemoveFolderRow(row);
        eraseOwned(row->Folder->Files, static_cast<const TImageFile*>(row->File));
    } else {
        RemoveFolderRow(row);
        DeleteFolder(row->Folder);
    }
    delete row;
    RePlaceFolderRows();
    RedrawStrip();
    if (Item->ImageList.empty()) {
        RootFolder->Path.clear();
        ImageShot->ClearPicture();
    }
    IntervalComboBoxChange();
    DeleteButton->SetEnabled(false);
}

void TPictureInfoForm::RePlaceFolderRows()
{
    if (!FolderBars.empty() && FileListPanel->height() < StackedHeight(FolderBars)) {
        FileListScrollBarCurValueChange();
        return;
    }
    for (size_t i = 0; i < FolderBars.size(); ++i) {
        FolderBars[i]->move(0, int(i) * (FolderBars[i]->height() + 1));
        FolderBars[i]->update();
    }
    FileListScrollBar->SetPosition(0);
}

void TPictureInfoForm::DeletePicture(TImageFile* file)
{
    const QString path = file->Path;
    auto& list = Item->ImageList;
    for (auto entry = list.begin(); entry != list.end();) {
        if ((*entry)->Path == path) {
            RemoveMiniature(path);
            entry = list.erase(entry);
        } else {
            ++entry;
        }
    }
}

void TPictureInfoForm::DeleteFolder(TImageFolder* folder)
{
    while (!folder->Folders.empty())
        DeleteFolder(folder->Folders.front().get());
    for (const auto& file : folder->Files)
        DeletePicture(file.get());
    folder->Files.clear();
    if (folder->Parent != nullptr)
        eraseOwned(folder->Parent->Folders, static_cast<const TImageFolder*>(folder));
}

void TPictureInfoForm::FileListScrollBarCurValueChange()
{
    if (const std::optional<int> offset = ScrollOffset(FileListPanel, FileListScrollBar, FolderBars))
        ScrollFolderRows(*offset);
}

void TPictureInfoForm::ScrollFolderRows(int offset)
{
    PlaceRows(FileListPanel, FolderBars, offset);
}
