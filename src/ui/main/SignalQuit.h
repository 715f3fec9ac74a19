#pragma once

#include "platform/TerminationSignals.h"

#include <QObject>

#include <functional>

class TProcessForm;

// Ends the program when the system asks it to end (SIGTERM as a desktop session ends, SIGINT, SIGHUP): a
// run going on is stopped as the user's Stop stops it (its engine ended, its unfinished output and its
// work folder removed), and once it has ended every event loop ends, the program's main loop with them,
// so that the program goes through its usual end. A request while the program is already ending is not
// repeated.
class SignalQuit : public QObject {
    Q_OBJECT

public:
    // `progressWindow` gives the progress window once it exists, null before.
    explicit SignalQuit(std::function<TProcessForm*()> progressWindow);

private:
    void onSignal();

    TerminationSignals m_signals;
    std::function<TProcessForm*()> m_progressWindow;
    bool m_ending = false;
};
