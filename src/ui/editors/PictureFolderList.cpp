/*
 * Shows one level of the slideshow's folder tree as rows and lets the user open, leave, add and
 * delete folders and pictures. ShowLevel rebuilds the rows for a folder, and EnableLevelButtons
 * then sets the buttons to match. Selecting a row enables Delete, while a double click comes back
 * through OpenFolderRow by the row's Id. Adding and deleting change the item first and then
 * refresh the strip and the interval. Rows hold plain pointers into the item's tree, so a row must
 * not be used once its folder or file has been freed.
 */
#include "ui/editors/PictureFolderList.h"

#include "controls/MyChangeButton.h"
#include "controls/MyScrollBar.h"
#include "controls/MyVariablePanel.h"
#include "foundation/Language.h"
#include "foundation/widgets/ShellIcon.h"
#include "items/ImageData.h"
#include "platform/MessageBoxPresenter.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/LeftOutFilesNote.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/NonUtf8Names.h"
#include "ui/editors/FolderAnswer.h"
#include "ui/editors/PictureControls.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/PictureInterval.h"
#include "ui/editors/PictureStrip.h"
#include "ui/editors/PictureTimedPreview.h"

#include <QCoreApplication>

#include <algorithm>

using TVideoConverter::TImageFile;
using TVideoConverter::TImageFolder;

namespace {

// The list panel's colour, as the skin's stored colour value (blue, green, red from the high byte).
const QColor FileListColour(0xF5, 0xF6, 0xF6);

// Finds the entry by address and drops the list's share of it. The object is freed if that was the
// last share, so the caller must not use the pointer afterwards.
template <typename T> void eraseOwned(std::vector<std::shared_ptr<T>>& list, const T* item)
{
    list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; }),
        list.end());
}

} // namespace

// Members are initialised in the order they are declared, so RootFolder has to be declared before
// the two folder pointers taken from it, and the panels before the parts built on them.
PictureFolderList::PictureFolderList(TPictureInfoForm& form, TVideoConverter::TImageData& item)
    : Form(form)
    , Item(item)
    , RootFolder(&item.RootFolder)
    , CurrentFolder(RootFolder)
    , ParentFolder(RootFolder->Parent)
    , MyVariablePanel1(
          PictureControls::Named(FormSkin::NewFramedPanel(&form, { 514, 29, 278, 269 }), "MyVariablePanel1"))
    , FileListPanel(PictureControls::Named(
          FormSkin::NewColourPanel(MyVariablePanel1, { 5, 5, 256, 259 }, FileListColour), "FileListPanel"))
    , FileListScrollBar(
          PictureControls::Named(FormSkin::NewScrollBar(MyVariablePanel1, { 262, 6, 15, 259 }), "FileListScrollBar"))
    , FolderBars(FileListPanel, FileListScrollBar, &form)
{
    using PictureControls::GreyCaption;
    using PictureControls::Named;
    FileListPanel->setFocusPolicy(Qt::ClickFocus);
    // The form is the context object, so the connection ends with it; the lambda uses this list,
    // which must therefore live as long as the form can send the signal.
    QObject::connect(
        FileListScrollBar, &TMyScrollBar::OnCurValueChange, &form, [this] { FileListScrollBarCurValueChange(); });
    BackButton = Named(FormSkin::NewSmallCaptionButton(&form, { 519, 305, 82, 20 }, GreyCaption), "BackButton");
    AddButton = Named(FormSkin::NewSmallCaptionButton(&form, { 680, 304, 50, 20 }, GreyCaption), "AddButton");
    DeleteButton = Named(FormSkin::NewSmallCaptionButton(&form, { 735, 304, 50, 20 }, GreyCaption), "DeleteButton");
    QObject::connect(BackButton, &TChangeButton::OnClick, &form, [this] { BackButtonClick(); });
    QObject::connect(AddButton, &TChangeButton::OnClick, &form, [this] { AddButtonClick(); });
    QObject::connect(DeleteButton, &TChangeButton::OnClick, &form, [this] { DeleteButtonClick(); });
    for (QWidget* control : std::initializer_list<QWidget*> { MyVariablePanel1, BackButton, AddButton, DeleteButton })
        form.Anchors->Set(control, Qt::RightEdge | Qt::BottomEdge);
    // No row is selected yet, and the level shown is the root.
    BackButton->SetEnabled(false);
    DeleteButton->SetEnabled(false);
}

