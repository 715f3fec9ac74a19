/*
 * Plays the source side of an XDND drag on an X connection opened for one drop. drop() connects
 * and builds a Drag, whose constructor creates the source window, looks up the atoms and takes the
 * drag selection; run() then sends enter and position, and sends drop only if the target accepts.
 * While run() waits, answered() drains incoming events and also serves requests for the data, so
 * the target can fetch the list during either wait. The matching reply stays in m_answer for run()
 * to judge.
 */
#include "XdndDrop.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace XdndDrop {

namespace {

constexpr uint32_t XdndVersion = 5;

// Waits for the server's reply. The 0 passed for only_if_exists makes the server create a missing
// atom, so None comes back only when the request itself fails.
xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// One drag from a window of the test's own to the target, answering what the target asks of it.
class Drag {
public:
    Drag(xcb_connection_t* connection, xcb_window_t target, const QByteArray& uriList)
        : m_connection(connection)
        , m_target(target)
        , m_uriList(uriList)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        m_source = xcb_generate_id(connection);
        // The window is never mapped: it exists to own the selection and to be the address the
        // target replies to.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_source, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const std::pair<xcb_atom_t*, const char*> atoms[] = { { &m_enter, "XdndEnter" },
            { &m_position, "XdndPosition" }, { &m_status, "XdndStatus" }, { &m_drop, "XdndDrop" },
            { &m_finished, "XdndFinished" }, { &m_leave, "XdndLeave" }, { &m_selection, "XdndSelection" },
            { &m_copy, "XdndActionCopy" }, { &m_uriListType, "text/uri-list" }, { &m_targets, "TARGETS" } };
        for (const auto& [atom, name] : atoms)
            *atom = internedAtom(connection, name);
        // Ownership is taken before any drag message goes out, so a target that asks for the data
        // while the drag is still hovering gets an answer.
        xcb_set_selection_owner(connection, m_source, m_selection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    // Needs the connection still open; drop() declares the Drag after the connection, so it is
    // destroyed first.
    ~Drag()
    {
        xcb_destroy_window(m_connection, m_source);
        xcb_flush(m_connection);
    }
    Drag(const Drag&) = delete;
    Drag& operator=(const Drag&) = delete;

    bool run(QPoint onScreen)
    {
        // The version sits in the top byte (5 << 24 is 0x05000000). Bit 0 stays clear, meaning
        // that the types offered, at most three, are listed in the message itself.
        send(m_enter, { m_source, XdndVersion << 24, m_uriListType, 0, 0 });
        // x fills the high 16 bits and y the low: (300, 200) becomes 0x012C00C8. Both must lie
        // within 0 to 65535 to keep to their halves.
        send(m_position,
            { m_source, 0, (uint32_t(onScreen.x()) << 16) | uint32_t(onScreen.y()), XCB_CURRENT_TIME, m_copy });
        // Bit 0 of the status reply's second word means accepted. A timeout and a refusal both end
        // in a leave message, so the target can forget the drag.
        if (!JourneyProgram::waitFor([&] { return answered(m_status); }) || !(m_answer[1] & 1)) {
            send(m_leave, { m_source, 0, 0, 0, 0 });
            return false;
        }
        send(m_drop, { m_source, 0, XCB_CURRENT_TIME, 0, 0 });
        return JourneyProgram::waitFor([&] { return answered(m_finished); }) && (m_answer[1] & 1);
    }

private:
    void send(xcb_atom_t type, std::array<uint32_t, 5> data)
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = m_target;
        message.type = type;
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(m_connection, 0, m_target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }

    // Handles what the server has brought; true once a message of the type came (its data in m_answer).
    bool answered(xcb_atom_t type)
    {
        bool came = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            // The top bit marks events sent by another client: a sent client message arrives as
            // 161 and masks to 33.
            const uint8_t kind = event->response_type & 0x7f;
            if (kind == XCB_SELECTION_REQUEST)
                hand(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
            if (kind == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                // Messages of other types are discarded, and if several match, the last one's data
                // remains.
                if (message->type == type) {
                    std::copy(message->data.data32, message->data.data32 + 5, m_answer.begin());
                    came = true;
                }
            }
            std::free(event);
        }
        return came;
    }

    // Gives the addresses (or the list of what can be given) to the program that asks for them.
    void hand(const xcb_selection_request_event_t& request)
    {
        xcb_atom_t property = request.property;
        if (request.target == m_uriListType) {
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, m_uriListType, 8,
                uint32_t(m_uriList.size()), m_uriList.constData());
        } else if (request.target == m_targets) {
            const xcb_atom_t offered[] = { m_targets, m_uriListType };
            xcb_change_property(
                m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, 2, offered);
        } else {
            // A None property tells the requestor that the conversion was refused.
            property = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t notify {};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        // Goes out after the property is written, because the requestor reads the property on
        // receiving this notice.
        xcb_send_event(
            m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_flush(m_connection);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_target;
    QByteArray m_uriList;
    xcb_window_t m_source = 0;
    xcb_atom_t m_enter = 0, m_position = 0, m_status = 0, m_drop = 0, m_finished = 0, m_leave = 0, m_selection = 0,
               m_copy = 0, m_uriListType = 0, m_targets = 0;
    std::array<uint32_t, 5> m_answer {};
};

} // namespace

QByteArray uriList(const QList<QByteArray>& paths)
{
    QByteArray list;
    for (const QByteArray& path : paths)
        list += "file://" + path.toPercentEncoding("/") + "\r\n";
    return list;
}

bool drop(const JourneyProgram::Window& window, QPoint inside, const QByteArray& uriList)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    // xcb_connect returns an object even on failure, so the error is asked for here instead of
    // testing for null.
    if (xcb_connection_has_error(connection.get()))
        return false;
    Drag drag(connection.get(), xcb_window_t(window.id), uriList);
    return drag.run(window.at(inside));
}

} // namespace XdndDrop
