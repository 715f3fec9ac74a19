/*
 * Checks that messages posted with postWindowMessage() reach a MessageReceiver through the event
 * loop of its own thread, in order and with their values. A Recorder notes what arrives; the tests
 * post first and then let TestSupport::waitFor() wait for the delivery.
 */
#include "platform/WindowMessage.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Recorder : public MessageReceiver {
public:
    struct Received {
        unsigned message;
        QVariant wParam;
        QVariant lParam;
        bool onOwnThread;
    };
    QList<Received> received;

protected:
    // Comparing the current thread with the receiver's own shows where the delivery happened,
    // which the message itself cannot tell.
    void onWindowMessage(const WindowMessage& message) override
    {
        received.append(
            Received { message.message(), message.wParam(), message.lParam(), QThread::currentThread() == thread() });
    }
};

} // namespace

TEST(WindowMessage, PostedFromAnotherThreadArrivesInOrderWithItsValues)
{
    Recorder window;
    QThread* worker = QThread::create([&window] {
        postWindowMessage(&window, WM_USER + 3151);
        postWindowMessage(&window, WM_USER + 3153, 0, QStringLiteral("copied text"));
        postWindowMessage(&window, WM_USER + 3154, 17, 0);
    });
    worker->start();
    // The worker has ended and is deleted before anything is checked, so the messages and the
    // copied text must outlive the thread that posted them.
    worker->wait();
    delete worker;
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.received.size() == 3; }))
        << "received " << window.received.size() << " of 3";
    EXPECT_EQ(window.received[0].message, 0x0400u + 3151);
    EXPECT_EQ(window.received[1].lParam.toString(), QStringLiteral("copied text"));
    EXPECT_EQ(window.received[2].wParam.toInt(), 17);
    for (const auto& r : window.received)
        EXPECT_TRUE(r.onOwnThread);
}

// A job may post to a window that is gone or to none: nothing arrives anywhere. Events that are no
// message keep their usual handling.
TEST(WindowMessage, OnlyMessagesPostedToTheWindowReachIt)
{
    Recorder window;
    auto gone = std::make_unique<Recorder>();
    postWindowMessage(gone.get(), WM_USER + 1);
    // The window goes while its message is still waiting.
    gone.reset();
    postWindowMessage(nullptr, WM_USER + 2);
    QCoreApplication::postEvent(&window, new QEvent(QEvent::User));
    // Posted last as a marker: once it arrives, the earlier posts have had their turn.
    postWindowMessage(&window, WM_USER + 3, 5);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !window.received.isEmpty(); })) << "nothing received";
    ASSERT_EQ(window.received.size(), 1);
    EXPECT_EQ(window.received[0].message, WM_USER + 3);
    EXPECT_EQ(window.received[0].wParam.toInt(), 5);
}
