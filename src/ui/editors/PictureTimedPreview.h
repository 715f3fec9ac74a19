#pragma once

#include <cstddef>

class QTimer;
class TMyButton;
class TPictureInfoForm;

namespace TVideoConverter {
class TImageData;
} // namespace TVideoConverter

// The slideshow editor's timed preview: the item's pictures shown large one after another at the interval,
// started by Animate and ended by Stop or after the last picture's turn. It owns the two buttons and the
// timer, whose turns arrive through the event loop. UI thread.
class PictureTimedPreview {
public:
    PictureTimedPreview(TPictureInfoForm& form, TVideoConverter::TImageData& item);

    void AnimateButtonClick();
    void PlayTimerTimer();
    void StopButtonClick();
    // Stops a running preview as Stop does: the list it walks is about to change.
    void StopTimedPreview();
    // The editor closes: the timer stops, the buttons stay.
    void Halt();

private:
    TPictureInfoForm& Form;
    TVideoConverter::TImageData& Item;
    TMyButton* AnimateButton;
    TMyButton* StopButton;
    QTimer* PlayTimer;
    size_t PlayPosition = 0;
};
