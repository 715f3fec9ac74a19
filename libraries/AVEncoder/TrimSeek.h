#pragma once

#include <string>
#include <vector>

namespace AVEncoder {

// How long before a trim's start an input that seeks is read from: longer than the groups of pictures of the
// streams people trim (half a second on discs and cameras, a few seconds at most on broadcasts).
inline constexpr double TrimLeadSeconds = 5;

// ffmpeg's seek before an input ("-ss" among its options) lands on a key picture only where the container indexes
// them (MP4, Matroska). In an MPEG program stream, and in a transport stream whose key pictures its reader cannot
// tell, it lands on the picture that lies before the time whatever it is, and the decoder drops every picture up to
// the next key picture: the trim loses its first pictures and its picture runs up to a group of pictures late
// against its sound. Where the one output encodes the picture of the one input that seeks, that input is read from
// `TrimLeadSeconds` before the trim (from its start where the trim lies nearer), and the output leaves out what lies
// before the trim: its "-ss" takes the lead, its "-t" the input's length. Every other input is offset by the lead
// ("-itsoffset"), so that it keeps its place against the trim. Other arguments stay as they are.
void readFromBeforeTheTrim(std::vector<std::string>& arguments);

} // namespace AVEncoder