void PictureFolderList::ApplyLanguage()
{
    BackButton->SetCaption(PictureControls::Text("PICTUREINFO_BACK", "Back"));
    AddButton->SetCaption(PictureControls::Text("BUTTON_ADD", "Add"));
    DeleteButton->SetCaption(PictureControls::Text("PICTUREINFO_DELETE", "Delete"));
}

void PictureFolderList::ShowFolder(TImageFolder* folder)
{
    // Subfolders come before pictures. Rows are only appended here, so a caller that changes level
    // clears the old ones first, as ShowLevel does.
    for (const auto& subfolder : folder->Folders)
        AddFolderRow(subfolder.get());
    for (const auto& file : folder->Files)
        AddPictureRow(folder, file.get());
}

TFileListBar* PictureFolderList::NewFolderRow(const QString& path, TImageFolder* folder, TImageFile* file)
{
    TFileListBar* row = FolderBars.NewRow();
    row->Path = path;
    row->Icon = ShellIconOf(path);
    row->Folder = folder;
    // A null file marks a folder row; the double click and DeleteButtonClick both decide by it.
    row->File = file;
    row->OnSelect = [this](TListRow* selected) { FolderRowSelected(selected); };
    FolderBars.Append(row);
    return row;
}

void PictureFolderList::AddFolderRow(TImageFolder* folder)
{
    NewFolderRow(folder->Path, folder, nullptr);
}

void PictureFolderList::AddPictureRow(TImageFolder* folder, TImageFile* file)
{
    NewFolderRow(file->Path, folder, file);
}

void PictureFolderList::FolderRowSelected(TListRow* selected)
{
    FolderBars.SelectOnly(selected);
    DeleteButton->SetEnabled(true);
}

void PictureFolderList::ShowLevel(TImageFolder* folder)
{
    // The old rows go before the new ones are built. The folder arrives as a copied pointer, so it
    // stays usable although the row or member it was read from changes here.
    FolderBars.Clear();
    ParentFolder = folder->Parent;
    CurrentFolder = folder;
    ShowFolder(CurrentFolder);
}

void PictureFolderList::EnableLevelButtons()
{
    BackButton->SetEnabled(ParentFolder != nullptr);
    // Rows that were just rebuilt have no selection, so there is nothing to delete.
    DeleteButton->SetEnabled(false);
}

void PictureFolderList::OpenSelectedFolder()
{
    // For a picture row this is the folder already shown, so the same level would be built again.
    if (const TFileListBar* selected = FolderBars.Selected())
        ShowLevel(selected->Folder);
}

void PictureFolderList::OpenFolderRow(uint64_t id)
{
    // The message may arrive after the row is gone, and then nothing is opened. The Id serves just
    // for this check: the folder opened is the selected row's, which the double click's first
    // press selected.
    if (FolderBars.RowById(id) == nullptr)
        return;
    OpenSelectedFolder();
    EnableLevelButtons();
}

void PictureFolderList::BackButtonClick()
{
    FileListPanel->setFocus();
    if (ParentFolder == nullptr)
        return;
    ShowLevel(ParentFolder);
    EnableLevelButtons();
}

