#pragma once

#include <string>
#include <vector>

namespace KoCoreHD {

// A list of ffmpeg's concat reader that a module writes for a run of its own: handed to the reader as data, so that no
// file of it is left behind, its entries naming local files wherever the list is read from.

// One entry of the list: the path quoted, a quote in it escaped, as a local file ("file 'file:<path>'").
std::string concatEntry(const std::string& path);

// The list of the files, one entry a line.
std::string concatList(const std::vector<std::string>& inputs);

// The input that hands the list to the reader as data; it is read with the protocols "file,data".
std::string concatData(const std::string& list);

} // namespace KoCoreHD
