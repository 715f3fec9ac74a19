#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class MediaFileInfo;

// A probed file keeps its thumbnail only as the JPEG bytes the engine wrote, a few kilobytes. Whoever shows
// it decodes it at the size it draws it: a job-list row while it is in view (RowThumbnail), a larger view
// when it shows the file (FullThumbnail). A thousand rows holding decoded pictures would hold tens of
// megabytes for the few rows that can be seen at once.

// The box a job-list row draws a file's thumbnail in.
inline constexpr QSize RowThumbnailBox(100, 80);

// The size a picture is drawn at in a thumbnail box: a wide one takes the box's width, a tall one the box's
// height less 6 (and the width that the height less 4 would give it).
QSize FittedThumbnailSize(QSize picture, QSize box);

// The engine writes the upright picture at its stored shape; it is shown at the source's display aspect
// (ShownPictureSize of the description's aspect, items/ShownPicture.h).

// The picture of `jpeg` at `displayAspect`, reduced to the size a row draws it at (FittedThumbnailSize in
// RowThumbnailBox), 24 bits a pixel; null when the bytes are no picture with a size.
QImage RowThumbnail(const QByteArray& jpeg, const QString& displayAspect);

// Whether the file has a thumbnail: the engine's bytes, or a picture that came from elsewhere.
bool HasThumbnail(const MediaFileInfo& info);

// The file's thumbnail as large as the engine made it, for views larger than a row: decoded now from the
// JPEG bytes at the file's display aspect, or the kept picture as it is when there are none (a picture that
// came from elsewhere).
QImage FullThumbnail(const MediaFileInfo& info);
