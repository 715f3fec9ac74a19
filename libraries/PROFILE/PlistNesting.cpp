/*
 * Checks from the raw bytes of a property list whether its containers stay within the nesting
 * limit, building no tree. The first eight bytes choose the path: a list with the binary magic has
 * its trailer read and its objects followed by reference from the top one; anything else is
 * scanned as XML by counting tags. Neither path recurses, so a deep file costs no call stack here.
 */
#include "PROFILE/PlistNesting.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view BinaryMagic = "bplist00";
constexpr size_t TrailerSize = 32;

// A text that ends before the prefix does compares unequal, so short input needs no length check.
// `at` must not lie past the end, or compare throws.
bool startsWith(std::string_view text, size_t at, std::string_view prefix)
{
    return text.compare(at, prefix.size(), prefix) == 0;
}

// Counts open <dict> and <array> tags; comments, CDATA sections, declarations and processing
// instructions are skipped whole, since their text may hold anything.
bool xmlWithinLimit(std::string_view text)
{
    int depth = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        std::string_view end = ">";
        if (startsWith(text, at, "<!--"))
            end = "-->";
        else if (startsWith(text, at, "<![CDATA["))
            end = "]]>";
        const size_t close = text.find(end, at + 1);
        if (close == std::string_view::npos)
            return true; // unfinished: libplist refuses it
        const std::string_view tag = text.substr(at + 1, close - at - 1);
        at = close + end.size();
        // A self-closing <dict/> must not be counted, since no closing tag would bring the depth
        // back down.
        if (end != ">" || tag.empty() || tag.front() == '?' || tag.front() == '!' || tag.back() == '/')
            continue;
        const bool closing = tag.front() == '/';
        // Without white space find_first_of gives npos, and substr cuts the huge count to the rest
        // of the tag. For "</dict >" the tag is "/dict " with its space at 5, so 5 - 1 = 4
        // characters from index 1 give "dict".
        const std::string_view name = tag.substr(closing ? 1 : 0, tag.find_first_of(" \t\r\n") - (closing ? 1 : 0));
        if (name != "dict" && name != "array")
            continue;
        depth += closing ? -1 : 1;
        if (depth > MaxPlistNesting)
            return false;
    }
    return true;
}

class BinaryList {
public:
    BinaryList(const uint8_t* bytes, size_t size)
        : m_bytes(bytes)
        , m_size(size)
    {
    }

    // Needs at least TrailerSize bytes, which the caller checks, and fills the table fields that
    // childrenOf reads.
    bool withinLimit()
    {
        const uint8_t* trailer = m_bytes + m_size - TrailerSize;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        const uint64_t count = number(trailer + 8, 8);
        const uint64_t top = number(trailer + 16, 8);
        m_offsetTable = number(trailer + 24, 8);
        // The earlier tests keep the subtraction from wrapping and the divisor from being 0.
        // Dividing avoids overflow from a huge count: 100 bytes with the table at 60 and 2-byte
        // offsets allow (100 - 60) / 2 = 20 objects.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8 || count == 0 || top >= count
            || m_offsetTable >= m_size || count > (m_size - m_offsetTable) / m_offsetSize)
            return false;
        // The shallowest level at which each object was checked: reached again no shallower, it needs no
        // second look, so shared objects cost no more than a few visits each. Levels count from 1 at the
        // root; anything reached below the deepest allowed container is at most one level deeper.
        m_checkedAt.assign(size_t(count), MaxPlistNesting + 2);
        return visit(top, 1);
    }

private:
    // Reads big-endian: the bytes 01 2C give 1 * 256 + 44 = 300. Beyond 8 bytes the first ones
    // would be shifted out, so callers limit the size.
    static uint64_t number(const uint8_t* at, size_t size)
    {
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value = value << 8 | at[i];
        return value;
    }

    // Follows the object's children with an explicit stack; false when it nests too deep or leads outside
    // the file.
    bool visit(uint64_t top, int level)
    {
        struct Pending {
            uint64_t object;
            int level;
        };
        std::vector<Pending> stack { { top, level } };
        while (!stack.empty()) {
            const Pending next = stack.back();
            stack.pop_back();
            if (m_checkedAt[next.object] <= next.level)
                continue;
            m_checkedAt[next.object] = next.level;
            std::vector<uint64_t> children;
            bool container = false;
            // Only containers are held to the limit: a string at level 65 passes, an array there
            // fails.
            if (!childrenOf(next.object, children, container) || (container && next.level > MaxPlistNesting))
                return false;
            for (const uint64_t child : children)
                stack.push_back({ child, next.level + 1 });
        }
        return true;
    }

    // `object` must be below the object count, or the offset would be read from outside the table.
    // Other types than containers return true with no children.
    bool childrenOf(uint64_t object, std::vector<uint64_t>& children, bool& container) const
    {
        const uint64_t offset = number(m_bytes + m_offsetTable + object * m_offsetSize, m_offsetSize);
        if (offset >= m_offsetTable)
            return false;
        const uint8_t marker = m_bytes[offset];
        const uint8_t type = marker >> 4;
        container = type == 0xA || type == 0xB || type == 0xC || type == 0xD;
        if (!container)
            return true;
        uint64_t count = marker & 0x0f;
        uint64_t at = offset + 1;
        // A marker DF followed by 11 01 2C has a 2-byte count of 300, so 600 references follow.
        if (count == 0x0f) { // the count follows as an integer object
            if (at >= m_offsetTable || (m_bytes[at] >> 4) != 0x1)
                return false;
            const size_t width = size_t(1) << (m_bytes[at] & 0x0f);
            if (width > 8 || at + 1 + width > m_offsetTable)
                return false;
            count = number(m_bytes + at + 1, width);
            at += 1 + width;
        }
        // A dictionary holds a key and a value reference per entry. Doubling a huge count could
        // wrap, so the next test checks the count itself too.
        const uint64_t refs = type == 0xD ? count * 2 : count;
        if (count > m_offsetTable || refs > (m_offsetTable - at) / m_refSize)
            return false;
        for (uint64_t i = 0; i < refs; ++i) {
            const uint64_t child = number(m_bytes + at + i * m_refSize, m_refSize);
            // m_checkedAt has one slot per object, so its size is the bound for references.
            if (child >= m_checkedAt.size())
                return false;
            children.push_back(child);
        }
        return true;
    }

    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_offsetSize = 0;
    size_t m_refSize = 0;
    uint64_t m_offsetTable = 0;
    std::vector<int> m_checkedAt;
};

} // namespace

bool plistNestingWithinLimit(const char* bytes, size_t size)
{
    const std::string_view text(bytes, size);
    if (!startsWith(text, 0, BinaryMagic))
        return xmlWithinLimit(text);
    // A shorter file has no room for a trailer after the magic, and the trailer's address could
    // fall before the buffer.
    if (size < BinaryMagic.size() + TrailerSize)
        return false;
    return BinaryList(reinterpret_cast<const uint8_t*>(bytes), size).withinLimit();
}
