#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <cstddef>
#include <memory>

class AutoSizeLabel;
class PictureBox;
class PreviewPlayArea;
class QTimer;
class QWidget;
class TBarListManage;
class TCustomBarList;
class TMyButton;
class TMyMusicProgressBar;
class TPlayerCore;
namespace TVideoConverter {
class TDataBase;
class TImageData;
} // namespace TVideoConverter

// The main window's preview panel: the centre picture, the embedded player with its position bar and
// buttons, and the slideshow a photo-folder row plays instead of the player.
//
// Owns: the controls it builds inside the framed preview panel it is given, and the slideshow timer.
// Given: the window the player reports to (whose message hub hands its WM_USER+3519 back here), the
// window's job list and its current row, the row it previews. The player is the program's single player
// core, held from construction to EndPreview.
class MainPreview : public QObject {
    Q_OBJECT

public:
    enum PreviewStates { psPlaying = 0, psStopped = 1, psPaused = 2, psIdle = 3 };

    // Builds the controls into `panel`, shows the logo and claims the player in the stopped state. The job
    // list is read through the window's own pointer: there is none before it is made and after the
    // shut-down.
    MainPreview(
        QWidget& window, QWidget* panel, TBarListManage* const& jobList, const QPointer<TCustomBarList>& currentRow);

    void SetPreviewPlaying();
    void SetPreviewStopped();
    void SetPreviewPaused();
    void SetPreviewIdle();
    // Play/Stop, Pause/Continue, the bar's seek, the snapshot and the snapshot-folder button; a photo-folder
    // row plays as a slideshow on PictureTimer instead of the player.
    void ButtonStopClick(QWidget* sender = nullptr);
    void ButtonPauseClick(QWidget* sender = nullptr);
    void VideoProgressVolumeChange(QWidget* sender = nullptr);
    void MyButtonShotClick(QWidget* sender = nullptr);
    void ButtonPicSavePathClick(QWidget* sender = nullptr);
    void PictureTimerTimer();
    // The player's handlers and its WM_USER+3519 (title length and picture size known).
    void OnPreviewProgress(int position, int cacheStatus);
    void OnPreviewFinished();
    void OnPlayerInfo();
    // Stops a player preview (a paused one is continued first) and shows the stopped state; the slideshow
    // timer is left alone. Used by Run, the view reset and the shut-down.
    void StopPreview();
    // Stores the preview's handlers in the player (when there is one), taking them back from another window.
    void ClaimPlayerHandlers();
    // Back to the logo with Play and the snapshot off and any player preview stopped.
    void ResetPicture();
    // After rows went: the preview and the slideshow of an item that no row shows any more stop.
    void StopPreviewOfRemovedItems();
    // Shut-down: slideshow and preview stopped, handlers cleared, the player freed.
    void EndPreview();

    QWidget* Panel1;
    PreviewPlayArea* PanelPlayArea;
    PictureBox* ImageBigScreenshot;
    TMyMusicProgressBar* VideoProgress;
    AutoSizeLabel* LabelPlayTime;
    TMyButton* ButtonStop;
    TMyButton* ButtonPause;
    TMyButton* MyButtonShot;
    TMyButton* ButtonPicSavePath;
    QTimer* PictureTimer;

    QImage LogoPicture; // "PLAY_LOGO"; null when missing
    TPlayerCore* Player = nullptr; // not owned; none until the preview player exists
    int PreviewState = psIdle;
    std::shared_ptr<TVideoConverter::TDataBase> PreviewItem; // held while it plays
    int PlayAreaWidth = 0;
    int PlayAreaHeight = 0;
    int PlayAreaTop = 0;
    int PreviewDuration = 0; // seconds, fixed when a preview starts
    // The photo-folder item the slideshow walks and the index of its next picture.
    std::shared_ptr<TVideoConverter::TImageData> SlideshowItem; // held while it shows
    size_t PicturePosition = 0;

private:
    void BuildControls(QWidget* panel);
    void ConnectControls();
    void ShowPreviewButtons(const char* stopStem, const char* pauseStem);
    void StartPlayerPreview(TCustomBarList* row);
    void StartSlideshow(TCustomBarList* row);
    void StopSlideshow();

    QWidget& Window;
    TBarListManage* const& JobList;
    const QPointer<TCustomBarList>& CurrentRow;
};
