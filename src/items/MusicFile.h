#pragma once

#include <QString>

#include <cstdint>

namespace TVideoConverter {

// One background music file of a slideshow.
struct TMusicFile {
    QString Path;
    QString Mp3Path; // the intermediate MP3 a slideshow job makes on its own copy; empty in a listed item
    QString Name; // file-name part of Path
    uint32_t Duration = 0; // whole seconds
};

} // namespace TVideoConverter
