#pragma once

#include <QString>

#include <cstdint>

namespace TVideoConverter {
class TDataBase;
class TVideoData;
struct TVideoEditInfo;
} // namespace TVideoConverter

// What the job drivers read from the items they convert.
namespace JobItems {

// The item's edits; null for kinds without edits.
const TVideoConverter::TVideoEditInfo* editsOf(const TVideoConverter::TDataBase& item);
// The length of the item's media description (a title's or a media file's), 0 when it has none.
uint32_t durationOf(const TVideoConverter::TDataBase& item);
// The trimmed length when a trim is set, else durationOf.
uint32_t lengthOf(const TVideoConverter::TDataBase& item);
QString sourcePathOf(const TVideoConverter::TVideoData& video);
// What a step converts, as a failure names it: a media file's path, "Title<n>" of a disc title with the disc's
// path, a whole disc's path, else the item's output.
QString subjectOf(const TVideoConverter::TDataBase& item);
// The file name of an intermediate file in the work folder: "~tmp" with the extension of the output it
// stands for.
QString intermediateName(const QString& outputFile);
// Where an online video's download is saved in `folder`: the output's name without its extension, cut to 50
// characters, with the container's extension in lower case. In the output's own folder with the output's
// extension the name gets "_1", so that the download is never the file its conversion writes.
QString downloadSavePath(const QString& outputFile, const QString& folder, const QString& container);

} // namespace JobItems
