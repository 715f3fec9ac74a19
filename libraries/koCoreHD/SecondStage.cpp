#include "SecondStage.h"

#include "CopiedSoundFrames.h"
#include "PictureHolds.h"
#include "SilenceFilters.h"
#include "SoundEncoders.h"
#include "TextParts.h"

#include <cmath>

namespace KoCoreHD {

std::vector<std::string> secondStage(const SecondStagePlan& plan)
{
    std::vector<std::string> ffmpeg = { "-hide_banner", "-nostdin", "-y" };
    if (plan.soundOnly)
        ffmpeg.insert(ffmpeg.end(), { "-f", "s16le", "-ar", plan.sampleRate, "-ac", plan.channels });
    ffmpeg.insert(ffmpeg.end(), { "-i", plan.intermediate });
    if (!plan.soundOnly) {
        ffmpeg.insert(ffmpeg.end(), { "-map", "0:v:0", "-c:v", "copy" });
        if (!plan.fourcc.empty())
            ffmpeg.insert(ffmpeg.end(), { "-tag:v", plan.fourcc });
        // mencoder's Matroska writer stamps each picture with its place in coding order, which ffmpeg takes for
        // display times: with B-frames (Xvid's by default) its guessed decoding times run backwards, and AVI, which
        // places each picture by its decoding time, would show the pictures unevenly. AVI holds pictures in coding
        // order one a frame, as the stamps name them; ffmpeg's own guess of the first decoding time, a frame before
        // the stamps start, would otherwise move every later picture a frame behind its sound.
        // Each picture is shown as late as its sound waits (`pictureLag`), and so is each hold's place.
        const bool avi = plan.container == "avi";
        const PictureHoldShift held = pictureHoldShift(
            laterBy(plan.pictureHolds, plan.pictureLag), plan.outputFrame, plan.container, avi, plan.length);
        if (avi)
            ffmpeg.insert(ffmpeg.end(), { "-bsf:v", held.filter, "-avoid_negative_ts", "disabled" });
        else if (!plan.pictureHolds.empty())
            ffmpeg.insert(ffmpeg.end(), { "-bsf:v", held.filter });
        ffmpeg.insert(ffmpeg.end(), held.writerOptions.begin(), held.writerOptions.end());
    }
    if (!plan.noSound)
        ffmpeg.insert(ffmpeg.end(), { "-map", "0:a:0?" });
    // A sound that waits for a late picture would run as much past the title's last picture: it ends there, later
    // by the holds before it.
    const std::optional<double> lagEnd = !plan.noSound && plan.pictureLag > 0 && !plan.length && plan.pictureEnd
        ? std::optional<double>(*plan.pictureEnd + heldSeconds(plan.pictureHolds))
        : std::nullopt;
    // A copied sound moved behind its silence would outlast a picture that ends after a length. Its frames are
    // stamped end to end before they are moved.
    const bool copied = plan.soundEncoder == "copy";
    const bool shiftedCopy = copied && !plan.gaps.empty();
    const std::optional<double> heldLength = plainSeconds(plan.heldLength);
    if (copied) {
        std::string filters = soundFramesEndToEnd();
        if (shiftedCopy)
            filters += "," + silenceShift(plan.gaps, heldLength ? heldLength : lagEnd);
        ffmpeg.insert(ffmpeg.end(), { "-bsf:a", filters });
    } else if (!plan.gaps.empty()) {
        ffmpeg.insert(ffmpeg.end(), { "-af", silenceFilters(plan.gaps, plan.heldLength) });
    }
    if (plan.endsAtLength && heldLength && !plan.soundOnly)
        ffmpeg.insert(ffmpeg.end(), { "-t", plan.heldLength });
    else if (lagEnd && !shiftedCopy)
        ffmpeg.insert(ffmpeg.end(), { "-t", filterSeconds(*lagEnd) });
    if (!plan.noSound)
        ffmpeg.insert(ffmpeg.end(), { "-c:a", plan.soundEncoder });
    if (!plan.noSound && !plan.soundBitrate.empty() && plan.soundEncoder != "pcm_s16le" && !copied)
        ffmpeg.insert(ffmpeg.end(), { "-b:a", plan.soundBitrate + "k" });
    // Every time of the output moved below zero by the lead: a QuickTime writer's edit list starts after it, a
    // millisecond before the stamp of the picture shown at the trim (mencoder stamps each to the millisecond).
    // ffmpeg's reader shows the first picture after a start between two at the start itself, ahead of its sound by
    // as much, and given a start on a picture's own stamp begins a picture later.
    if (plan.hiddenLead > 0 && plan.outputFrame > 0) {
        const double pictures = std::floor(plan.hiddenLead / plan.outputFrame + 1e-6);
        const double lead = std::round(pictures * plan.outputFrame * 1000) / 1000 - 0.001;
        if (lead > 0)
            ffmpeg.insert(ffmpeg.end(), { "-output_ts_offset", "-" + filterSeconds(lead) });
    }
    const std::string container = plan.soundOnly ? soundOnlyContainer(plan.soundEncoder) : plan.container;
    ffmpeg.insert(ffmpeg.end(), { "-f", container, plan.output });
    return ffmpeg;
}

} // namespace KoCoreHD
