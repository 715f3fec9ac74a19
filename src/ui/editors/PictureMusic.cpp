/*
 * Shows the slideshow's music as rows and keeps their total duration, which Auto Calculate reads.
 * Each file is probed first, and the probe's result, owned by its row, is the source for both the
 * total and the list handed back to the item. Adding or removing a row does not touch the total by
 * itself: LoadMusicRows, AddMusicButtonClick and RemoveMusicRowById call UpdateMusicDuration once
 * they are done. After loading, the item's own list is left alone until the form replaces it with
 * MusicFiles.
 */
#include "ui/editors/PictureMusic.h"

#include "controls/MyChangeButton.h"
#include "controls/MyScrollBar.h"
#include "controls/MyVariablePanel.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "readers/MediaProbe.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/NonUtf8Names.h"
#include "ui/editors/PictureControls.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/SlideshowTiming.h"

#include <QFileInfo>
#include <QLabel>

#include <algorithm>

namespace {

const QString MusicFilter = QStringLiteral("MP3|*.mp3");
// The list panel's colour, as the skin's stored colour value (blue, green, red from the high byte).
const QColor MusicListColour(0xF6, 0xF5, 0xF5);
// The total's place as laid out for English; a longer caption pushes it right.
constexpr int MusicDurationLeft = 382;

// Null when the file cannot be probed; both callers then pass over the file without a message.
std::unique_ptr<MediaFileInfo> probeMusic(const QString& path)
{
    auto info = std::make_unique<MediaFileInfo>();
    if (!TMediaProbe::Probe(path, *info, QString()))
        return nullptr;
    return info;
}

} // namespace

PictureMusic::PictureMusic(TPictureInfoForm& form, TVideoConverter::TImageData& item)
    : Form(form)
    , Item(item)
    , Label3(PictureControls::NewLabel(&form, 287, 455, "Label3"))
    , MusicDurationLabel(PictureControls::NewLabel(&form, MusicDurationLeft, 455, "MusicDurationLabel"))
    , MusicPanel(PictureControls::Named(FormSkin::NewFramedPanel(&form, { 514, 334, 278, 178 }), "MusicPanel"))
    , MusicBarPanel(PictureControls::Named(
          FormSkin::NewColourPanel(MusicPanel, { 3, 4, 258, 169 }, MusicListColour), "MusicBarPanel"))
    , MusicScrollBar(PictureControls::Named(FormSkin::NewScrollBar(MusicPanel, { 262, 5, 15, 168 }), "MusicScrollBar"))
    , AddMusicButton(PictureControls::Named(
          FormSkin::NewSmallCaptionButton(&form, { 519, 519, 82, 20 }, PictureControls::GreyCaption), "AddMusicButton"))
    , RemovePicture(FormSkin::Picture("CELL_REMOVE_NOR"))
    , MusicBars(MusicBarPanel, MusicScrollBar, &form)
{
    // The wheel goes to the list whose panel has the focus, so a click has to be able to give it
    // the focus.
    MusicBarPanel->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(
        MusicScrollBar, &TMyScrollBar::OnCurValueChange, &form, [this] { MusicScrollBarCurValueChange(); });
    QObject::connect(AddMusicButton, &TChangeButton::OnClick, &form, [this] { AddMusicButtonClick(); });
    for (QWidget* control : std::initializer_list<QWidget*> { MusicPanel, AddMusicButton })
        form.Anchors->Set(control, Qt::RightEdge | Qt::BottomEdge);
}

void PictureMusic::ApplyLanguage()
{
    AddMusicButton->SetCaption(PictureControls::Text("PICTUREINFO_ADDMUSIC", "Add Music "));
    Label3->setText(PictureControls::Text("PICTUREINFO_MUSIC_DURATION", "Music Duration:"));
    Label3->adjustSize();
}

