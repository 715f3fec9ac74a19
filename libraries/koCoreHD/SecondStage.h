#pragma once

#include "OutputLength.h"
#include "SoundGaps.h"

#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// What ffmpeg makes of mencoder's intermediate in a two-stage run: the picture copied, held where a player holds
// it and shown as late as the run shows it, or encoded, and the sound encoded or copied with its silence put in.
struct SecondStagePlan {
    std::string intermediate; // Matroska, or raw PCM for a sound alone
    std::string output;
    std::string container; // ffmpeg's writer of the output
    bool soundOnly = false; // a sound alone, read as raw PCM of `sampleRate` and `channels`
    std::string sampleRate;
    std::string channels;
    bool noSound = false;
    std::string fourcc; // the picture's four-character code; empty: the stream's
    // ffmpeg's options for the picture's encoder, where mencoder hands over a lossless picture; empty: copied
    std::vector<std::string> pictureEncoder;
    std::string pictureRate; // the pictures a second mencoder writes ("-ofps"), in which an encoded picture is timed
    std::string soundEncoder; // ffmpeg's, or "copy"
    std::string soundBitrate; // kb/s; empty: the encoder's own
    std::vector<SoundGap> gaps; // the silence to put into the sound
    std::vector<Interval> pictureHolds; // in the output's time, before `pictureLag`
    double pictureLag = 0; // how late each picture is shown, which its sound waits
    double outputFrame = 0; // a frame of the output's pictures
    std::optional<double> length; // of the output's pictures as mencoder writes them; none: to their end
    std::string heldLength; // the length as "-endpos" gives it, with the holds in it
    bool endsAtLength = false; // ffmpeg, not mencoder, ends the output at `heldLength`
    std::optional<double> pictureEnd; // where the title's last picture ends in the run's time; none: unknown
    // The run's time before its trim, which the output leaves out: an encoded picture and its sound from the picture
    // shown at the trim, a copied one by the edit list of a QuickTime writer.
    double lead = 0;
};

// ffmpeg's arguments after its program.
std::vector<std::string> secondStage(const SecondStagePlan& plan);

} // namespace KoCoreHD
