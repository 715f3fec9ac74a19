#include "support/ShownPixels.h"

#include <xcb/xcb.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <cstdlib>
#include <memory>

namespace ShownPixels {

namespace {

// The layout of the server's 24-bit colour in 32-bit words, as libswscale names it (ffmpeg's x11grab takes
// the same); none for any other layout.
AVPixelFormat wordLayout(const xcb_setup_t* setup, uint8_t depth)
{
    if (depth != 24)
        return AV_PIX_FMT_NONE;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
        if (format.data->depth == depth && format.data->bits_per_pixel == 32)
            return setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_0RGB;
    }
    return AV_PIX_FMT_NONE;
}

} // namespace

QByteArray grey(const QString& display, const QRect& part)
{
    if (part.isEmpty())
        return {};
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display.toLocal8Bit().constData(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return {};
    xcb_connection_t* server = connection.get();
    const xcb_setup_t* setup = xcb_get_setup(server);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    // The root window's contents are what the screen shows, the pointer aside (the server draws it apart);
    // a part reaching off the screen gets an error and no image.
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(server,
            xcb_get_image(server, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(part.x()), int16_t(part.y()),
                uint16_t(part.width()), uint16_t(part.height()), ~0u),
            nullptr),
        &std::free);
    if (!image)
        return {};
    const AVPixelFormat layout = wordLayout(setup, image->depth);
    const int rowBytes = xcb_get_image_data_length(image.get()) / part.height();
    if (layout == AV_PIX_FMT_NONE || rowBytes < part.width() * 4)
        return {};

    // ffmpeg converts with libswscale's bicubic scaler, its default: the scaler chosen matters even at one
    // size (the fast bilinear one rounds the grey levels differently).
    const std::unique_ptr<SwsContext, decltype(&sws_freeContext)> conversion(
        sws_getContext(part.width(), part.height(), layout, part.width(), part.height(), AV_PIX_FMT_GRAY8, SWS_BICUBIC,
            nullptr, nullptr, nullptr),
        &sws_freeContext);
    if (!conversion)
        return {};
    QByteArray levels(qsizetype(part.width()) * part.height(), '\0');
    const uint8_t* const from[] = { xcb_get_image_data(image.get()) };
    const int fromStride[] = { rowBytes };
    uint8_t* const to[] = { reinterpret_cast<uint8_t*>(levels.data()) };
    const int toStride[] = { part.width() };
    if (sws_scale(conversion.get(), from, fromStride, 0, part.height(), to, toStride) != part.height())
        return {};
    return levels;
}

} // namespace ShownPixels
