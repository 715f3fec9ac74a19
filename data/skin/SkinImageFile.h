#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// The stored form of a skin image: its pixels as they are in memory, behind a small header (a mark, width,
// height, bytes per line and pixel format, each a 32-bit little-endian number). Reading one is a copy,
// where decoding a compressed picture format cost the program most of its start. The resources are kept
// uncompressed, so that the program reads an image straight from its own mapped file.
QByteArray EncodeSkinImage(const QImage& image);

// The image of stored bytes; a null image when they are not one (wrong mark, format or length).
QImage DecodeSkinImage(QByteArrayView bytes);

// The image of stored bytes that stay in place for the whole run (an uncompressed resource compiled into the
// program), read where they are: nothing is copied, and only the pages of the pixels that get drawn are ever
// brought into memory. Pixels not aligned for the image are copied as DecodeSkinImage does; a null image as
// there.
QImage MapSkinImage(QByteArrayView bytes);
