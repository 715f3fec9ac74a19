#pragma once

#include <QString>

class TProfile;
namespace TVideoConverter {
class TDataBase;
class TVideoData;
struct TTarget;
} // namespace TVideoConverter

// The one definition of how a chosen profile reaches an item's output settings, shared by the chooser,
// the main window and the developer tools. Profile texts are UTF-8.

// The file-name part of an output path cut before the first occurrence of its extension ("a.mp4.b.mp4"
// gives "a"); a name without extension, or with a blank one, is taken whole.
QString TitleFromOutputName(const QString& outputName);

// Copies the profile's thirteen values into the target (codecs, aspect, frame rate, size, rate model,
// channels, audio bit rate, sample rate, command key, default and maximum video bit rate, container);
// every other field stays as it is.
void CopyProfileValues(const TProfile& profile, TVideoConverter::TTarget& target);

// The copy above, then the tag defaults: an empty title becomes the output name's file-name part cut before the first
// occurrence of its extension; a blank artist becomes the product name. Output file, base bit rate, level, two-pass
// switch, genre and comments stay as they are.
void ApplyChosenProfile(const TProfile& profile, const QString& outputName, TVideoConverter::TTarget& target);

// Level, container and maximum from the profile; the video bit rate is the profile's minimum for level 0,
// its maximum for level 2 and its default otherwise.
void ApplyQualityBounds(const TProfile& profile, TVideoConverter::TTarget& target, int level);

// Level, container and maximum from the profile; then, when the item has a video stream, the base bit
// rate estimated for the target's size and codec and the video bit rate the profile's level makes of it.
// False when a bit-rate text of the profile is no whole number: the fields written before stay.
bool ApplyQualityEstimate(
    const TProfile& profile, const TVideoConverter::TVideoData& item, TVideoConverter::TTarget& target);

// A new item's first profile: the copy above with the item's output file as output name, then, when the
// profile has a default, a maximum and a minimum video bit rate, the quality rule: the estimate for a video
// file whose target model is "CBR" or whose profile lets the model be edited, the bounds by the profile's
// level otherwise. False when the estimate cannot read the profile's bit rates.
bool ApplyProfileToNewItem(const TProfile& profile, TVideoConverter::TDataBase& item);
