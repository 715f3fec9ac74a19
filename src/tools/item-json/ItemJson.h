#pragma once

// Conversion items and media descriptions as JSON, named exactly like the members of the item classes.
// Absent members keep the constructors' defaults. Stream arrays are JSON arrays whose length gives the
// count (m_Video gives m_VideoCount). Members that point elsewhere are written as what they point to:
// a merge lists its items under "Members"; a title names its entry of the disc's m_Titles by index under
// "Title", and a title item on its own carries its disc under "DvdData". Pictures are described by their
// size (JsonFields.h): a file's "m_Thumbnail", a disc's "m_Cover", a slideshow's "Thumbnail". Only media
// descriptions, edit records and what a slideshow's editor sets (SlideshowJson.h) are written, and what is
// written reads back as it stands; items are only read.

#include "tools/item-json/JsonFields.h"

#include <QStringList>

#include <memory>

class CompactDiscInfo;
class MediaFileInfo;

namespace TVideoConverter {
class TDataBase;
struct TVideoEditInfo;
} // namespace TVideoConverter

namespace ItemJson {

// Reads one item: an object whose "Type" names its kind ("Video", "Youtube", "Merge", "Image", "DVD",
// "DVDTitle") beside the kind's members. Null, with the context's error set, when the object does not
// describe an item.
std::unique_ptr<TVideoConverter::TDataBase> ReadItem(
    ReadContext& context, const QJsonValue& value, const QString& path = QString());

// The kinds ReadItem knows.
QStringList ItemKinds();

bool ReadMediaFileInfo(ReadContext& context, const QJsonValue& value, MediaFileInfo& info, const QString& path);
QJsonObject WriteMediaFileInfo(const MediaFileInfo& info);
QJsonObject WriteCompactDiscInfo(const CompactDiscInfo& disc);
QJsonObject WriteVideoEditInfo(const TVideoConverter::TVideoEditInfo& edit);

} // namespace ItemJson
