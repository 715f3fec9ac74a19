/*
 * Carries signals from an asynchronous handler to Qt's event loop through a non-blocking pipe. The
 * constructor makes the pipe, then installs the handler and keeps the earlier actions; a notifier
 * on the read end runs readSignals, which emits once per byte. Pipe ends and earlier actions
 * belong to the whole process, so only an object that has a notifier undoes them.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array Watched { SIGTERM, SIGINT, SIGHUP };

// The pipe's write end for the handler; -1 while no object watches.
std::atomic<int> writeEnd { -1 };
int readEnd = -1;
std::array<struct sigaction, Watched.size()> earlier {};

void onSignal(int number)
{
    // write may change errno, which the interrupted code may be about to test.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    const int fd = writeEnd.load();
    // A full pipe already holds requests enough to end the program.
    if (fd >= 0) {
        const ssize_t written = ::write(fd, &byte, 1);
        static_cast<void>(written);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (writeEnd.load() >= 0)
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd = ends[0];
    writeEnd.store(ends[1]);
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < Watched.size(); ++i)
        ::sigaction(Watched[i], &action, &earlier[i]);
    m_notifier = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    m_notifier.reset();
    // The earlier handling returns before the pipe closes, so no later signal writes to a closed
    // descriptor.
    for (size_t i = 0; i < Watched.size(); ++i)
        ::sigaction(Watched[i], &earlier[i], nullptr);
    ::close(writeEnd.exchange(-1));
    ::close(readEnd);
    readEnd = -1;
}

void TerminationSignals::readSignals()
{
    unsigned char numbers[16];
    // An empty pipe gives -1 instead of waiting, which ends the loop.
    for (ssize_t count; (count = ::read(readEnd, numbers, sizeof numbers)) > 0;) {
        for (ssize_t i = 0; i < count; ++i)
            emit received(numbers[i]);
    }
}
