#include "SubtitleColours.h"

#include <array>
#include <fstream>

namespace KoCoreHD {

namespace {

constexpr size_t Sector = DiscStructure::SectorBytes;
// The structure's first sector: its name (mencoder compares its ending zero too), the sector of its program chain
// table and its picture's attributes.
constexpr char Magic[] = "DVDVIDEO-VTS";
constexpr size_t ChainTableSectorAt = 0xCC;
constexpr size_t PictureAttributesAt = 0x200;
constexpr uint8_t Mpeg2Coding = 1 << 6;
// The chain table's first sector: its count of chains, the first one's offset in the table, and its colours at their
// place in it.
constexpr size_t ChainCountAt = 0;
constexpr size_t ChainOffsetAt = 0x0C;
constexpr uint32_t ChainOffset = 0x10;
constexpr size_t ColoursInChain = 0xA4;

void putBigEndian(unsigned char* at, uint32_t value)
{
    at[0] = uint8_t(value >> 24);
    at[1] = uint8_t(value >> 16);
    at[2] = uint8_t(value >> 8);
    at[3] = uint8_t(value);
}

} // namespace

bool writeSubtitleColours(const std::string& path, const DiscStructure::SubPictureColours& sub)
{
    std::array<unsigned char, 2 * Sector> file {};
    std::copy(std::begin(Magic), std::end(Magic), file.begin());
    putBigEndian(&file[ChainTableSectorAt], 1);
    file[PictureAttributesAt] = uint8_t(Mpeg2Coding | (sub.standard & 3) << 4);
    file[PictureAttributesAt + 1] = uint8_t((sub.sizeCode & 3) << 2);
    unsigned char* const table = &file[Sector];
    table[ChainCountAt + 1] = 1; // one, in two bytes
    putBigEndian(table + ChainOffsetAt, ChainOffset);
    for (size_t i = 0; i < sub.colours.size(); ++i)
        putBigEndian(table + ChainOffset + ColoursInChain + 4 * i, sub.colours[i]);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    out.close();
    return bool(out);
}

} // namespace KoCoreHD
