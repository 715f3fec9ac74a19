#include "FakeClick.h"

#include <xcb/xtest.h>

namespace {

constexpr uint8_t LeftButton = 1;
constexpr uint8_t AbsoluteMotion = 0;
constexpr uint8_t AnyDevice = 0;

} // namespace

FakeClick::FakeClick(const QString& display)
    : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
{
    if (xcb_connection_has_error(m_connection) != 0)
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &xcb_test_id);
    m_extension = extension && extension->present;
}

FakeClick::~FakeClick()
{
    xcb_disconnect(m_connection);
}

bool FakeClick::isValid() const
{
    return m_extension && xcb_connection_has_error(m_connection) == 0;
}

void FakeClick::clickAt(QPoint onScreen)
{
    const auto x = int16_t(onScreen.x());
    const auto y = int16_t(onScreen.y());
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, AbsoluteMotion, XCB_CURRENT_TIME, m_root, x, y, AnyDevice);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, LeftButton, XCB_CURRENT_TIME, m_root, 0, 0, AnyDevice);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, LeftButton, XCB_CURRENT_TIME, m_root, 0, 0, AnyDevice);
    xcb_flush(m_connection);
}
