/*
 * Opens the modal windows that belong to a job-list row and brings their results back. Each
 * handler checks that the row has what its window needs, fills the window, runs it and then
 * updates the item and the row. The tag window changes items only when it is accepted, apart from
 * the default title and artist, which are filled in beforehand. The slideshow editor instead works
 * directly on the item, so the row is simply refreshed afterwards.
 */
#include "ui/main/RowWindows.h"

#include "controls/MyEdit.h"
#include "foundation/DataCenter.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "ui/dialogs/DvdItemNote.h"
#include "ui/dialogs/InfoUnit.h"
#include "ui/dialogs/SetTagUnit.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobRowSkin.h"
#include "ui/main/MainPreview.h"
#include "ui/main/PictureBox.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using TVideoConverter::TTarget;

namespace {

const QString ScopeAll = QStringLiteral("All");

// The row's edit field, where there is one, takes precedence over the stored name, as it holds
// what the user sees.
QString OutputNameOf(const TCustomBarList* row)
{
    return row->NameEdit ? row->NameEdit->text() : row->OutputName;
}

} // namespace

RowWindows::RowWindows(
    QWidget& window, TBarListManage* const& jobList, const QPointer<TCustomBarList>& currentRow, MainPreview& preview)
    : Window(window)
    , JobList(jobList)
    , CurrentRow(currentRow)
    , Preview(preview)
{
}

// For "/out/Clip.mp4" the name is "Clip.mp4", the last dot is at 4 and the title is "Clip". For
// "a.mp4.mp4" the extension ".mp4" is first found at 1, so the title is "a". A name whose sole dot
// comes first, such as ".mp4", gives an empty title.
QString RowWindows::DefaultTitle(const QString& outputName)
{
    const QString name = QFileInfo(outputName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    if (extension.trimmed().isEmpty())
        return name;
    return name.left(name.indexOf(extension));
}

void RowWindows::OnEditImageItem()
{
    if (!CurrentRow)
        return;
    // This shared pointer keeps the item alive while the editor uses its raw pointer, even if the
    // row goes in the meantime.
    const auto photos = std::dynamic_pointer_cast<TVideoConverter::TImageData>(CurrentRow->Item);
    if (!photos)
        return;
    {
        // The editor writes the interval, the music and the cover back into the item as it goes.
        TPictureInfoForm editor(nullptr, photos.get());
        editor.exec();
    }
    // Events run while the editor is open and the row may be deleted then; the guarded pointer is
    // null in that case.
    if (!CurrentRow)
        return;
    CurrentRow->SetThumbnail(&CurrentRow->Skin->PlayLogo);
    CurrentRow->update();
    if (const QImage picture = CurrentRow->PreviewPicture(); !picture.isNull())
        Preview.ImageBigScreenshot->SetPicture(picture);
}

void RowWindows::OnTargetOptions(TCustomBarList* row)
{
    if (!row || !row->Item)
        return;
    TTarget& target = row->Item->Target;
    TSetTagForm form(&Window);
    form.TargetNameEdit->SetEditText(OutputNameOf(row));
    // Written into the item itself, so a default stays there even when the window is cancelled.
    if (target.TagName.trimmed().isEmpty())
        target.TagName = DefaultTitle(OutputNameOf(row));
    if (target.TagArtist.trimmed().isEmpty())
        target.TagArtist = TDataCenter::Instance()->FileDescription;
    form.NameEdit->SetEditText(target.TagName);
    form.ArtistEdit->SetEditText(target.TagArtist);
    form.GenreEdit->SetEditText(target.TagGenre);
    // Blank comments leave the memo with the text it was created with, and accepting the window
    // stores that text.
    if (!target.TagComments.trimmed().isEmpty())
        form.CommentsMemo->setPlainText(target.TagComments);
    if (form.exec() != ModalResult::Ok)
        return;
    auto setTags = [&form](TTarget& t) {
        t.TagName = form.NameEdit->MyText();
        t.TagArtist = form.ArtistEdit->MyText();
        t.TagGenre = form.GenreEdit->MyText();
        t.TagComments = form.CommentsMemo->toPlainText();
    };
    // A disc's titles share the disc's tags whatever scope was chosen.
    if (dynamic_cast<TVideoConverter::TDvdData*>(row->Item.get()) || form.ApplyScope == ScopeAll) {
        for (TCustomBarList* each : JobList->Rows) {
            if (each->Item)
                setTags(each->Item->Target);
        }
    } else {
        setTags(target);
    }
    // The output name belongs to this row alone; the chosen scope covers just the tags. The edit
    // field is updated too, since it is read before the stored name.
    row->OutputName = form.TargetNameEdit->MyText();
    if (row->NameEdit)
        row->NameEdit->setText(row->OutputName);
    row->update();
}

void RowWindows::OnShowInfo(TCustomBarList* row)
{
    if (!row)
        return;
    TInfoForm form(&Window);
    // Disc information wins when a row has both kinds; with neither, the window opens without
    // being filled.
    if (row->DiscInfo)
        form.ShowDvdInfo(row->DiscInfo);
    else if (row->MediaInfo)
        form.ShowFileInfo(row->MediaInfo);
    form.exec();
}

void RowWindows::OnTitleCheck()
{
    // Works on the current row, which must be a title with media information under a disc's row.
    TCustomBarList* row = CurrentRow;
    if (!row || !row->MediaInfo || !row->ParentRow)
        return;
    const auto* disc = dynamic_cast<const TVideoConverter::TDvdData*>(row->ParentRow->Item.get());
    if (!disc)
        return;
    // Unticking, and ticking a title the disc marks as a possible main title, never ask.
    if (row->MediaInfo->m_IsMainCandidate || row->Checked) {
        row->ToggleChecked();
        return;
    }
    TDvdItemNoteForm note(&Window);
    // Without disc information the sentence is made for main title 0.
    note.Label2->setText(MainTitleSentence(disc->DiscInfo ? unsigned(disc->DiscInfo->m_MainTitle) : 0));
    // The tick changes here and not before the question, so any other answer leaves the title
    // unticked.
    if (note.exec() == ModalResult::Ok)
        row->ToggleChecked();
}
