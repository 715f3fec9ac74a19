#include "PictureFields.h"

namespace {

// A start code and the bytes after it that tell a picture's fields: 00 00 01, the code, and up to five more.
constexpr size_t HeaderBytes = 9;

constexpr unsigned char PictureStart = 0x00;
constexpr unsigned char Extension = 0xB5;
constexpr unsigned char SequenceExtension = 1;
constexpr unsigned char PictureCodingExtension = 8;

uint8_t fieldsOf(const unsigned char* extension, bool progressiveSequence)
{
    const bool framePicture = (extension[6] & 0x03) == 3;
    const bool topFirst = (extension[7] & 0x80) != 0;
    const bool repeatsFirst = (extension[7] & 0x02) != 0;
    const bool progressiveFrame = (extension[8] & 0x80) != 0;
    if (!framePicture)
        return 1;
    if (!repeatsFirst)
        return 2;
    if (progressiveSequence)
        return topFirst ? 6 : 4;
    return progressiveFrame ? 3 : 2;
}

} // namespace

void PictureFields::take(const unsigned char* bytes, size_t size)
{
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    scan();
}

void PictureFields::scan()
{
    const unsigned char* b = m_bytes.data();
    size_t at = 0;
    while (at + HeaderBytes <= m_bytes.size()) {
        // A third byte above 1 lets no start code begin here or at either of the next two bytes.
        if (b[at + 2] > 1) {
            at += 3;
            continue;
        }
        if (b[at + 2] != 1 || b[at] != 0 || b[at + 1] != 0) {
            ++at;
            continue;
        }
        if (b[at + 3] == PictureStart) {
            m_pictures.push_back(2);
            m_pictureOpen = true;
        } else if (b[at + 3] == Extension && (b[at + 4] >> 4) == SequenceExtension) {
            m_progressiveSequence = ((b[at + 5] >> 3) & 1) != 0;
        } else if (b[at + 3] == Extension && (b[at + 4] >> 4) == PictureCodingExtension && m_pictureOpen) {
            m_pictures.back() = fieldsOf(b + at, m_progressiveSequence);
            m_pictureOpen = false;
        }
        at += 3;
    }
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + std::ptrdiff_t(at));
}

std::vector<uint8_t> PictureFields::takePictures()
{
    std::vector<uint8_t> pictures;
    pictures.swap(m_pictures);
    if (m_pictureOpen && !pictures.empty()) {
        // Its extension may still come: it stays to be told with the next pictures.
        m_pictures.push_back(pictures.back());
        pictures.pop_back();
    }
    return pictures;
}
