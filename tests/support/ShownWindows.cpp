#include "support/ShownWindows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ShownWindows {

namespace {

// A reply of the server, freed with its holder.
template <typename Reply> using Answer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Answer<Reply> answer(Reply* reply)
{
    return Answer<Reply>(reply, &std::free);
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    const auto reply = answer(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The text of a property asked for with `cookie`; empty when the window has none.
QString propertyText(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    const auto reply = answer(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 8)
        return {};
    return QString::fromUtf8(
        static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
}

// The requests for one window, all sent before the first answer is read: one wait for the whole look.
struct Asked {
    xcb_window_t id;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_get_property_cookie_t netName;
    xcb_get_property_cookie_t name;
};

} // namespace

QList<JourneyProgram::Window> topLevel(const QString& display)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display.toLocal8Bit().constData(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return {};
    xcb_connection_t* server = connection.get();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(server)).data->root;
    const xcb_atom_t netName = atomNamed(server, "_NET_WM_NAME");
    const auto tree = answer(xcb_query_tree_reply(server, xcb_query_tree(server, root), nullptr));
    if (!tree)
        return {};

    // The children come bottom to top.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    std::vector<Asked> asked;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t id = children[i];
        asked.push_back({ id, xcb_get_window_attributes(server, id), xcb_get_geometry(server, id),
            xcb_get_property(server, 0, id, netName, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            xcb_get_property(server, 0, id, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024) });
    }
    QList<JourneyProgram::Window> shown;
    for (const Asked& window : asked) {
        const auto attributes = answer(xcb_get_window_attributes_reply(server, window.attributes, nullptr));
        const auto geometry = answer(xcb_get_geometry_reply(server, window.geometry, nullptr));
        QString title = propertyText(server, window.netName);
        const QString plainTitle = propertyText(server, window.name);
        // A window that went between the questions has no answers.
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        if (title.isEmpty())
            title = plainTitle;
        // A top-level's position is relative to the root, that is on the screen.
        shown.append({ window.id, title, QRect(geometry->x, geometry->y, geometry->width, geometry->height) });
    }
    return shown;
}

} // namespace ShownWindows
