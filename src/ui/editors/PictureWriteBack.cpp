// What the editor writes into its item when it is destroyed.

#include "items/ImageData.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/PictureInterval.h"
#include "ui/editors/PictureMusic.h"
#include "ui/editors/PictureTimedPreview.h"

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
    TimedPreview->Halt();
    Timer1->stop();
    Item->Interval = Interval->Seconds();
    Item->MusicList = Music->MusicFiles();
    Item->Thumbnail = smallestReadablePicture(Item->ImageList);
    StripView->Release();
}
