#include "koCoreHD/PictureFit.h"

#include "koCoreHD/TextParts.h"

#include <gtest/gtest.h>

#include <optional>

using KoCoreHD::fitPictureIntoFrame;
using KoCoreHD::readShape;
using KoCoreHD::Shape;

namespace {

// The box of the chain's "dsize" fit; nothing when the chain has none.
std::optional<Shape> fitBox(const std::string& chain)
{
    const size_t at = chain.find("dsize=");
    if (at == std::string::npos)
        return std::nullopt;
    const std::vector<std::string> values = KoCoreHD::split(chain.substr(at + 6, chain.find(',', at) - at - 6), ':');
    return Shape { std::stol(values.at(0)), std::stol(values.at(1)) };
}

} // namespace

// Each chain is the one the builders write for the frame: its sides cut to multiples of 4, the side to scale
// to chosen by the vector's shape or, cropped, by the crop's pixels. The PAL crops are of 720x576 titles,
// the NTSC ones of 720x480.
TEST(KoCorePictureFit, FitsThePictureAsItIsShownWithinTheFrame)
{
    struct Case {
        const char* rule;
        std::string chain;
        const char* frameShape; // the vector's "-aspect"; empty when it names none
        const char* title; // the title's shape
        Shape frame; // the builder's frame, which the fit must stay within
        std::string fitted;
    };
    const Case cases[] = {
        // The device's 854x480 is cut to 852x480: 480 high at 16:9 would be 853 wide.
        { "a 16:9 PAL title cropped on a 16:9 device", "noise,crop=704:400:8:88,scale=-2:480,harddup,fixpts", "16:9",
            "16:9", { 852, 480 }, "noise,crop=704:400:8:88,dsize=852:480:0:2,scale=0:0,harddup,fixpts" },
        { "a 4:3 PAL title cropped on a 16:9 device", "yadif=0,crop=704:400:8:88,scale=-2:480,harddup,fixpts=25",
            "16:9", "4:3", { 852, 480 }, "yadif=0,crop=704:400:8:88,dsize=852:480:0:2,scale=0:0,harddup,fixpts=25" },
        { "a 16:9 NTSC title cropped on a 16:9 device", "noise,crop=704:440:8:20,scale=-2:480,harddup,fixpts", "16:9",
            "16:9", { 852, 480 }, "noise,crop=704:440:8:20,dsize=852:480:0:2,scale=0:0,harddup,fixpts" },
        { "a wide crop scaled to the frame's width", "noise,crop=720:300:0:138,scale=852:-2,harddup,fixpts", "16:9",
            "16:9", { 852, 480 }, "noise,crop=720:300:0:138,dsize=852:480:0:2,scale=0:0,harddup,fixpts" },
        { "a 4:3 title uncropped on a 16:9 device", "noise,scale=852:-2,harddup,fixpts", "16:9", "4:3", { 852, 480 },
            "noise,dsize=852:480:0:2,scale=0:0,harddup,fixpts" },
        // 480x272 and 1136x640 are a shade narrower than 16:9 too: their heights at 16:9 round over them.
        { "a narrow crop on a 480x272 device", "noise,crop=400:400:160:88,scale=-2:272,harddup,fixpts", "16:9", "16:9",
            { 480, 272 }, "noise,crop=400:400:160:88,dsize=480:272:0:2,scale=0:0,harddup,fixpts" },
        { "a 4:3 title on a 480x272 device", "noise,scale=480:-2,harddup,fixpts", "16:9", "4:3", { 480, 272 },
            "noise,dsize=480:272:0:2,scale=0:0,harddup,fixpts" },
        { "a narrow crop on a 1136x640 device", "noise,crop=400:400:160:40,scale=-2:640,harddup,fixpts", "16:9", "4:3",
            { 1136, 640 }, "noise,crop=400:400:160:40,dsize=1136:640:0:2,scale=0:0,harddup,fixpts" },
        // A 640x480 frame offered at 16:9 is taller than its shape: the choice of side proves its height.
        { "a 4:3 crop on a 640x480 frame at 16:9", "noise,crop=704:528:8:24,scale=640:-2,harddup,fixpts", "16:9",
            "16:9", { 640, 480 }, "noise,crop=704:528:8:24,dsize=640:480:0:2,scale=0:0,harddup,fixpts" },
        { "a 16:9 title on a 4:3 device", "noise,scale=640:-2,harddup,fixpts", "4:3", "16:9", { 640, 480 },
            "noise,dsize=640:480:0:2,scale=0:0,harddup,fixpts" },
        { "a 4:3 NTSC title cropped on a 4:3 device", "noise,crop=704:400:8:40,scale=640:-2,harddup,fixpts", "4:3",
            "4:3", { 640, 480 }, "noise,crop=704:400:8:40,dsize=640:480:0:2,scale=0:0,harddup,fixpts" },
        // 480x320 at 4:3: a height of 320 makes 4:3 only 426 wide, but the frame is at least 432.
        { "a 16:9 title on a frame wider than its shape", "noise,scale=-2:320,harddup,fixpts", "4:3", "16:9",
            { 480, 320 }, "noise,dsize=432:320:0:2,scale=0:0,harddup,fixpts" },
        // A profile that keeps the title's shape names no frame shape: only the choice of side tells the frame.
        { "a crop on a frame of no named shape, scaled to its height",
            "noise,crop=500:400:110:88,scale=-2:480,harddup,fixpts", "", "16:9", { 720, 480 },
            "noise,crop=500:400:110:88,dsize=608:480:0:2,scale=0:0,harddup,fixpts" },
        { "a crop on a frame of no named shape, scaled to its width",
            "noise,crop=704:400:8:88,scale=720:-2,harddup,fixpts", "", "4:3", { 720, 480 },
            "noise,crop=704:400:8:88,dsize=720:408:0:2,scale=0:0,harddup,fixpts" },
        { "bars fill the expanded frame", "noise,crop=704:400:8:88,scale=-2:480,expand=852:480,harddup,fixpts", "16:9",
            "16:9", { 852, 480 }, "noise,crop=704:400:8:88,dsize=852:480:0:2,scale=0:0,expand=852:480,harddup,fixpts" },
        { "an uncropped title of the frame's shape is left as it is", "noise,scale=852:-2,harddup,fixpts", "16:9",
            "16:9", { 852, 480 }, "noise,scale=852:-2,harddup,fixpts" },
        { "an uncropped title on a frame of no named shape is left as it is", "noise,scale=720:-2,harddup,fixpts", "",
            "16:9", { 720, 480 }, "noise,scale=720:-2,harddup,fixpts" },
        { "a scale to both sides is left as it is", "noise,crop=704:400:8:88,scale=704:400,expand=720:576,harddup",
            "16:9", "16:9", { 720, 576 }, "noise,crop=704:400:8:88,scale=704:400,expand=720:576,harddup" },
    };
    for (const Case& c : cases) {
        const std::string fitted = fitPictureIntoFrame(c.chain, readShape(c.frameShape), *readShape(c.title));
        EXPECT_EQ(fitted, c.fitted) << c.rule;
        if (const auto box = fitBox(fitted)) {
            EXPECT_LE(box->width, c.frame.width) << c.rule;
            EXPECT_LE(box->height, c.frame.height) << c.rule;
        }
    }
}
