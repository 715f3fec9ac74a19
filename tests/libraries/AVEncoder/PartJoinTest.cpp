#include "AVEncoder/PartJoin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PictureFrame = 1001.0 / 24000;
constexpr double SoundFrame = 1152.0 / 44100;

// A part of `pictures` frames at 23.976 a second whose sound is `soundFrames` MP3 frames at 44.1 kHz from its start.
AVEncoder::PartTimes part(int pictures, int soundFrames)
{
    AVEncoder::PartTimes times;
    times.pictureEnd = pictures * PictureFrame;
    times.lastPictureDecoded = (pictures - 1) * PictureFrame;
    for (int frame = 0; frame <= soundFrames; ++frame)
        times.soundFrames.push_back(frame * SoundFrame);
    return times;
}

} // namespace

// Each part lasts as long as its picture; of its sound as many frames are kept that the sound so far ends within half
// a sound frame of the pictures so far, every frame starting before its last picture kept; a sound that ends short
// keeps all it has.
TEST(PartJoin, KeepsTheSoundFramesThatEndNearestThePicturesSoFar)
{
    struct Case {
        const char* name;
        std::vector<AVEncoder::PartTimes> parts;
        std::vector<int> keptFrames; // of each part's sound; the last number is the whole sound: no outpoint
    };
    const std::vector<Case> cases = {
        // 4.004 s of picture: 153.3 sound frames
        { "three parts of 4 s", { part(96, 154), part(96, 154), part(96, 154) }, { 153, 154, 153 } },
        { "parts of other lengths", { part(96, 154), part(48, 78), part(120, 193) }, { 153, 77, 192 } },
        { "a sound ending short of its picture", { part(96, 100), part(96, 154) }, { 100, 154 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<AVEncoder::PartCut> cuts = AVEncoder::partCuts(c.parts);
        ASSERT_EQ(cuts.size(), c.parts.size());
        double pictures = 0;
        double sound = 0;
        for (size_t i = 0; i < cuts.size(); ++i) {
            const AVEncoder::PartTimes& times = c.parts[i];
            EXPECT_DOUBLE_EQ(cuts[i].seconds, times.pictureEnd);
            const int all = int(times.soundFrames.size()) - 1;
            const int kept = c.keptFrames[i];
            EXPECT_EQ(cuts[i].outpoint.has_value(), kept < all) << "part " << i;
            if (cuts[i].outpoint) {
                // The reader leaves out the packets from the outpoint on: the last picture and the kept frames are
                // before it, the next frame at or after it.
                EXPECT_GT(*cuts[i].outpoint, times.lastPictureDecoded);
                EXPECT_GT(*cuts[i].outpoint, times.soundFrames[size_t(kept) - 1]);
                EXPECT_LE(*cuts[i].outpoint, times.soundFrames[size_t(kept)]);
            }
            pictures += times.pictureEnd;
            sound += times.soundFrames[size_t(kept)];
            if (kept < all) {
                EXPECT_LE(std::abs(sound - pictures), SoundFrame / 2) << "part " << i;
            }
        }
    }
}

TEST(PartJoin, ReadsTheProgramsListsAndWritesTheCutList)
{
    EXPECT_EQ(AVEncoder::listedFiles("file '/w/a.avi'\nfile '/w/It'\\''s.avi'\n"),
        (std::vector<std::string> { "/w/a.avi", "/w/It's.avi" }));
    EXPECT_EQ(AVEncoder::listedFiles("file '/w/a.avi'\noutpoint 3\n"), std::nullopt);
    EXPECT_EQ(AVEncoder::listedFiles("file '/w/a.avi\n"), std::nullopt);
    EXPECT_EQ(AVEncoder::cutList({ "/w/a.avi", "/w/It's.avi" }, { { 4.004, 3.983673 }, { 2, std::nullopt } }),
        "file 'file:/w/a.avi'\noption fflags +sortdts\nduration 4.004000\noutpoint 3.983673\n"
        "file 'file:/w/It'\\''s.avi'\noption fflags +sortdts\nduration 2.000000\n");
}
