#pragma once

#include "OutputLength.h"

#include <string>

namespace KoCoreHD {

// How long the picture and the sound of a finished output last, read from its packets with libavformat: each
// kind from its earliest packet's time to the latest end of one, the longest stream of each kind. The
// containers' own figures are left alone: some tell only one length for the whole file, others estimate
// it. Nothing of either kind when the file cannot be read as media.
OutputSpans measureOutput(const std::string& path);

} // namespace KoCoreHD
