#pragma once

#include <QJsonObject>

namespace TVideoConverter {
class TImageData;
}

namespace ItemJson {

// What a photo-folder item holds for its run, under the names ReadItem reads: "Interval", "MusicList" and
// "ImageList" (the pictures in slideshow order). Reading it back as an "Image" item gives the same values.
QJsonObject WriteSlideshow(const TVideoConverter::TImageData& item);

} // namespace ItemJson
