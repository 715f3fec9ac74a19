#include "skin/SkinImageFile.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A picture with every kind of pixel the skin has: opaque, see-through and half see-through.
QImage sample(QImage::Format format)
{
    QImage image(7, 3, format);
    image.fill(qRgba(10, 20, 30, 255));
    image.setPixel(0, 0, qRgba(255, 0, 255, 255));
    image.setPixel(6, 2, qRgba(0, 0, 0, 0));
    image.setPixel(3, 1, qRgba(200, 100, 50, 128));
    return image;
}

// The stored bytes with one 32-bit header field (0 width, 1 height, 2 bytes per line, 3 format) replaced.
QByteArray withField(QByteArray bytes, int index, quint32 value)
{
    qToLittleEndian(value, bytes.data() + 4 + index * 4);
    return bytes;
}

} // namespace

TEST(SkinImageFile, ReadsBackExactlyThePixelsAndFormatStored)
{
    for (const QImage::Format format : { QImage::Format_ARGB32, QImage::Format_RGB32 }) {
        const QImage stored = sample(format);
        const QByteArray bytes = EncodeSkinImage(stored);
        for (const QImage& read : { DecodeSkinImage(bytes), MapSkinImage(bytes) }) {
            EXPECT_EQ(read.format(), format);
            EXPECT_EQ(read, stored) << int(format);
        }
    }
}

TEST(SkinImageFile, AMappedImageReadsTheStoredBytesInPlaceAndCopiesThemWhenMisaligned)
{
    const QByteArray bytes = EncodeSkinImage(sample(QImage::Format_ARGB32));
    const QImage mapped = MapSkinImage(bytes);
    EXPECT_EQ(
        mapped.constBits(), reinterpret_cast<const uchar*>(bytes.constData() + bytes.size() - mapped.sizeInBytes()));

    // The same bytes one place further on: the pixels cannot be read as words where they are.
    const QByteArray shifted = QByteArray(1, '\0') + bytes;
    const QByteArrayView misaligned = QByteArrayView(shifted).sliced(1);
    const QImage copied = MapSkinImage(misaligned);
    EXPECT_EQ(copied, sample(QImage::Format_ARGB32));
    EXPECT_NE(copied.constBits(),
        reinterpret_cast<const uchar*>(misaligned.data() + misaligned.size() - copied.sizeInBytes()));

    // Painting into a copy leaves the stored bytes alone.
    QImage painted = mapped;
    painted.fill(Qt::white);
    EXPECT_EQ(MapSkinImage(bytes), sample(QImage::Format_ARGB32));
}

TEST(SkinImageFile, DamagedBytesGiveNoImage)
{
    const QByteArray good = EncodeSkinImage(sample(QImage::Format_ARGB32));
    ASSERT_FALSE(DecodeSkinImage(good).isNull());
    QByteArray otherMark = good;
    otherMark[0] = 'X';
    const QByteArray damaged[] = {
        QByteArray(),
        good.left(10),
        otherMark,
        good.chopped(1),
        good + '\0',
        withField(good, 0, 0),
        withField(good, 1, 4),
        withField(good, 0, 1u << 30),
        withField(good, 2, 7 * 4 + 4),
        withField(good, 3, quint32(QImage::Format_Invalid)),
        withField(good, 3, quint32(QImage::NImageFormats)),
    };
    for (const QByteArray& bytes : damaged) {
        EXPECT_TRUE(DecodeSkinImage(bytes).isNull()) << bytes.left(24).toHex().toStdString();
        EXPECT_TRUE(MapSkinImage(bytes).isNull()) << bytes.left(24).toHex().toStdString();
    }
}
