#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// The stored form of a skin image: its pixels as they are in memory, behind a small header (a mark, width,
// height, bytes per line and pixel format, each a 32-bit little-endian number). Reading one is a copy,
// where decoding a compressed picture format cost the program most of its start; the resource compiler
// compresses the stored images instead, with a method that unpacks many times faster.
QByteArray EncodeSkinImage(const QImage& image);

// The image of stored bytes; a null image when they are not one (wrong mark, format or length).
QImage DecodeSkinImage(QByteArrayView bytes);
