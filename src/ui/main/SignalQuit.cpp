#include "ui/main/SignalQuit.h"

#include "platform/DebugLog.h"
#include "ui/dialogs/ProcessForm.h"

#include <QCoreApplication>

#include <utility>

namespace {

// Ends the main loop and every modal window's loop inside it, whatever window is open.
void endEveryLoop()
{
    QCoreApplication::exit(0);
}

} // namespace

SignalQuit::SignalQuit(std::function<TProcessForm*()> progressWindow)
    : m_progressWindow(std::move(progressWindow))
{
    connect(&m_signals, &TerminationSignals::received, this, &SignalQuit::onSignal);
}

void SignalQuit::onSignal()
{
    if (std::exchange(m_ending, true))
        return;
    DebugLog::send(QStringLiteral("The program is asked to end"));
    TProcessForm* progress = m_progressWindow();
    if (progress && progress->StopRunForQuit()) {
        connect(progress, &QDialog::finished, this, endEveryLoop);
        return;
    }
    endEveryLoop();
}