void PictureMusic::LayOutCaption()
{
    PictureControls::MoveLeftTo(MusicDurationLabel, std::max(MusicDurationLeft, PictureControls::AfterCaption(Label3)));
}

void PictureMusic::LoadMusicRows()
{
    for (TVideoConverter::TMusicFile& entry : Item.MusicList) {
        std::unique_ptr<MediaFileInfo> info = probeMusic(entry.Path);
        // An entry that cannot be probed gets no row, and is therefore not in the list that
        // MusicFiles builds later.
        if (!info)
            continue;
        // The entry is a reference, so this changes the item itself. It has to happen before the
        // move, which leaves `info` null.
        entry.Duration = info->m_Duration;
        AddMusicRow(std::move(info));
    }
    UpdateMusicDuration();
}

void PictureMusic::AddMusicRow(std::unique_ptr<MediaFileInfo> info)
{
    // The same file may be added twice: no check is made here, and each row counts towards the
    // total.
    TMusicListBar* row = MusicBars.NewRow();
    row->RemoveIcon = RemovePicture;
    row->Info = std::move(info);
    row->OnSelect = [this](TListRow* selected) { MusicRowSelected(selected); };
    MusicBars.Append(row);
}

void PictureMusic::MusicRowSelected(TListRow* selected)
{
    MusicBars.SelectOnly(selected);
}

void PictureMusic::RemoveMusicRow(TMusicListBar* row)
{
    // The row leaves the list before it is deleted, so that placing the rest does not touch a
    // freed row. The deletion is immediate, so no code of the row may run after this.
    MusicBars.Erase(row);
    delete row;
    MusicBars.Place(0);
    // When the remaining rows fit the panel there is nothing left to scroll, and the bar goes back
    // to its start.
    if (!MusicBars.Overflows())
        MusicScrollBar->SetPosition(0);
}

void PictureMusic::RemoveMusicRowById(uint64_t id)
{
    if (TMusicListBar* row = MusicBars.RowById(id)) {
        RemoveMusicRow(row);
        UpdateMusicDuration();
    }
}

void PictureMusic::UpdateMusicDuration()
{
    // Summed anew from the rows instead of adjusted, so it is right after any change: rows of 180
    // and 200 seconds give 380, and an empty list gives 0, with which Auto Calculate does nothing.
    MusicSeconds = 0;
    for (const TMusicListBar* row : Rows())
        MusicSeconds += row->Info->m_Duration;
    MusicDurationLabel->setText(SlideshowTiming::FormatDuration(MusicSeconds));
    MusicDurationLabel->adjustSize();
}

void PictureMusic::AddMusicButtonClick()
{
    // Takes the focus even if the dialog is cancelled, so the wheel then scrolls this list.
    MusicBarPanel->setFocus();
    for (const QString& path : NonUtf8Names::Usable(&Form, Form.OpenMusicFiles(&Form, MusicFilter))) {
        if (std::unique_ptr<MediaFileInfo> info = probeMusic(path))
            AddMusicRow(std::move(info));
    }
    UpdateMusicDuration();
}

void PictureMusic::MusicScrollBarCurValueChange()
{
    // Without an offset the rows stay where they are.
    if (const std::optional<int> offset = MusicBars.ScrollOffset())
        ScrollMusicRows(*offset);
}

void PictureMusic::ScrollMusicRows(int offset)
{
    MusicBars.Place(offset);
}

std::vector<TVideoConverter::TMusicFile> PictureMusic::MusicFiles() const
{
    std::vector<TVideoConverter::TMusicFile> files;
    for (const TMusicListBar* row : Rows()) {
        if (!row->Info)
            continue;
        TVideoConverter::TMusicFile entry;
        entry.Path = row->Info->m_FilePath;
        // The name is the last part of the path with its extension: music/a.mp3 gives a.mp3.
        entry.Name = QFileInfo(entry.Path).fileName();
        entry.Duration = row->Info->m_Duration;
        files.push_back(entry);
    }
    return files;
}
