/*
 * Binds four members of a slideshow item to JSON names. The picture list needs its own reader and
 * writer because ownership and order sit in two containers; the other members use the generic
 * field helpers.
 */
#include "tools/item-json/SlideshowJson.h"

#include "items/ImageData.h"

#include <memory>

using TVideoConverter::TImageData;
using TVideoConverter::TImageFile;
using TVideoConverter::TMusicFile;

namespace ItemJson {

// The tables of the records the slideshow holds.
template <> const Fields<TMusicFile>& fieldsOf<TMusicFile>();
template <> const Fields<TImageFile>& fieldsOf<TImageFile>();

namespace {

// The pictures live in the item's folder tree; the slideshow order points into it.
Field<TImageData> imageListField()
{
    return { QStringLiteral("ImageList"),
        [](ReadContext& context, const QJsonValue& value, TImageData& slideshow, const QString& path) {
            // Emptied before Files, so its raw pointers never outlast the pictures they point to.
            // A value that is not an array fails with both lists already empty.
            slideshow.ImageList.clear();
            slideshow.RootFolder.Files.clear();
            return readArray(context, value, path, [&](const QJsonValue& element, qsizetype, const QString& at) {
                auto picture = std::make_shared<TImageFile>();
                if (!readObject(context, element, *picture, at, fieldsOf<TImageFile>()))
                    return false;
                // This shared pointer keeps the picture alive once the lambda returns; ImageList
                // only borrows it. A failure at element 2 leaves pictures 0 and 1 in both lists.
                slideshow.RootFolder.Files.push_back(picture);
                slideshow.ImageList.push_back(picture.get());
                return true;
            });
        },
        [](const TImageData& slideshow) {
            QJsonArray pictures;
            // Follows the show order, so a picture listed twice is written twice and reads back as
            // two objects.
            for (const TImageFile* picture : slideshow.ImageList)
                pictures.append(writeObject(*picture, fieldsOf<TImageFile>()));
            return QJsonValue(pictures);
        } };
}

} // namespace

const Fields<TImageData>& SlideshowFields()
{
    using T = TImageData;
    static const Fields<T> fields = {
        field<T>("Interval", &T::Interval),
        vectorField<T>("MusicList", &T::MusicList),
        imageListField(),
        field<T>("Thumbnail", &T::Thumbnail),
    };
    return fields;
}

QJsonObject WriteSlideshow(const TImageData& item)
{
    return writeObject(item, SlideshowFields());
}

} // namespace ItemJson
