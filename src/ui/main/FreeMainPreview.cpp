/*
 * Puts the preview's buttons into one of four states: playing, stopped, paused or idle. Each
 * setter records the state, swaps the pictures of the stop and pause buttons, then enables what
 * that state allows. The stop button doubles as the play button and the pause button as the
 * continue button, so pictures and state must change together.
 */
#include "ui/main/FreeMain.h"

#include "controls/MyButton.h"
#include "ui/dialogs/FormSkin.h"

// The preview's buttons work only with a player; without one they stay disabled in every state.

void TFreeMain::ShowPreviewButtons(const char* stopStem, const char* pauseStem)
{
    FormSkin::SetButtonPictures(ButtonStop, stopStem);
    FormSkin::SetButtonPictures(ButtonPause, pauseStem);
}

void TFreeMain::SetPreviewPlaying()
{
    PreviewState = psPlaying;
    ShowPreviewButtons("STOP", "PAUSE");
    ButtonStop->SetEnable(Player);
    ButtonPause->SetEnable(Player);
    MyButtonShot->SetEnable(Player);
}

void TFreeMain::SetPreviewStopped()
{
    PreviewState = psStopped;
    ShowPreviewButtons("PLAYBACK", "PAUSE");
    ButtonStop->SetEnable(Player);
    ButtonPause->SetEnable(false);
    MyButtonShot->SetEnable(false);
}

void TFreeMain::SetPreviewPaused()
{
    PreviewState = psPaused;
    ShowPreviewButtons("STOP", "CONTINUE");
    ButtonStop->SetEnable(Player);
    ButtonPause->SetEnable(Player);
    MyButtonShot->SetEnable(false);
}

void TFreeMain::SetPreviewIdle()
{
    PreviewState = psIdle;
    ShowPreviewButtons("PLAYBACK", "PAUSE");
    ButtonStop->SetEnable(false);
    ButtonPause->SetEnable(false);
    // The shot button is never switched on here: it stays enabled only if it already was, for
    // instance when playing goes straight to idle.
    MyButtonShot->SetEnable(MyButtonShot->Enable() && Player);
    ButtonPicSavePath->SetEnable(Player);
}
