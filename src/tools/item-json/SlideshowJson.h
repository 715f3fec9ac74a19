#pragma once

#include "tools/item-json/JsonFields.h"

#include <QJsonObject>

namespace TVideoConverter {
class TImageData;
}

namespace ItemJson {

// The members of a photo-folder item that its editor sets, in the one table that both writes them and
// ReadItem reads them for an "Image" item: "Interval", "MusicList", "ImageList" (the pictures in slideshow
// order) and "Thumbnail" (its size, or null). What is written reads back as it stands.
const Fields<TVideoConverter::TImageData>& SlideshowFields();

QJsonObject WriteSlideshow(const TVideoConverter::TImageData& item);

} // namespace ItemJson
