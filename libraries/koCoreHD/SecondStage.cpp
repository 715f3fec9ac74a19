#include "SecondStage.h"

#include "CopiedSoundFrames.h"
#include "PictureHolds.h"
#include "SilenceFilters.h"
#include "SoundEncoders.h"
#include "TextParts.h"

#include <algorithm>
#include <cmath>

namespace KoCoreHD {

std::vector<std::string> secondStage(const SecondStagePlan& plan)
{
    std::vector<std::string> ffmpeg = { "-hide_banner", "-nostdin", "-y" };
    if (plan.soundOnly)
        ffmpeg.insert(ffmpeg.end(), { "-f", "s16le", "-ar", plan.sampleRate, "-ac", plan.channels });
    ffmpeg.insert(ffmpeg.end(), { "-i", plan.intermediate });
    const bool encodesPicture = !plan.pictureEncoder.empty();
    // The lead ends a millisecond before the stamp of the picture shown at the trim (mencoder stamps each to the
    // millisecond).
    double shownStamp = 0;
    if (plan.lead > 0 && plan.outputFrame > 0)
        shownStamp = std::round(std::floor(plan.lead / plan.outputFrame + 1e-6) * plan.outputFrame * 1000) / 1000;
    const double lead = std::max(0.0, shownStamp - 0.001);
    // ffmpeg leaves the lead out of an encoded picture and its sound, each then starting at zero, which a writer of
    // constant frames (AVI) would otherwise fill with a frame held over; a length counts from that picture.
    const double cut = encodesPicture ? lead : 0;
    const double lengthOrigin = encodesPicture ? shownStamp : 0;
    const std::string cutStart = "trim=start=" + filterSeconds(cut) + ",";
    if (!plan.soundOnly) {
        ffmpeg.insert(ffmpeg.end(), { "-map", "0:v:0" });
        // Each picture ffmpeg encodes is held as a copied one is, and the lead left out from where it is held.
        std::vector<std::string> filters;
        if (encodesPicture && !plan.pictureHolds.empty())
            filters.push_back(pictureHoldFilter(laterBy(plan.pictureHolds, plan.pictureLag), plan.outputFrame));
        if (cut > 0)
            filters.push_back(cutStart + "setpts=PTS-STARTPTS");
        if (!filters.empty())
            ffmpeg.insert(ffmpeg.end(), { "-vf", join(filters, ',') });
        // ffmpeg would time an encoded picture in the rate it guesses from the intermediate's milliseconds, and leave
        // out those that fall on one tick of it.
        if (encodesPicture && !plan.pictureRate.empty())
            ffmpeg.insert(ffmpeg.end(), { "-r", plan.pictureRate });
        if (encodesPicture)
            ffmpeg.insert(ffmpeg.end(), plan.pictureEncoder.begin(), plan.pictureEncoder.end());
        else
            ffmpeg.insert(ffmpeg.end(), { "-c:v", "copy" });
        if (!plan.fourcc.empty())
            ffmpeg.insert(ffmpeg.end(), { "-tag:v", plan.fourcc });
    }
    const bool avi = plan.container == "avi";
    if (!plan.soundOnly && !encodesPicture) {
        // mencoder's Matroska writer stamps each picture with its place in coding order, which ffmpeg takes for
        // display times: with B-frames (Xvid's by default) its guessed decoding times run backwards, and AVI, which
        // places each picture by its decoding time, would show the pictures unevenly. AVI holds pictures in coding
        // order one a frame, as the stamps name them; ffmpeg's own guess of the first decoding time, a frame before
        // the stamps start, would otherwise move every later picture a frame behind its sound.
        // Each picture is shown as late as its sound waits (`pictureLag`), and so is each hold's place.
        const PictureHoldShift held = pictureHoldShift(
            laterBy(plan.pictureHolds, plan.pictureLag), plan.outputFrame, plan.container, avi, plan.length);
        if (avi)
            ffmpeg.insert(ffmpeg.end(), { "-bsf:v", held.filter });
        else if (!plan.pictureHolds.empty())
            ffmpeg.insert(ffmpeg.end(), { "-bsf:v", held.filter });
        ffmpeg.insert(ffmpeg.end(), held.writerOptions.begin(), held.writerOptions.end());
    }
    // AVI lays its sound out end to end from its start: moving every time on by as much as a sound's encoder starts
    // it before zero would leave an encoded picture's first frame empty, every picture a frame behind its sound.
    if (avi && !plan.soundOnly)
        ffmpeg.insert(ffmpeg.end(), { "-avoid_negative_ts", "disabled" });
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
    } else if (!plan.noSound && (!plan.gaps.empty() || cut > 0)) {
        std::vector<std::string> filters;
        if (!plan.gaps.empty())
            filters.push_back(silenceFilters(plan.gaps, plan.heldLength));
        if (cut > 0)
            filters.push_back("a" + cutStart + "asetpts=PTS-STARTPTS");
        ffmpeg.insert(ffmpeg.end(), { "-af", join(filters, ',') });
    }
    if (plan.endsAtLength && heldLength && !plan.soundOnly)
        ffmpeg.insert(
            ffmpeg.end(), { "-t", lengthOrigin > 0 ? filterSeconds(*heldLength - lengthOrigin) : plan.heldLength });
    else if (lagEnd && !shiftedCopy)
        ffmpeg.insert(ffmpeg.end(), { "-t", filterSeconds(*lagEnd - lengthOrigin) });
    if (!plan.noSound)
        ffmpeg.insert(ffmpeg.end(), { "-c:a", plan.soundEncoder });
    if (!plan.noSound && !plan.soundBitrate.empty() && plan.soundEncoder != "pcm_s16le" && !copied)
        ffmpeg.insert(ffmpeg.end(), { "-b:a", plan.soundBitrate + "k" });
    // A copied picture's every time moved below zero by the lead: a QuickTime writer's edit list starts after it.
    // ffmpeg's reader shows the first picture after a start between two at the start itself, ahead of its sound by
    // as much, and given a start on a picture's own stamp begins a picture later.
    if (lead > 0 && !encodesPicture)
        ffmpeg.insert(ffmpeg.end(), { "-output_ts_offset", "-" + filterSeconds(lead) });
    const std::string container = plan.soundOnly ? soundOnlyContainer(plan.soundEncoder) : plan.container;
    ffmpeg.insert(ffmpeg.end(), { "-f", container, plan.output });
    return ffmpeg;
}

} // namespace KoCoreHD
