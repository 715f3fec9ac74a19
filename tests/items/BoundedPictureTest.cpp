/*
 * Checks the reading of a picture into a given bound, and the quicker check that decides
 * beforehand whether a file can be read at all. A result carries two sizes: that of the reduced
 * picture and that of the whole photo, both as seen upright. The last test holds the two functions
 * against each other, since a file accepted by one and refused by the other would be listed and
 * then fail to show.
 */
#include "items/BoundedPicture.h"

#include "support/TestMedia.h"
#include "support/TestPhotos.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Lossy photos and scaling shift colours a little, so each channel may be off by up to 59. Pure
// red and pure blue lie 255 apart in two channels and cannot be mistaken for each other.
bool near(const QColor& seen, const QColor& colour)
{
    return std::abs(seen.red() - colour.red()) < 60 && std::abs(seen.green() - colour.green()) < 60
        && std::abs(seen.blue() - colour.blue()) < 60;
}

} // namespace

TEST(BoundedPicture, ACamerasLargestPhotoIsReadAtTheBoundWithItsFullSize)
{
    const QString large = TestPhotos::largePhoto(QStringLiteral("red"));
    ASSERT_FALSE(large.isEmpty());
    // The height decides: 278 * 4 / 3 is 370.67, cut to 370, while the full width of 485 would
    // need a height of 363.
    const TBoundedPicture read = LoadBoundedPicture(large, QSize(485, 278));
    EXPECT_EQ(read.FileSize, QSize(TestPhotos::LargeWidth, TestPhotos::LargeHeight));
    // 4:3 within 485 x 278.
    EXPECT_EQ(read.Picture.size(), QSize(370, 278));
    EXPECT_TRUE(near(read.Picture.pixelColor(185, 139), Qt::red));
}

TEST(BoundedPicture, APhoneHeldUprightIsReadUprightWithinTheBound)
{
    // The file stores the photo lying on its side, so width and height change places on reading.
    const QString turned = TestPhotos::turnedPhoto();
    ASSERT_FALSE(turned.isEmpty());
    struct Case {
        QSize bound;
        QSize picture;
    };
    // Smaller than the bound it keeps its size; larger, it shrinks to the bound as it stands.
    const Case cases[] = { { QSize(200, 200), QSize(40, 80) }, { QSize(100, 40), QSize(20, 40) } };
    for (const Case& c : cases) {
        const TBoundedPicture read = LoadBoundedPicture(turned, c.bound);
        // The stored height is expected as the width, whatever the bound, since FileSize does not
        // shrink with the picture.
        EXPECT_EQ(read.FileSize, QSize(TestPhotos::TurnedStoredHeight, TestPhotos::TurnedStoredWidth));
        ASSERT_EQ(read.Picture.size(), c.picture) << c.bound.width() << "x" << c.bound.height();
        const int middle = c.picture.width() / 2;
        // Red above and blue below, probed at a quarter and three quarters of the height: a photo
        // turned the wrong way would swap them or show both in one row.
        EXPECT_TRUE(near(read.Picture.pixelColor(middle, c.picture.height() / 4), Qt::red));
        EXPECT_TRUE(near(read.Picture.pixelColor(middle, c.picture.height() * 3 / 4), Qt::blue));
    }
}

// A broken file and a missing one look the same to the caller: a null picture together with an
// invalid size.
TEST(BoundedPicture, AFileThatIsNoPictureGivesNothing)
{
    QTemporaryDir folder;
    const QString cut = folder.filePath(QStringLiteral("cut.jpg"));
    ASSERT_TRUE(TestMedia::writeFile(cut, "\xFF\xD8\xFF\xE0 and nothing more"));
    for (const QString& path : { cut, folder.filePath(QStringLiteral("missing.jpg")) }) {
        const TBoundedPicture read = LoadBoundedPicture(path, QSize(64, 64));
        EXPECT_TRUE(read.Picture.isNull()) << path.toStdString();
        EXPECT_FALSE(read.FileSize.isValid()) << path.toStdString();
    }
}

// The header check at folder load refuses every file the reader refuses later, and takes what it reads: a
// cut file, an empty one, a text named as a picture, a folder and a missing file are refused; the photos of
// cameras and phones and the other picture formats are taken, whatever their name says.
TEST(BoundedPicture, TheHeaderCheckAgreesWithTheReader)
{
    QTemporaryDir folder;
    const QString cut = folder.filePath(QStringLiteral("cut.jpg"));
    ASSERT_TRUE(TestMedia::writeFile(cut, "\xFF\xD8\xFF\xE0 and nothing more"));
    const QString empty = folder.filePath(QStringLiteral("empty.png"));
    ASSERT_TRUE(TestMedia::writeFile(empty, ""));
    const QString text = folder.filePath(QStringLiteral("notes.bmp"));
    ASSERT_TRUE(TestMedia::writeFile(text, "a list of photos to take\n"));
    const QString inner = folder.filePath(QStringLiteral("inner.jpg"));
    // A folder with a picture's name, which a check by name alone would accept.
    ASSERT_TRUE(QDir().mkdir(inner));
    QImage plain(30, 20, QImage::Format_RGB32);
    plain.fill(Qt::green);
    const QString png = folder.filePath(QStringLiteral("plain.png"));
    const QString bmp = folder.filePath(QStringLiteral("plain.bmp"));
    const QString misnamed = folder.filePath(QStringLiteral("misnamed.jpg"));
    // The third file holds PNG data under a .jpg name, so the format has to be found from the
    // content.
    ASSERT_TRUE(plain.save(png) && plain.save(bmp) && plain.save(misnamed, "PNG"));
    const QString large = TestPhotos::largePhoto(QStringLiteral("red"));
    const QString turned = TestPhotos::turnedPhoto();
    ASSERT_FALSE(large.isEmpty() || turned.isEmpty());

    struct Case {
        QString path;
        bool readable;
    };
    const Case cases[] = { { cut, false }, { empty, false }, { text, false }, { inner, false },
        { folder.filePath(QStringLiteral("missing.jpg")), false }, { png, true }, { bmp, true }, { misnamed, true },
        { large, true }, { turned, true } };
    // Both functions are held to the same expected value, so they also agree with each other on
    // each path.
    for (const Case& c : cases) {
        EXPECT_EQ(IsReadablePicture(c.path), c.readable) << c.path.toStdString();
        EXPECT_EQ(!LoadBoundedPicture(c.path, QSize(64, 64)).Picture.isNull(), c.readable) << c.path.toStdString();
    }
}
