/*
 * Keeps the seconds per picture as the text of the selected list entry and derives the video
 * duration from it and the item's picture count. A choice in the list and Auto Calculate both end
 * in IntervalComboBoxChange, which works the duration out afresh; it has to be called again
 * whenever the number of pictures changes. Nothing is written to the item here: the form fetches
 * Seconds when it is destroyed.
 */
#include "ui/editors/PictureInterval.h"

#include "controls/MyChangeButton.h"
#include "items/ImageData.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/PictureControls.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/PictureMusic.h"
#include "ui/editors/SlideshowTiming.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace {

// The video duration's place as laid out for English.
constexpr int VideoDurationLeft = 119;

} // namespace

PictureInterval::PictureInterval(TPictureInfoForm& form, TVideoConverter::TImageData& item)
    : Form(form)
    , Item(item)
    , Label1(PictureControls::NewLabel(&form, 22, 455, "Label1"))
    , VideoDurationLabel(PictureControls::NewLabel(&form, VideoDurationLeft, 455, "VideoDurationLabel"))
    , Label6(PictureControls::NewLabel(&form, CaptionLeft, 495, "Label6"))
    , IntervalComboBox(PictureControls::NewList(&form, 335, 491, 65,
          { QStringLiteral("2.00"), QStringLiteral("4.00"), QStringLiteral("6.00"), QStringLiteral("8.00") },
          "IntervalComboBox"))
    , CalculateButton(PictureControls::Named(
          FormSkin::NewSmallCaptionButton(&form, { 406, 492, 93, 20 }, PictureControls::GreyCaption),
          "CalculateButton"))
{
    QObject::connect(IntervalComboBox, &QComboBox::activated, &form, [this] { IntervalComboBoxChange(); });
    QObject::connect(CalculateButton, &TChangeButton::OnClick, &form, [this] { CalculateButtonClick(); });
    form.Anchors->Set(CalculateButton, Qt::RightEdge | Qt::BottomEdge);
    // The selection must stand before the duration is worked out from the list's text. The form
    // makes its music part later, so Form.Music must not be used in this constructor.
    SelectInterval(SlideshowTiming::FormatInterval(Item.Interval));
    IntervalComboBoxChange();
}

void PictureInterval::ApplyLanguage()
{
    CalculateButton->SetCaption(PictureControls::Text("PCITUREINFO_AUTO_CALC", "Auto Calculate"));
    Label1->setText(PictureControls::Text("PICTUREINFO_VIDEO_DURATION", "Video duration:"));
    Label6->setText(PictureControls::Text("PICTUREINFO_INTERVAL", "Interval:"));
    Label1->adjustSize();
    Label6->adjustSize();
}

// The duration has room to spare after it. The interval's list and the calculate button fill the row to its
// right end, so its caption starts earlier instead, into the gap before it; a caption that needs more than
// the row has still runs under its list, and the windows' fit check reports it.
void PictureInterval::LayOutCaptions(int rowStart)
{
    PictureControls::MoveLeftTo(VideoDurationLabel, std::max(VideoDurationLeft, PictureControls::AfterCaption(Label1)));
    // Taking the smaller value keeps the clamp's lower bound from passing its upper one, which
    // std::clamp does not allow. With a sort row that ends at 265 the caption may start one gap
    // after that, and never right of 287.
    const int firstCaption = std::min(rowStart + PictureControls::RowGap, CaptionLeft);
    PictureControls::MoveLeftTo(Label6,
        std::clamp(IntervalComboBox->x() - PictureControls::CaptionGap - Label6->width(), firstCaption, CaptionLeft));
}

void PictureInterval::SelectInterval(const QString& interval)
{
    // Entries are compared as text. 3.50 is not in the fixed list, so it goes in at index 0 and a
    // later 4.00 is found at index 2; inserted entries stay. Selecting from code does not emit
    // activated, so callers refresh the duration themselves.
    const int index = IntervalComboBox->findText(interval, Qt::MatchExactly);
    if (index >= 0) {
        IntervalComboBox->setCurrentIndex(index);
        return;
    }
    IntervalComboBox->insertItem(0, interval);
    IntervalComboBox->setCurrentIndex(0);
    IntervalComboBox->update();
}

double PictureInterval::Seconds() const
{
    return SlideshowTiming::ReadInterval(IntervalComboBox->currentText());
}

void PictureInterval::IntervalComboBoxChange()
{
    VideoDurationLabel->setText(
        SlideshowTiming::FormatDuration(SlideshowTiming::VideoSeconds(Seconds(), Item.ImageList.size())));
    VideoDurationLabel->adjustSize();
}

void PictureInterval::CalculateButtonClick()
{
    const uint64_t musicSeconds = Form.Music->TotalSeconds();
    // Without music or pictures there is nothing to fit, and the chosen interval stays.
    if (musicSeconds == 0 || Item.ImageList.empty())
        return;
    SelectInterval(
        SlideshowTiming::FormatInterval(SlideshowTiming::FittingInterval(musicSeconds, Item.ImageList.size())));
    // The duration is worked out from the entry's text, so it agrees with what Seconds will return
    // on closing.
    IntervalComboBoxChange();
}