void PictureFolderList::AddButtonClick()
{
    FileListPanel->setFocus();
    const QString folder = FolderOfAnswer(Form.BrowseForFolder(&Form));
    if (folder.isEmpty() || !NonUtf8Names::Usable(&Form, folder))
        return;
    QStringList notUtf8;
    // True means the folder was refused: the user gets the message and the list and strip are left
    // alone.
    if (Item.AddFolder(folder, &notUtf8)) {
        MessageBoxPresenter::show(
            TLanguage::Instance()->GetMultiLanguage()->GetText(QStringLiteral("PICTUREINFO_MSGINFO"),
                QStringLiteral("The folder has been exited, please choose another one.")),
            QCoreApplication::applicationName());
        return;
    }
    const QStringList unreadable = Item.LeaveOutUnreadable(folder);
    Form.TimedPreview->StopTimedPreview();
    // The list returns to the root whichever level was open.
    ShowLevel(RootFolder);
    EnableLevelButtons();
    Form.StripView->RedrawStrip();
    Form.Interval->IntervalComboBoxChange();
    // The notes come last, when the list, strip and interval already reflect the added folder.
    if (!notUtf8.isEmpty())
        TMsgForm::ShowNote(&Form, NonUtf8Names::Text(notUtf8));
    if (!unreadable.isEmpty())
        LeftOutFilesNote::Show(&Form, unreadable);
}

void PictureFolderList::DeleteButtonClick()
{
    FileListPanel->setFocus();
    TFileListBar* row = FolderBars.Selected();
    if (row == nullptr)
        return;
    // Stopped before any picture is taken out of the list.
    Form.TimedPreview->StopTimedPreview();
    if (row->File != nullptr) {
        // The picture's path is still needed here, so the folder's share of the file is dropped
        // last. Erasing the row takes it off the list without destroying it, which is why it can
        // still be read below.
        DeletePicture(row->File);
        FolderBars.Erase(row);
        eraseOwned(row->Folder->Files, static_cast<const TImageFile*>(row->File));
    } else {
        FolderBars.Erase(row);
        // This can free the folder the row points to; after it the row is only deleted.
        DeleteFolder(row->Folder);
    }
    delete row;
    RePlaceFolderRows();
    Form.StripView->RedrawStrip();
    // With the last picture gone, the root's path is cleared and the preview emptied.
    if (Item.ImageList.empty()) {
        RootFolder->Path.clear();
        Form.StripView->ClearPreview();
    }
    Form.Interval->IntervalComboBoxChange();
    DeleteButton->SetEnabled(false);
}

void PictureFolderList::RePlaceFolderRows()
{
    // Rows that still overflow are placed at the scroll bar's offset; otherwise they are stacked
    // from the top and the bar goes back to 0.
    if (!Rows().empty() && FolderBars.Overflows()) {
        FileListScrollBarCurValueChange();
        return;
    }
    for (size_t i = 0; i < Rows().size(); ++i) {
        // One pixel is left between rows, as StackedHeight counts it: rows 24 high start at 0, 25
        // and 50.
        Rows()[i]->move(0, int(i) * (Rows()[i]->height() + 1));
        Rows()[i]->update();
    }
    FileListScrollBar->SetPosition(0);
}

void PictureFolderList::DeletePicture(TImageFile* file)
{
    // A copy, so the comparison does not depend on the file record outliving the entries erased
    // below.
    const QString path = file->Path;
    auto& list = Item.ImageList;
    for (auto entry = list.begin(); entry != list.end();) {
        // Matching is by path, not by address, so each entry with this path goes, together with
        // its miniature.
        if ((*entry)->Path == path) {
            Form.StripView->RemoveMiniature(path);
            entry = list.erase(entry);
        } else {
            ++entry;
        }
    }
}

void PictureFolderList::DeleteFolder(TImageFolder* folder)
{
    // The nested call removes the front subfolder from this list through its Parent, which is what
    // ends the loop; a subfolder's Parent must therefore be this folder.
    while (!folder->Folders.empty())
        DeleteFolder(folder->Folders.front().get());
    for (const auto& file : folder->Files)
        DeletePicture(file.get());
    folder->Files.clear();
    // Last, because it can free the folder itself. The root has no parent, so it would be emptied
    // but kept.
    if (folder->Parent != nullptr)
        eraseOwned(folder->Parent->Folders, static_cast<const TImageFolder*>(folder));
}

void PictureFolderList::FileListScrollBarCurValueChange()
{
    // Without an offset the rows stay where they are.
    if (const std::optional<int> offset = FolderBars.ScrollOffset())
        ScrollFolderRows(*offset);
}

void PictureFolderList::ScrollFolderRows(int offset)
{
    FolderBars.Place(offset);
}
