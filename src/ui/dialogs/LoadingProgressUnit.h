#pragma once

#include "ui/dialogs/YDVariableUnit.h"

#include <QTimer>

class BusyBar;
class QLabel;

// The single modal busy window shown while the media files of a new source are read: one line of text over
// a running bar, no title-strip buttons. Its owner starts it with a text and ends it; the window manager
// cannot close it, so no loading is left without its window.
class TLoadingProgressForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TLoadingProgressForm(QWidget* owner);

    // The text always comes from the owner.
    void ApplyLanguage() override;
    // One tick of ProgressTimer: the bar moves on by 20.
    void ProgressTimerTimer();

    // Sets the text. When the window is not up yet (ProgressTimer off), starts the timer and shows the
    // window modally: the call returns when CloseLoading ends it. While it is up, only the text changes.
    void ShowLoading(const QString& text);
    // Stops the timer and closes the window.
    void CloseLoading();

    BusyBar* laodingProgressBar;
    QTimer* ProgressTimer;
    class FormPicture* Image2;
    QLabel* LoadLabel;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
};
