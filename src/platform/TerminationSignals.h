#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// Turns the signals that ask a program to end (SIGTERM as a desktop session ends its programs, SIGINT,
// SIGHUP) into `received`, emitted by the event loop of the thread that made the object, so that the
// program can end its work as it does for the user before it quits. The handler only writes the signal's
// number into a pipe; everything else happens in the loop.
//
// One object at a time in the process (a second one is refused: `watching` is false); while it lives, the
// signals no longer end the process by themselves. Destroying it gives the signals back the handling they
// had before.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Whether the signals are caught; false when the pipe could not be made or another object watches.
    bool watching() const { return m_notifier != nullptr; }

signals:
    // One of the signals arrived; one emission per delivered signal.
    void received(int signalNumber);

private:
    void readSignals();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
