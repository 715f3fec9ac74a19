// The editor's music list, interval, sorting and timed preview.

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyScrollBar.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "readers/MediaProbe.h"
#include "ui/editors/MusicListBar.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/SlideshowTiming.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <algorithm>

using TVideoConverter::TImageFile;

namespace {

const QString MusicFilter = QStringLiteral("MP3 (*.mp3)");

enum SortKey { ByLocation = 0, ByCreationDate = 1, ByFileName = 2 };

std::unique_ptr<MediaFileInfo> probe(const QString& path)
{
    auto info = std::make_unique<MediaFileInfo>();
    if (!TMediaProbe::Probe(path, *info, QString()))
        return nullptr;
    return info;
}

// True when a's key is less than b's.
bool keyLess(int key, const TImageFile* a, const TImageFile* b)
{
    switch (key) {
    case ByLocation:
        return QString::compare(a->Path, b->Path, Qt::CaseSensitive) < 0;
    case ByCreationDate:
        return int64_t(a->CreationTime) < int64_t(b->CreationTime);
    default:
        return QString::compare(a->Name, b->Name, Qt::CaseSensitive) < 0;
    }
}

} // namespace

void TPictureInfoForm::LoadMusicRows()
{
    for (TVideoConverter::TMusicFile& entry : Item->MusicList) {
        std::unique_ptr<MediaFileInfo> info = probe(entry.Path);
        if (!info)
            continue;
        entry.Duration = info->m_Duration;
        AddMusicRow(std::move(info));
    }
    UpdateMusicDuration();
}

void TPictureInfoForm::AddMusicRow(std::unique_ptr<MediaFileInfo> info)
{
    auto* row = new TMusicListBar(MusicBarPanel, m_nextRowId++);
    row->RemoveIcon = RemovePicture;
    row->Info = std::move(info);
    row->OnSelect = [this](TListRow* selected) { MusicRowSelected(selected); };
    AppendRow(row, MusicBars);
}

void TPictureInfoForm::MusicRowSelected(TListRow* selected)
{
    for (TMusicListBar* row : MusicBars) {
        if (row != selected && row->Selected) {
            row->Selected = false;
            row->update();
        }
    }
}

void TPictureInfoForm::RemoveMusicRow(TMusicListBar* row)
{
    MusicBars.erase(std::find(MusicBars.begin(), MusicBars.end(), row));
    delete row;
    PlaceRows(MusicBarPanel, MusicBars, 0);
    if (MusicBarPanel->height() >= StackedHeight(MusicBars))
        MusicScrollBar->SetPosition(0);
}

void TPictureInfoForm::UpdateMusicDuration()
{
    MusicSeconds = 0;
    for (const TMusicListBar* row : MusicBars)
        MusicSeconds += row->Info->m_Duration;
    MusicDurationLabel->setText(SlideshowTiming::FormatDuration(MusicSeconds));
    MusicDurationLabel->adjustSize();
}

void TPictureInfoForm::AddMusicButtonClick()
{
    MusicBarPanel->setFocus();
    for (const QString& path : OpenMusicFiles(this, MusicFilter)) {
        if (std::unique_ptr<MediaFileInfo> info = probe(path))
            AddMusicRow(std::move(info));
    }
    UpdateMusicDuration();
}

void TPictureInfoForm::MusicScrollBarCurValueChange()
{
    if (const std::optional<int> offset = ScrollOffset(MusicBarPanel, MusicScrollBar, MusicBars))
        ScrollMusicRows(*offset);
}

void TPictureInfoForm::ScrollMusicRows(int offset)
{
    PlaceRows(MusicBarPanel, MusicBars, offset);
}

void TPictureInfoForm::IntervalComboBoxChange()
{
    const double interval = SlideshowTiming::ReadInterval(IntervalComboBox->currentText());
    VideoDurationLabel->setText(
        SlideshowTiming::FormatDuration(SlideshowTiming::VideoSeconds(interval, Item->ImageList.size())));
    VideoDurationLabel->adjustSize();
}

void TPictureInfoForm::CalculateButtonClick()
{
    if (MusicSeconds == 0 || Item->ImageList.empty())
        return;
    SelectInterval(
        SlideshowTiming::FormatInterval(SlideshowTiming::FittingInterval(MusicSeconds, Item->ImageList.size())));
    IntervalComboBoxChange();
}

void TPictureInfoForm::SortPictures(bool greatestFirst)
{
    StopTimedPreview();
    Strip.clear();
    const int key = SortComboBox->currentIndex();
    if (key >= 0) {
        auto& list = Item->ImageList;
        if (greatestFirst)
            std::sort(list.begin(), list.end(),
                [key](const TImageFile* a, const TImageFile* b) { return keyLess(key, b, a); });
        else
            std::sort(list.begin(), list.end(),
                [key](const TImageFile* a, const TImageFile* b) { return keyLess(key, a, b); });
    }
    RedrawStrip();
}

void TPictureInfoForm::AscButtonClick()
{
    AscButton->SetEnabled(false);
    DescButton->SetEnabled(true);
    SortPictures(true);
}

void TPictureInfoForm::DescButtonClick()
{
    AscButton->SetEnabled(true);
    DescButton->SetEnabled(false);
    SortPictures(false);
}

void TPictureInfoForm::SortComboBoxChange()
{
    if (AscButton->GetEnabled() && !DescButton->GetEnabled())
        DescButtonClick();
    else if (!AscButton->GetEnabled())
        AscButtonClick();
}

void TPictureInfoForm::AnimateButtonClick()
{
    if (Item->ImageList.empty())
        return;
    PlayPosition = 0;
    PlayTimer->stop();
    const int milliseconds = int(SlideshowTiming::ReadInterval(IntervalComboBox->currentText()) * 1000);
    PlayTimer->setInterval(milliseconds);
    // A timer of no length would show the pictures as fast as the loop runs: it does not run.
    if (milliseconds > 0)
        PlayTimer->start();
    ShowPictureFile(PlayPosition);
    AnimateButton->SetEnable(false);
    StopButton->SetEnable(true);
}

void TPictureInfoForm::PlayTimerTimer()
{
    ++PlayPosition;
    if (PlayPosition >= Item->ImageList.size()) {
        PlayTimer->stop();
        AnimateButton->SetEnable(true);
        return;
    }
    ShowPictureFile(PlayPosition);
}

void TPictureInfoForm::StopButtonClick()
{
    PlayTimer->stop();
    AnimateButton->SetEnable(true);
}

void TPictureInfoForm::StopTimedPreview()
{
    if (PlayTimer->isActive())
        StopButtonClick();
}
