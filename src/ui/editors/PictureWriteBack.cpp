// What the editor writes into its item when it is destroyed.

#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "ui/editors/MusicListBar.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/SlideshowTiming.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace {

// The smallest picture of the list that decodes, of equal sizes the one nearest the front; a file that
// cannot be read (an empty one is always the smallest) does not cost the item its cover.
QImage smallestReadablePicture(const std::vector<TVideoConverter::TImageFile*>& list)
{
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&list](size_t a, size_t b) { return list[a]->Size < list[b]->Size; });
    for (size_t index : order) {
        const QImage picture = TVideoConverter::TImageData::ReadThumbnail(list[index]->Path);
        if (!picture.isNull())
            return picture;
    }
    return QImage();
}

} // namespace

void TPictureInfoForm::WriteBack()
{
    PlayTimer->stop();
    Timer1->stop();
    Item->Interval = SlideshowTiming::ReadInterval(IntervalComboBox->currentText());
    Item->MusicList.clear();
    for (const TMusicListBar* row : MusicBars) {
        if (!row->Info)
            continue;
        TVideoConverter::TMusicFile entry;
        entry.Path = row->Info->m_FilePath;
        entry.Name = QFileInfo(entry.Path).fileName();
        entry.Duration = row->Info->m_Duration;
        Item->MusicList.push_back(entry);
    }
    Item->Thumbnail = smallestReadablePicture(Item->ImageList);
    Strip.clear();
    Miniatures.clear();
}
