#include "commands/base/OutputNaming.h"

#include <QString>

#include <gtest/gtest.h>

// The names an engine writes under in place of a taken one are told apart from any other name.
TEST(OutputNaming, AFreeNameIsTheTakenNameWithANumberBeforeItsExtension)
{
    const struct {
        const char* chosen;
        const char* planned;
        bool free;
    } cases[] = {
        { "/videos/out/clip_1.mp4", "/videos/out/clip.mp4", true },
        { "/videos/out/clip_12.mp4", "/videos/out/clip.mp4", true },
        // The base ends where the extension's text first stands, as the free names are made.
        { "/videos/out/a_1.mp4", "/videos/out/a.mp4.mp4", true },
        { "/videos/out/clip.mp4", "/videos/out/clip.mp4", false },
        { "/videos/out/clip_0.mp4", "/videos/out/clip.mp4", false },
        { "/videos/out/clip_01.mp4", "/videos/out/clip.mp4", false },
        { "/videos/out/clip_x.mp4", "/videos/out/clip.mp4", false },
        { "/videos/out/clip_1.mkv", "/videos/out/clip.mp4", false },
        { "/videos/elsewhere/clip_1.mp4", "/videos/out/clip.mp4", false },
        { "/videos/out/other_1.mp4", "/videos/out/clip.mp4", false },
        { "/videos/out/clip_1", "/videos/out/clip", false },
        { "/videos/out/clip_1.mp4", "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + " for " + c.planned);
        EXPECT_EQ(IsFreeOutputNameOf(QString::fromUtf8(c.chosen), QString::fromUtf8(c.planned)), c.free);
    }
}
