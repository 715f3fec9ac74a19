/*
 * Sorts the item's picture list in place by location, creation date or file name and restarts the
 * strip on the new order. The two order buttons hold the state: the disabled one marks the order
 * in force, and a new key in the list runs that button's handler again. Since the item's own list
 * is sorted, nothing needs writing back on closing. The form must have made the strip and the
 * timed preview before the first sort.
 */
#include "ui/editors/PictureSort.h"

#include "controls/MyChangeButton.h"
#include "items/ImageData.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/PictureControls.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/PictureStrip.h"
#include "ui/editors/PictureTimedPreview.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

using TVideoConverter::TImageFile;

namespace {

// The values are indices into the sort list, so they must match the order in which ApplyLanguage
// adds the entries.
enum SortKey { ByLocation = 0, ByCreationDate = 1, ByFileName = 2 };

// The row's places as laid out for English.
constexpr int SortListLeft = 52;
// The list ends at 52 + 117 = 169, which leaves 10 before the buttons.
constexpr int OrderButtonsLeft = 179;

// True when a's key is less than b's.
bool keyLess(int key, const TImageFile* a, const TImageFile* b)
{
    // Equal keys give false in every branch, as std::sort requires. Texts are compared by
    // character code, so B.jpg comes before a.jpg and img10 before img2.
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

PictureSort::PictureSort(TPictureInfoForm& form, TVideoConverter::TImageData& item)
    : Form(form)
    , Item(item)
    , Label5(PictureControls::NewLabel(&form, 22, 495, "Label5"))
    , SortComboBox(PictureControls::NewList(&form, SortListLeft, 491, 117, {}, "SortComboBox"))
    , AscButton(PictureControls::Named(FormSkin::NewModeButton(&form, { OrderButtonsLeft, 492, 43, 20 }), "AscButton"))
    , DescButton(PictureControls::Named(FormSkin::NewModeButton(&form, { 222, 492, 43, 20 }), "DescButton"))
{
    QObject::connect(SortComboBox, &QComboBox::activated, &form, [this] { SortComboBoxChange(); });
    // Marks the order that applies when a key is chosen before either button was pressed. The
    // pictures are not sorted on opening.
    DescButton->SetEnabled(false);
    QObject::connect(AscButton, &TChangeButton::OnClick, &form, [this] { AscButtonClick(); });
    QObject::connect(DescButton, &TChangeButton::OnClick, &form, [this] { DescButtonClick(); });
}

void PictureSort::ApplyLanguage()
{
    AscButton->SetCaption(PictureControls::Text("PICTUREINFO_ASC", "ASC"));
    DescButton->SetCaption(PictureControls::Text("PICTUREINFO_DESC", "DESC"));
    Label5->setText(PictureControls::Text("PICTUREINFO_SORT", "Sort:"));
    Label5->adjustSize();
    // Refilling the list puts the key back to the first entry. This does not emit activated, so
    // the pictures keep their order.
    SortComboBox->clear();
    SortComboBox->addItems({ PictureControls::Text("PICTUREINFO_PHOTO_LOCATION", "Photo Location"),
        PictureControls::Text("PICTUREINFO_CREATION_DATE", "Creation Date"),
        PictureControls::Text("PICTUREINFO_FILENAME", "File Name") });
    SortComboBox->setCurrentIndex(0);
}

// The list moves right after its caption, and the order buttons after the list once it reaches them; every
// control keeps a gap to the next, so a caption that needs more than the row has still runs under its list,
// and the windows' fit check reports it.
void PictureSort::LayOutCaptions(int rowEnd)
{
    using PictureControls::MoveLeftTo;
    using PictureControls::RowGap;
    const int orderButtons = AscButton->width() + DescButton->width();
    // The rightmost place at which list and buttons still fit before `rowEnd`. For 287, with
    // buttons of 43 each and a list of 117, it is 84 less two gaps. Should it fall below 52, the
    // max in the next statement keeps the clamp's bounds in order.
    const int lastSortList = rowEnd - RowGap - orderButtons - RowGap - SortComboBox->width();
    MoveLeftTo(SortComboBox,
        std::clamp(PictureControls::AfterCaption(Label5), SortListLeft, std::max(SortListLeft, lastSortList)));
    MoveLeftTo(AscButton, std::max(OrderButtonsLeft, SortComboBox->x() + SortComboBox->width() + RowGap));
    MoveLeftTo(DescButton, AscButton->x() + AscButton->width());
}

int PictureSort::RowEnd() const
{
    return DescButton->x() + DescButton->width();
}

void PictureSort::SortPictures(bool greatestFirst)
{
    // The preview is stopped before the list it belongs to changes its order.
    Form.TimedPreview->StopTimedPreview();
    const int key = SortComboBox->currentIndex();
    // The index is -1 while the list has no entries; the order then stays and only the strip
    // restarts.
    if (key >= 0) {
        auto& list = Item.ImageList;
        // The order is reversed by swapping the arguments. Negating keyLess would call equal
        // pictures less than each other, which std::sort does not allow. Pictures with equal keys
        // may change places, as the sort is not stable.
        if (greatestFirst)
            std::sort(list.begin(), list.end(),
                [key](const TImageFile* a, const TImageFile* b) { return keyLess(key, b, a); });
        else
            std::sort(list.begin(), list.end(),
                [key](const TImageFile* a, const TImageFile* b) { return keyLess(key, a, b); });
    }
    Form.StripView->Restart();
}

void PictureSort::AscButtonClick()
{
    // The buttons are switched before sorting, and SortComboBoxChange later reads the order from
    // them.
    AscButton->SetEnabled(false);
    DescButton->SetEnabled(true);
    SortPictures(true);
}

void PictureSort::DescButtonClick()
{
    AscButton->SetEnabled(true);
    DescButton->SetEnabled(false);
    SortPictures(false);
}

void PictureSort::SortComboBoxChange()
{
    if (AscButton->GetEnabled() && !DescButton->GetEnabled())
        DescButtonClick();
    else if (!AscButton->GetEnabled())
        AscButtonClick();
}
