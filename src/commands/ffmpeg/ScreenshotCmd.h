#pragma once

#include "commands/base/CmdBase.h"

#include <QString>

#include <cstdint>

namespace ConverterCmd {

struct TScreenshotParameter {
    QString InputFile; // the media file
    QString OutputImage; // where the JPEG goes
    QString CodecFourcc; // the first video stream's codec tag when no codec name is known, else empty
    int32_t StreamIndex = -1; // position among the video streams, -1 for none
    int32_t StreamId = -1; // stream number, -1 for none
    uint32_t SeekTime = 0; // seconds from the start; 0 for the first picture
};

// One JPEG thumbnail, 236 pixels high, of a media file. Created for one build; entries are UTF-8.
class TScreenshotCmd : public TCmdBase {
public:
    // False when the output or the input is empty (after an empty output nothing is appended, after an
    // empty input only "mencoder").
    bool BuildCommand(const TScreenshotParameter& parameter);
};

} // namespace ConverterCmd
