#pragma once

#include <QString>

class CompactDiscInfo;

// Adds a disc's movie information (title, studio, lead performer, director, cover picture) from the
// movie information service, through the modules MovieInfo.so (which identifies the disc with Discid.so)
// and download.so.
class TGetMovieInfo {
public:
    // True when the texts and the cover were stored into `disc`. The answer is downloaded as "amg.tmp" into
    // `dataFolder` and removed again; the cover is kept there under the last part of its address, which must
    // be a plain ".jpg" file name. On false the disc's texts and cover are as they were and no cover file
    // is left; without a data folder nothing is fetched. A module that cannot be loaded shows the error box.
    static bool Fetch(const QString& dvdPath, const QString& dataFolder, CompactDiscInfo& disc);
};
