#include "skin/SkinImageFile.h"

#include <QtEndian>

#include <array>
#include <cstring>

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
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Mark.data(), Mark.size()) != 0)
        return QImage();
    const quint32 width = field(bytes, 0);
    const quint32 height = field(bytes, 1);
    const quint32 bytesPerLine = field(bytes, 2);
    const quint32 format = field(bytes, 3);
    if (format <= quint32(QImage::Format_Invalid) || format >= quint32(QImage::NImageFormats) || width == 0
        || height == 0 || width > MaximumSide || height > MaximumSide)
        return QImage();
    QImage image(int(width), int(height), static_cast<QImage::Format>(format));
    if (image.isNull() || quint32(image.bytesPerLine()) != bytesPerLine
        || bytes.size() - HeaderSize != image.sizeInBytes())
        return QImage();
    std::memcpy(image.bits(), bytes.data() + HeaderSize, size_t(image.sizeInBytes()));
    return image;
}
