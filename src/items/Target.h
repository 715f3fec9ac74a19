#pragma once

#include <QString>

#include <cstdint>

namespace TVideoConverter {

// The output settings of one item, copied from its output profile and completed by the main window.
struct TTarget {
    QString OutputFile;
    // The output path as the mencoder-style engine takes it: each UTF-16 unit as four lower-case hex digits.
    QString EncodedOutputFile;
    QString TagName;
    QString TagArtist;
    QString TagGenre;
    QString TagComments;
    QString FileFormat;
    QString VideoCodec;
    QString AspectRate;
    QString Framerate;
    QString VideoBitrate; // kbps, decimal text
    QString Resolution; // width "x" height
    QString BitrateModel; // "VBR" or "CBR"
    QString BaseVideoBitrate;
    QString MaxVideoBitrate;
    int32_t VbrQuality = 0; // 0, 1 or 2
    QString AudioCodec;
    QString Channel;
    QString AudioBitrates;
    QString SampleRate;
    // Name key of the command that builds this item's engine argument vector.
    QString ArgvAssembler;
    bool TwoPassEncode = false;
};

} // namespace TVideoConverter
