#pragma once

#include <QRect>
#include <QSize>

class TPlayerCore;
class TVideoEditForm;

// The live preview of the video edit window: the item played through the preview player in the window's
// play area, the play, pause and skip buttons, the position on the time bar, and the still picture while
// nothing plays. The window is the player's owner window and passes its report on to UpdateFromPlayer.
class VideoEditPreview {
public:
    explicit VideoEditPreview(TVideoEditForm& form);

    // The preview's start as the window opens: the window's handlers go into the player, an earlier
    // preview is stopped and this one started.
    void TimerPlayTimer();
    void PlayButtonClick();
    void MyButton1Click();
    void TimerBarCurTimerChange();
    void ShowStopped();
    void ShowPlaying();
    void ShowPaused();
    // The player's progress handler: position in seconds; the cache figure is not used.
    void OnPlayProgress(int position, int cacheStatus);
    // The player's finished handler.
    void ResetPreview();
    // The preview's part of closing: a paused or playing preview ends stopped, and no handler of the
    // player names the window any more.
    void StopPreview();
    // WM_USER+3519: the item's description takes the player's length and picture size, the preview area
    // fits the picture, and the crop page is filled.
    void UpdateFromPlayer();
    // The still picture shown while the preview is stopped: the item's thumbnail, scaled into the laid-out
    // preview area at its proportions; none when the item has none.
    void ShowItemPicture();
    // Where the picture shows in the preview box: the area fitted to the picture's shape once the player has
    // reported it, whether the player draws there or the still picture stands in for it after a stop; the
    // area as placed until then.
    QRect PictureArea() const;

    TPlayerCore* PlayerCore = nullptr; // taken when the preview starts
    int PlayState;
    int VideoWidth = 0; // picture size reported by the player, upright; 0 until known
    int VideoHeight = 0;
    QSize ShownSize; // the size that picture is shown at; empty until known
    QRect PlayAreaBounds; // the preview area as laid out, in the preview box

private:
    // Sets the play button's pressed, normal and hover pictures from "<stem>_DOWN", "_NOR", "_ON".
    void SetPlayButtonPictures(const char* stem);
    // The play button's start of a preview from stopped.
    void StartPreview();
    // Seeks to the trim bar's marker; a seek resumes a paused preview. Nothing without a player or a duration.
    void SeekToMarker();
    // The preview area at the shape the picture is shown at, centred in its laid-out bounds.
    void FitPlayArea();

    TVideoEditForm& Form;
};
