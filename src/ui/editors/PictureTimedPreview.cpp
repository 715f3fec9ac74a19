/*
 * Walks the item's picture list on a repeating timer and has the strip show the picture at the
 * current position. Animate resets the position, shows the first picture at once and starts the
 * timer; each turn then advances by one and reads the list's length anew. The turn that passes the
 * end stops the timer, so the last picture keeps a full interval.
 */
#include "ui/editors/PictureTimedPreview.h"

#include "controls/MyButton.h"
#include "items/ImageData.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/PictureControls.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/PictureInterval.h"
#include "ui/editors/PictureStrip.h"

#include <QTimer>

PictureTimedPreview::PictureTimedPreview(TPictureInfoForm& form, TVideoConverter::TImageData& item)
    : Form(form)
    , Item(item)
    , AnimateButton(PictureControls::Named(new TMyButton(&form), "AnimateButton"))
    , StopButton(PictureControls::Named(new TMyButton(&form), "StopButton"))
    , PlayTimer(PictureControls::Named(new QTimer(&form), "PlayTimer"))
{
    AnimateButton->setGeometry(177, 403, 82, 33);
    FormSkin::SetButtonPictures(AnimateButton, "PICTURE_ANIMATE");
    StopButton->setGeometry(259, 403, 83, 33);
    FormSkin::SetButtonPictures(StopButton, "PICTURE_STOP");
    QObject::connect(AnimateButton, &TMyButton::OnClick, &form, [this] { AnimateButtonClick(); });
    QObject::connect(StopButton, &TMyButton::OnClick, &form, [this] { StopButtonClick(); });
    QObject::connect(PlayTimer, &QTimer::timeout, &form, [this] { PlayTimerTimer(); });
    StopButton->SetEnable(false);
}

void PictureTimedPreview::AnimateButtonClick()
{
    if (Item.ImageList.empty())
        return;
    PlayPosition = 0;
    PlayTimer->stop();
    // Fractions of a millisecond are cut off, not rounded: 2.5 seconds give 2500.
    const int milliseconds = int(Form.Interval->Seconds() * 1000);
    PlayTimer->setInterval(milliseconds);
    // A timer of no length would show the pictures as fast as the loop runs: it does not run.
    if (milliseconds > 0)
        PlayTimer->start();
    Form.StripView->ShowPictureFile(PlayPosition);
    AnimateButton->SetEnable(false);
    StopButton->SetEnable(true);
}

void PictureTimedPreview::PlayTimerTimer()
{
    ++PlayPosition;
    // With three pictures, the first two turns show positions 1 and 2, and the third reaches 3 and
    // ends the preview.
    if (PlayPosition >= Item.ImageList.size()) {
        PlayTimer->stop();
        AnimateButton->SetEnable(true);
        return;
    }
    Form.StripView->ShowPictureFile(PlayPosition);
}

void PictureTimedPreview::StopButtonClick()
{
    PlayTimer->stop();
    AnimateButton->SetEnable(true);
}

void PictureTimedPreview::StopTimedPreview()
{
    // Without a running timer the buttons are left as they are.
    if (PlayTimer->isActive())
        StopButtonClick();
}

void PictureTimedPreview::Halt()
{
    PlayTimer->stop();
}
