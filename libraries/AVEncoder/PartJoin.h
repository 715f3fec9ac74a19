#pragma once

#include <optional>
#include <string>
#include <vector>

namespace AVEncoder {

// A merge copies its parts, each converted alone, one after the other through ffmpeg's concat reader, which
// starts each part where the one before ends by its longest stream. AVI and the other containers that lay their
// sound out end to end hold no time for a part's sound: it follows the sound before it, which outlasts its
// picture by what is left of its last coded frame, while the part's picture starts on its frame grid nearest
// where that longest stream ended. Every later part's sound would land up to half a picture frame off its picture.
// Such a join reads a list of its own: each part lasts as long as its picture, so that the pictures follow one
// another frame after frame, and of each part's sound as many frames are kept (every one that starts before its
// last picture, more or fewer after it) that the sound so far ends nearest the pictures so far. Each part's sound
// then starts with its picture to within half a coded sound frame, whatever the number of parts. A part whose
// sound ends short of its picture keeps all it has: the copy has nothing to fill the rest with.

// A part's times as the concat reader reads them: the part's own, in seconds.
struct PartTimes {
    double start = 0; // where the reader starts the part: its earliest time
    double pictureEnd = 0; // where its last picture ends
    double lastPictureDecoded = 0; // the decoding time of its last picture
    // The start of each frame of its sound in order, then the end of the last.
    std::vector<double> soundFrames;
};

// The first picture stream and the first sound stream of the part at `path`, read packet by packet; nothing when it
// lacks either or cannot be read.
std::optional<PartTimes> readPartTimes(const std::string& path);

// How the reader is told to read one part: how long the part lasts in the join, and the decoding time from which
// its packets are left out (none: every one is read).
struct PartCut {
    double seconds = 0;
    std::optional<double> outpoint;
};

// The cuts of the parts in order, by the rule above.
std::vector<PartCut> partCuts(const std::vector<PartTimes>& parts);

// The files of a concat list as the program writes it ("file '<path>'" a line, a quote in a path escaped as '\'');
// nothing when a line is of another form.
std::optional<std::vector<std::string>> listedFiles(const std::string& list);

// The concat list of the files with their cuts; the files are named as local files wherever the list is read from.
std::string cutList(const std::vector<std::string>& files, const std::vector<PartCut>& cuts);

// Gives a translated vector that copies the sound of a concat list's files into a container laying its sound out
// end to end the list of cut parts in place of its list, as data; a relative list name is read from
// `workingFolder`. Any other vector, or one whose list or parts cannot be read, is left as it is.
void cutPartsToTheirPictures(std::vector<std::string>& arguments, const std::string& workingFolder);

} // namespace AVEncoder
