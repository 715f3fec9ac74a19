#pragma once

#include "ArgumentTranslator.h"
#include "VectorOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// Converted titles are joined through ffmpeg's concat reader, not mencoder: mencoder times each stream of the
// joined file by what it has written of it, so a title whose sound starts after its picture, or a copy that
// keeps its sound where the title holds it, moves every later title's sound against its picture, and a copied
// picture is timed at one rate, so a film joined to video runs at the wrong rate. The concat reader keeps each
// file's picture and sound where the file holds them, one file after the other.

// What a join of converted files says: the files in order, its container and sound as the vector names them.
struct JoinRequest {
    std::vector<std::string> inputs;
    std::string container; // ffmpeg's name for the output's container ("mp4", "dvd", "avi")
    std::string soundEncoder; // ffmpeg's sound encoder, or "copy"
    std::string soundBitrate; // kilobits a second; empty: the encoder's own
    std::string fourcc; // the picture's four-character code; empty: the copied stream's
};

// A join of the converted files a vector names as the concat reader makes it, or nothing for a sound or container
// it is not known to write, which mencoder then joins.
std::optional<JoinRequest> joinRequest(const VectorOptions& options);

// The run that joins the files into the output with ffmpeg alone, the picture copied.
TranslatedRun titleJoinRun(const JoinRequest& request, const std::string& output);

} // namespace KoCoreHD
