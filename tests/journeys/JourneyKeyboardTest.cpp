// The journeys' own X server sends each key as often as it was typed: on a busy machine the release of a typed
// key can come long after its press, and a server that repeats held keys then sends it again ("127.0.0..1").

#include "support/PrivateXServer.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

TEST(JourneyKeyboard, TheServerRepeatsNoKeyHeldDown)
{
    const PrivateXServer server;
    ASSERT_FALSE(server.display().isEmpty());
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(server.display().toLocal8Bit().constData(), nullptr), &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0) << "no connection to " << qPrintable(server.display());
    const std::unique_ptr<xcb_get_keyboard_control_reply_t, decltype(&std::free)> control(
        xcb_get_keyboard_control_reply(connection.get(), xcb_get_keyboard_control(connection.get()), nullptr),
        &std::free);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->global_auto_repeat, XCB_AUTO_REPEAT_MODE_OFF);
}
