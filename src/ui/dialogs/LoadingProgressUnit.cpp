/*
 * Runs a modal busy window whose bar is moved by a timer. ShowLoading blocks in exec() while the
 * timer ticks, so CloseLoading has to be called from code that runs inside that event loop. The
 * timer's active state doubles as the mark that the window is up.
 */
#include "ui/dialogs/LoadingProgressUnit.h"

#include "controls/MyButton.h"
#include "ui/dialogs/BusyBar.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormPlacement.h"
#include "ui/dialogs/FormSkin.h"

#include <QCloseEvent>
#include <QLabel>

TLoadingProgressForm::TLoadingProgressForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(438, 132);
    ButtonMin->hide();
    ButtonClose->hide();
    laodingProgressBar = new BusyBar(this);
    laodingProgressBar->setGeometry(21, 56, 396, 17);
    ProgressTimer = new QTimer(this);
    ProgressTimer->setInterval(10);
    connect(ProgressTimer, &QTimer::timeout, this, &TLoadingProgressForm::ProgressTimerTimer);
    Image2 = new FormPicture(this, false, true);
    Image2->setGeometry(rect());
    Image2->SetPicture(FormSkin::Picture("LOADING_BACKGROUND"));
    Anchors->Set(Image2, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    // Later siblings lie above earlier ones, so the picture would cover the bar; the label is
    // created afterwards and needs no such step.
    Image2->stackUnder(laodingProgressBar);
    LoadLabel = new QLabel(this);
    LoadLabel->setTextFormat(Qt::PlainText);
    LoadLabel->setGeometry(41, 33, 375, LoadLabel->fontMetrics().height());
    ApplyLanguage();
}

void TLoadingProgressForm::ApplyLanguage() { }

void TLoadingProgressForm::ProgressTimerTimer()
{
    laodingProgressBar->SetPosition(laodingProgressBar->Position() + 20);
}

void TLoadingProgressForm::ShowLoading(const QString& text)
{
    LoadLabel->setText(text);
    // A second call while the window is up must not enter exec() again.
    if (ProgressTimer->isActive())
        return;
    ProgressTimer->start();
    exec();
}

void TLoadingProgressForm::CloseLoading()
{
    // Stopping the timer also clears the mark ShowLoading tests, so the next call opens the window
    // again.
    ProgressTimer->stop();
    done(ModalResult::Cancel);
}

void TLoadingProgressForm::FormShow()
{
    CentreWindowOver(this, ApplicationMainWindow());
}

void TLoadingProgressForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
