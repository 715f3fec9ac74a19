#include "tools/item-json/SlideshowJson.h"

#include "items/ImageData.h"
#include "tools/item-json/JsonFields.h"

using TVideoConverter::TImageData;
using TVideoConverter::TImageFile;
using TVideoConverter::TMusicFile;

namespace ItemJson {

// The tables that ReadItem reads these records by.
template <> const Fields<TMusicFile>& fieldsOf<TMusicFile>();
template <> const Fields<TImageFile>& fieldsOf<TImageFile>();

QJsonObject WriteSlideshow(const TImageData& item)
{
    QJsonArray music;
    for (const TMusicFile& file : item.MusicList)
        music.append(writeObject(file, fieldsOf<TMusicFile>()));
    QJsonArray pictures;
    for (const TImageFile* picture : item.ImageList)
        pictures.append(writeObject(*picture, fieldsOf<TImageFile>()));
    return { { QStringLiteral("Interval"), item.Interval }, { QStringLiteral("MusicList"), music },
        { QStringLiteral("ImageList"), pictures } };
}

} // namespace ItemJson
