#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A picture file decoded no larger than a bound (aspect kept), with the size the file itself has: the
// editor's layouts are computed from the file's size while only a screen-sized copy stays in memory.
struct TBoundedPicture {
    QImage Picture; // null when the file cannot be decoded
    QSize FileSize; // invalid when the file cannot be decoded
};

TBoundedPicture LoadBoundedPicture(const QString& path, QSize bound);
