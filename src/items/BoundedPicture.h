#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The one way a picture file of a slideshow is read, wherever it is shown: upright as its EXIF orientation
// says, and decoded no larger than a bound (aspect kept), with the size the upright picture has in the
// file. A camera's picture can be far larger than the image reader's allocation limit; decoding it at the
// size it is shown at keeps it readable and only a screen-sized copy in memory. The slideshow's frames,
// the editor's strip and preview and the row's cover all read their pictures here, so that the editor
// shows each picture as the video will.
//
// Pictures whose format cannot decode at a smaller size (PNG, BMP) are decoded whole and then scaled, so
// those above the allocation limit stay unreadable.
struct TBoundedPicture {
    QImage Picture; // null when the file cannot be decoded
    QSize FileSize; // upright; invalid when the file cannot be decoded
};

// Reads only regular files (a FIFO would keep the reader waiting), and only those IsReadablePicture takes.
TBoundedPicture LoadBoundedPicture(const QString& path, QSize bound);

// Whether LoadBoundedPicture can read the file, judged from its header alone, so that a folder of large
// photos is checked without decoding them: a regular file whose header names a picture of some size. Every
// file refused here is refused there; a file damaged after its header passes here and fails there.
bool IsReadablePicture(const QString& path);
