#pragma once

#include "CopyState.h"

#include <string>

namespace Dvd2Iso {

// Classifies and checks a source: a block device is a drive, a folder is a DVD folder when it is VIDEO_TS
// or holds one, a regular file is an image; each must open as a DVD. False for anything else.
bool openSource(const std::string& path, CopyState& state);

// The three copies; each counts into `state`, stops when its stop signal is raised, reads `readSectors`
// sectors at a time, never overwrites and removes what it wrote when it fails or is stopped. True on
// success.
// A drive or an image, sector by sector, into a new image; unreadable sectors are read again one at a
// time and written as zeros.
bool copySectors(CopyState& state, const std::string& output, uint32_t readSectors);
// A folder into a new DVD-video image made by genisoimage, labelled as the source.
bool imageFolder(CopyState& state, const std::string& output);
// The IFO, BUP and VOB files of any source into an existing folder.
bool copyFiles(CopyState& state, const std::string& outputFolder, uint32_t readSectors);

} // namespace Dvd2Iso
