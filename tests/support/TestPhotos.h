#pragma once

#include <QByteArray>
#include <QString>

// Photos as cameras and phones make them, for the slideshow's tests; each made once per run.
namespace TestPhotos {

// The size of a large camera photo: its decoded pixels exceed the image reader's allocation limit.
constexpr int LargeWidth = 8000;
constexpr int LargeHeight = 6000;

// An 8000 x 6000 JPEG of one colour (an ffmpeg colour name such as "red"); empty when it could not be made.
QString largePhoto(const QString& colour);

// A phone's photo taken upright: stored as an 80 x 40 JPEG, left half red and right half blue, with the EXIF
// orientation 6 (turn a quarter clockwise to show). Shown upright it is 40 x 80, red above and blue
// below; shown as stored it lies on its side. Empty when it could not be made.
QString turnedPhoto();
constexpr int TurnedStoredWidth = 80;
constexpr int TurnedStoredHeight = 40;

// The JPEG's bytes with an EXIF block that gives its orientation (1 to 8, as the EXIF tag counts), placed
// first after the start marker as cameras write it; empty when the bytes are no JPEG.
QByteArray withExifOrientation(const QByteArray& jpeg, int orientation);

} // namespace TestPhotos
