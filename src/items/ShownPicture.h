#pragma once

#include <QSize>
#include <QString>

#include <cstdint>

class MediaFileInfo;

// The one rule for the shape at which a source's picture is shown, wherever the program shows it: row
// thumbnails, stills and play areas. A DVD title, or a DV, MPEG-2 or H.264 source with pixels that are not
// square, stores more or fewer pixels across than it shows; its description keeps the stored size and the
// display aspect, and only what is drawn takes the display shape.

// The size of `stored` (a picture as it comes, before `clockwise`, the turn of 0, 90, 180 or 270 degrees
// that still stands it upright) shown upright at `displayAspect`, the upright display aspect as a
// description keeps it ("16:9", read as TargetText reads a source's aspect): the largest picture of that
// shape within the upright stored size, so that no side grows, whatever the aspect claims. No aspect (an
// empty text), or one that does not read, keeps the upright stored shape: square pixels. Empty when
// `stored` is.
QSize ShownPictureSize(QSize stored, const QString& displayAspect, int32_t clockwise);

// The display aspect of the description's first video stream; empty when it has none.
QString DisplayAspectOf(const MediaFileInfo& info);
