#include "ui/main/FreeMain.h"

#include "controls/MyScrollBar.h"
#include "ui/joblist/CustomBarManager.h"

#include <QTimer>
#include <QWindowStateChangeEvent>

void TFreeMain::WndProc(const WindowMessage& message)
{
    TYDVariableForm::WndProc(message);
}

void TFreeMain::changeEvent(QEvent* event)
{
    TYDVariableForm::changeEvent(event);
    // Leaving the minimised state is the system's "restore": the timer's next tick makes the window opaque.
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            Timer1->start();
    }
}

void TFreeMain::OnListScrolled(int offset)
{
    if (offset == 0) {
        ProgressMyScrollBar->SetPosition(0);
        return;
    }
    const int span = JobList->GetContentHeight() - JobList->height();
    // Nothing to scroll: the bar stays at its top.
    if (span <= 0) {
        ProgressMyScrollBar->SetPosition(0);
        return;
    }
    const double range = ProgressMyScrollBar->GetMax() - ProgressMyScrollBar->GetMin();
    ProgressMyScrollBar->SetPosition(int(range * offset / span));
}
