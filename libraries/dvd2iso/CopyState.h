#pragma once

#include "ChildRun/ChildProcess.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Dvd2Iso {

constexpr uint64_t SectorBytes = 2048;

// What a source is.
enum class SourceKind { Drive, Folder, Image };

// One opened source and the counters of its copy, which other threads read while the copy runs.
struct CopyState {
    SourceKind kind = SourceKind::Image;
    std::string source; // the drive or image path, or the VIDEO_TS folder
    std::string label; // a folder's volume label: the name of the folder holding VIDEO_TS
    std::atomic<uint32_t> copied = 0;
    std::atomic<uint32_t> total = 0;
    std::atomic<uint32_t> bad = 0;
    ChildRun::StopSignal stop;
};

// The percent of the copy, 100 once every sector is copied; 0 before the total is known.
int32_t percentOf(uint64_t copied, uint64_t total);

// The percent genisoimage reports in a line such as " 45.67% done, estimate finish ..."; -1 for any other
// line.
double imageProgressPercent(const std::string& line);

// The volume label of a folder source: the name of the folder that holds VIDEO_TS, at most 32 bytes and
// never cut inside a UTF-8 character; "DVD" when there is no such name.
std::string volumeLabel(const std::string& videoTsFolder);

} // namespace Dvd2Iso
