#pragma once

#include "commands/base/CmdBase.h"

#include <QString>

#include <cstdint>

namespace ConverterCmd {

struct TExtractSubtitle {
    QString InputPath;
    QString OutputPath;
    int32_t SubtitleIndex = 0; // position among the subtitle streams, from 0
};

// Copies one subtitle stream of a media file into a subtitle file. Created for one build.
class TExtractSubtitleCmd : public TCmdBase {
public:
    // False when the output is empty or the index negative (nothing appended), or when the input file
    // does not exist (only "mencoder" appended).
    bool BuildCommand(const TExtractSubtitle& parameter);
};

} // namespace ConverterCmd
