#include "ui/main/SessionBusOpening.h"

#include <QDBusConnection>

#include <system_error>

SessionBusOpening::SessionBusOpening()
{
    try {
        m_opening = std::thread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error&) {
        // No thread to spare: the bus is opened when it is first needed, as without this.
    }
}

SessionBusOpening::~SessionBusOpening()
{
    if (m_opening.joinable())
        m_opening.join();
}
