/*
 * Makes JPEG photos from a single frame of an ffmpeg colour source. A plain photo is a one-run
 * fixture, while the turned one is encoded to a temporary file, given an orientation tag by
 * withExifOrientation and then written to the fixture's path. That function edits bytes only, so
 * the stored pixels stay as encoded.
 */
#include "support/TestPhotos.h"

#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace TestPhotos {

namespace {

// Exif orientation 6 asks a viewer to turn the stored picture a quarter clockwise: turnedPhoto's
// red left half then shows above its blue right half.
constexpr int PhoneUpright = 6;

QStringList oneFrameJpeg(const QString& source)
{
    return { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source, QStringLiteral("-frames:v"),
        QStringLiteral("1"), QStringLiteral("-update"), QStringLiteral("1"), QStringLiteral("-q:v"),
        QStringLiteral("2") };
}

} // namespace

QString largePhoto(const QString& colour)
{
    return TestMedia::ffmpegFixture(QStringLiteral("photo-%1x%2-%3.jpg").arg(LargeWidth).arg(LargeHeight).arg(colour),
        oneFrameJpeg(QStringLiteral("color=c=%1:s=%2x%3").arg(colour).arg(LargeWidth).arg(LargeHeight)));
}

QString turnedPhoto()
{
    const QString source = QStringLiteral("color=c=red:s=%1x%2,drawbox=x=%3:y=0:w=%3:h=%2:color=blue:t=fill")
                               .arg(TurnedStoredWidth)
                               .arg(TurnedStoredHeight)
                               .arg(TurnedStoredWidth / 2);
    const QStringList arguments = oneFrameJpeg(source);
    // The orientation joins the key because the ffmpeg arguments do not show it.
    return TestSupport::sharedFixture(QStringLiteral("phone-photo-exif%1.jpg").arg(PhoneUpright),
        arguments + QStringList { QString::number(PhoneUpright) }, [&](const QString& path) {
            QTemporaryDir folder;
            const QString plain = folder.filePath(QStringLiteral("plain.jpg"));
            QFile stored(plain);
            // The file is opened only after ffmpeg has written it.
            if (!TestMedia::runFfmpeg(arguments + QStringList { plain }) || !stored.open(QIODevice::ReadOnly))
                return false;
            const QByteArray turned = withExifOrientation(stored.readAll(), PhoneUpright);
            return !turned.isEmpty() && TestMedia::writeFile(path, turned);
        });
}

QByteArray withExifOrientation(const QByteArray& jpeg, int orientation)
{
    if (!jpeg.startsWith("\xFF\xD8"))
        return {};
    // APP1 "Exif": a big-endian TIFF header and one directory holding only the orientation tag (0x0112, one
    // SHORT), with no next directory.
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08", 8);
    tiff += QByteArray("\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01", 10);
    tiff += char(0);
    tiff += char(orientation);
    // Two bytes pad the SHORT to its four-byte value field; the other four are the zero offset
    // that ends the directories.
    tiff += QByteArray(6, '\0');
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    // The length counts its own two bytes but not the marker: 26 bytes of TIFF and 6 of "Exif"
    // header give 34, stored as 00 22.
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

} // namespace TestPhotos
