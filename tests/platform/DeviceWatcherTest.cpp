/*
 * Checks how mount table text becomes a list of device roots, and how the difference between two
 * such lists reaches subscribers as WM_DEVICECHANGE messages. Both functions take literal input,
 * so no device has to come or go. Delivery runs through Qt's event queue, so the tests call
 * processEvents before they look at what a subscriber received. The subscriptions are static and
 * shared by the tests, which is why a subscriber still registered at the end is unsubscribed.
 */
#include "platform/DeviceWatcher.h"

#include "platform/WindowMessage.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps one line per device change, the wParam in hex and then the root, such as "8004 /media/A/".
class Subscriber : public MessageReceiver {
public:
    QStringList received;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        if (message.message() == WM_DEVICECHANGE)
            received.append(
                QStringLiteral("%1 %2").arg(message.wParam().toInt(), 0, 16).arg(message.lParam().toString()));
    }
};

} // namespace

TEST(DeviceWatcher, ReadsTheMountPointsOfDeviceNodes)
{
    // Mount tables write special characters in octal: \040 is a space, \134 a backslash. The sysfs
    // and tmpfs lines must yield no root.
    const QByteArray table = "sysfs /sys sysfs rw 0 0\n"
                             "/dev/sda1 / ext4 rw 0 0\n"
                             "/dev/sr0 /media/anna/MY\\040MOVIE iso9660 ro 0 0\n"
                             "tmpfs /run tmpfs rw 0 0\n"
                             "/dev/sr1 /media/anna/back\\134slash udf ro 0 0\n"
                             "\n";
    EXPECT_EQ(DeviceWatcher::deviceRoots(table),
        QStringList({ QStringLiteral("/"), QStringLiteral("/media/anna/MY MOVIE/"),
            QStringLiteral("/media/anna/back\\slash/") }));
    EXPECT_TRUE(DeviceWatcher::deviceRoots("broken\n").isEmpty());
}

TEST(DeviceWatcher, PostsRemovalsThenArrivalsToEverySubscriber)
{
    Subscriber first;
    auto gone = std::make_unique<Subscriber>();
    Subscriber unsubscribed;
    DeviceWatcher::subscribe(&first);
    // Subscribing twice must not double the messages: the list expected below holds each one once.
    DeviceWatcher::subscribe(&first);
    DeviceWatcher::subscribe(gone.get());
    DeviceWatcher::subscribe(&unsubscribed);
    DeviceWatcher::unsubscribe(&unsubscribed);
    // Destroyed while still subscribed, so the post below must cope with a receiver that is gone.
    gone.reset();
    // "/" stands in both lists and posts nothing; A and B are only in the old list (8004), C and D
    // only in the new one (8000).
    DeviceWatcher::postChanges({ QStringLiteral("/"), QStringLiteral("/media/A/"), QStringLiteral("/media/B/") },
        { QStringLiteral("/media/C/"), QStringLiteral("/"), QStringLiteral("/media/D/") });
    QCoreApplication::processEvents();
    EXPECT_EQ(first.received,
        QStringList({ QStringLiteral("8004 /media/A/"), QStringLiteral("8004 /media/B/"),
            QStringLiteral("8000 /media/C/"), QStringLiteral("8000 /media/D/") }));
    EXPECT_TRUE(unsubscribed.received.isEmpty());
    DeviceWatcher::unsubscribe(&first);
}

TEST(DeviceWatcher, AnUnchangedMountTablePostsNothing)
{
    Subscriber window;
    DeviceWatcher::subscribe(&window);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    DeviceWatcher::postChanges({ QStringLiteral("/") }, { QStringLiteral("/") });
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.received.isEmpty());
    DeviceWatcher::unsubscribe(&window);
}
