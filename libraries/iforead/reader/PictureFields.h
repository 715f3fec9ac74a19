#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How many fields each picture of an MPEG-2 picture stream shows, as its headers flag it, read without decoding:
// a frame picture two, three when it repeats its first field (a film's pulldown), four or six in a progressive
// sequence, whose repeated frame shows twice or three times; a field picture one. A picture without a coding
// extension shows two. Fed the stream's bytes in order, in pieces cut anywhere, as its packets carry them.
class PictureFields {
public:
    void take(const unsigned char* bytes, size_t size);
    // The fields of the pictures taken since the last call, in stored order; a picture whose coding extension
    // has not been taken yet is told by a later call, once it has.
    std::vector<uint8_t> takePictures();

private:
    void scan();

    std::vector<unsigned char> m_bytes; // not yet scanned: the tail of a piece that may begin a header
    std::vector<uint8_t> m_pictures;
    bool m_progressiveSequence = false;
    bool m_pictureOpen = false; // the last picture begun awaits its coding extension
};
