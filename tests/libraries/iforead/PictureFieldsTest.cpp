#include "iforead/reader/PictureFields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A sequence extension: progressive or not.
Bytes sequenceExtension(bool progressive)
{
    return { 0, 0, 1, 0xB5, 0x14, uint8_t(0x82 | (progressive ? 0x08 : 0)), 0x00, 0x01, 0x00, 0x00 };
}

// A picture header and its coding extension, and a slice's first bytes after them.
Bytes picture(bool framePicture, bool topFirst, bool repeatsFirst, bool progressiveFrame)
{
    return { 0, 0, 1, 0x00, 0x00, 0x0F, 0xFF, 0xF8, // picture header
        0, 0, 1, 0xB5, 0x8F, 0xFF, uint8_t(framePicture ? 0xF3 : 0xF1),
        uint8_t((topFirst ? 0x80 : 0) | (repeatsFirst ? 0x02 : 0)), uint8_t(progressiveFrame ? 0x80 : 0x00), 0, 0, 1,
        0x01, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC }; // a slice
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

// Each picture's fields as its flags give them, whether the stream comes whole or cut anywhere, even inside a
// start code: the bytes a packet ends on are kept for the next.
TEST(PictureFields, TellsTheFieldsEachPictureShowsWhereverItsStreamIsCut)
{
    const Bytes frame = picture(true, true, false, false);
    const Bytes pulldown = picture(true, true, true, true);
    const struct {
        const char* name;
        Bytes stream;
        std::vector<uint8_t> fields;
    } cases[] = {
        { "interlaced frames", joined({ sequenceExtension(false), frame, frame }), { 2, 2 } },
        { "a film's repeated fields", joined({ sequenceExtension(false), pulldown, frame, pulldown }), { 3, 2, 3 } },
        // A repeat flag on an interlaced frame repeats nothing.
        { "a repeat flag on an interlaced frame",
            joined({ sequenceExtension(false), picture(true, true, true, false) }), { 2 } },
        { "field pictures",
            joined(
                { sequenceExtension(false), picture(false, false, false, false), picture(false, false, false, false) }),
            { 1, 1 } },
        { "a progressive sequence's frame shown three and two times",
            joined({ sequenceExtension(true), pulldown, picture(true, false, true, true), frame }), { 6, 4, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const size_t piece : { c.stream.size(), size_t(1), size_t(5) }) {
            SCOPED_TRACE(piece);
            PictureFields fields;
            std::vector<uint8_t> told;
            for (size_t at = 0; at < c.stream.size(); at += piece) {
                fields.take(c.stream.data() + at, std::min(piece, c.stream.size() - at));
                const std::vector<uint8_t> pictures = fields.takePictures();
                told.insert(told.end(), pictures.begin(), pictures.end());
            }
            EXPECT_EQ(told, c.fields);
        }
    }
}
