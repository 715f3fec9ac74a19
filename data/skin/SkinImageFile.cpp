#include "skin/SkinImageFile.h"

#include <QtEndian>

#include <array>
#include <cstring>
#include <optional>

namespace {

constexpr std::array<char, 4> Mark { 'V', 'S', 'K', '1' };
constexpr qsizetype FieldCount = 4;
constexpr qsizetype HeaderSize = qsizetype(Mark.size()) + FieldCount * qsizetype(sizeof(quint32));
// Far beyond any skin picture; keeps a damaged header from asking for a huge image.
constexpr quint32 MaximumSide = 16384;

quint32 field(QByteArrayView bytes, qsizetype index)
{
    return qFromLittleEndian<quint32>(bytes.data() + Mark.size() + index * qsizetype(sizeof(quint32)));
}

void appendField(QByteArray& bytes, quint32 value)
{
    const quint32 stored = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&stored), sizeof(stored));
}

struct Header {
    int width;
    int height;
    qsizetype bytesPerLine;
    QImage::Format format;
};

// The header of stored bytes whose length matches it; none when they are not an image.
std::optional<Header> readHeader(QByteArrayView bytes)
{
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Mark.data(), Mark.size()) != 0)
        return std::nullopt;
    const quint32 width = field(bytes, 0);
    const quint32 height = field(bytes, 1);
    const quint32 bytesPerLine = field(bytes, 2);
    const quint32 format = field(bytes, 3);
    if (format <= quint32(QImage::Format_Invalid) || format >= quint32(QImage::NImageFormats) || width == 0
        || height == 0 || width > MaximumSide || height > MaximumSide
        || quint64(bytes.size() - HeaderSize) != quint64(bytesPerLine) * height)
        return std::nullopt;
    return Header { int(width), int(height), qsizetype(bytesPerLine), static_cast<QImage::Format>(format) };
}

} // namespace

QByteArray EncodeSkinImage(const QImage& image)
{
    QByteArray bytes;
    bytes.reserve(HeaderSize + image.sizeInBytes());
    bytes.append(Mark.data(), Mark.size());
    appendField(bytes, quint32(image.width()));
    appendField(bytes, quint32(image.height()));
    appendField(bytes, quint32(image.bytesPerLine()));
    appendField(bytes, quint32(image.format()));
    bytes.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return bytes;
}

QImage DecodeSkinImage(QByteArrayView bytes)
{
    const std::optional<Header> header = readHeader(bytes);
    if (!header)
        return QImage();
    QImage image(header->width, header->height, header->format);
    if (image.isNull() || image.bytesPerLine() != header->bytesPerLine)
        return QImage();
    std::memcpy(image.bits(), bytes.data() + HeaderSize, size_t(image.sizeInBytes()));
    return image;
}

QImage MapSkinImage(QByteArrayView bytes)
{
    const std::optional<Header> header = readHeader(bytes);
    if (!header)
        return QImage();
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.data() + HeaderSize);
    // The image reads its lines as 32-bit words: the start must be aligned (the lines then are, their length
    // being the format's own, which is checked with a one-line image of that width).
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        return DecodeSkinImage(bytes);
    if (QImage(header->width, 1, header->format).bytesPerLine() != header->bytesPerLine)
        return QImage();
    return QImage(pixels, header->width, header->height, header->bytesPerLine, header->format);
}
