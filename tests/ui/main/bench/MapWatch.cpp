#include "MapWatch.h"

#include <QDeadlineTimer>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

MapWatch::MapWatch(const QString& display)
    : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
{
    if (!isValid())
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_name = atom(m_connection, "_NET_WM_NAME");
    m_utf8 = atom(m_connection, "UTF8_STRING");
}

MapWatch::~MapWatch()
{
    xcb_disconnect(m_connection);
}

bool MapWatch::isValid() const
{
    return m_connection && xcb_connection_has_error(m_connection) == 0;
}

void MapWatch::forget()
{
    // A round trip: every event the server sent before it is in the queue.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
}

JourneyProgram::Window MapWatch::waitForMapped(const JourneyProgram::WindowTest& which, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (isValid()) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            if (!mapped)
                continue;
            const JourneyProgram::Window described = describe(window);
            if (which(described))
                return described;
        }
        if (deadline.hasExpired())
            return {};
        pollfd waiting { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
        ::poll(&waiting, 1, int(deadline.remainingTime()));
    }
    return {};
}

JourneyProgram::Window MapWatch::describe(xcb_window_t window)
{
    const xcb_get_geometry_cookie_t place = xcb_get_geometry(m_connection, window);
    const xcb_get_property_cookie_t title = xcb_get_property(m_connection, 0, window, m_name, m_utf8, 0, 1024);
    JourneyProgram::Window described;
    described.id = window;
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(m_connection, place, nullptr), &std::free);
    if (geometry)
        described.place = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> name(
        xcb_get_property_reply(m_connection, title, nullptr), &std::free);
    if (name)
        described.title = QString::fromUtf8(
            static_cast<const char*>(xcb_get_property_value(name.get())), xcb_get_property_value_length(name.get()));
    return described;
}
