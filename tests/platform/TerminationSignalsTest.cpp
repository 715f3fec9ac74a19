#include "platform/TerminationSignals.h"

#include "support/TestSupport.h"

#include <QList>

#include <gtest/gtest.h>

#include <csignal>

// Each signal that asks the program to end arrives through the event loop, and the process lives on.
TEST(TerminationSignals, EachEndingSignalArrivesInTheLoopInsteadOfEndingTheProcess)
{
    TerminationSignals watcher;
    ASSERT_TRUE(watcher.watching());
    QList<int> received;
    QObject::connect(&watcher, &TerminationSignals::received, [&](int number) { received.append(number); });
    const QList<int> sent { SIGTERM, SIGINT, SIGHUP, SIGTERM };
    for (const int number : sent)
        ASSERT_EQ(::raise(number), 0);
    // Nothing is handled inside the signal handler: the numbers wait for the loop.
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(TestSupport::waitFor([&] { return received.size() == sent.size(); }))
        << "received " << received.size() << " of " << sent.size();
    EXPECT_EQ(received, sent);
}

// One watcher at a time; the signals' earlier handling comes back when it goes.
TEST(TerminationSignals, ASecondWatcherIsRefusedAndTheEarlierHandlingComesBack)
{
    struct sigaction before { };
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    {
        TerminationSignals first;
        ASSERT_TRUE(first.watching());
        const TerminationSignals second;
        EXPECT_FALSE(second.watching());
        struct sigaction during { };
        ASSERT_EQ(::sigaction(SIGTERM, nullptr, &during), 0);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after { };
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    // A new watcher can take over once the first has gone.
    const TerminationSignals again;
    EXPECT_TRUE(again.watching());
}
