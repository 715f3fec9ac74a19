#include "SnapshotRequest.h"

#include <charconv>
#include <cstddef>
#include <limits>

namespace AVEncoder {

namespace {

// Reads the vector from front to back, one expected word or value at a time.
class VectorReader {
public:
    explicit VectorReader(const std::vector<std::string>& vector)
        : m_vector(vector)
    {
    }

    bool atEnd() const { return m_next >= m_vector.size(); }
    bool next(const char* word) const { return !atEnd() && m_vector[m_next] == word; }

    // Takes the next entry when it is `word`.
    bool take(const char* word)
    {
        if (!next(word))
            return false;
        ++m_next;
        return true;
    }

    std::optional<std::string> value()
    {
        if (atEnd())
            return std::nullopt;
        return m_vector[m_next++];
    }

    bool takeAll(std::initializer_list<const char*> words)
    {
        for (const char* word : words) {
            if (!take(word))
                return false;
        }
        return true;
    }

private:
    const std::vector<std::string>& m_vector;
    size_t m_next = 1; // after the head
};

// Decimal digits only, as the builders write them, within `largest`.
template <typename Number> std::optional<Number> digits(std::string_view text, Number largest)
{
    Number number {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || text.front() == '-' || text.front() == '+' || error != std::errc()
        || end != text.data() + text.size() || number > largest)
        return std::nullopt;
    return number;
}

constexpr int LargestHeight = 32768;

bool readMap(const std::string& map, SnapshotRequest& request)
{
    const std::string_view text(map);
    if (text.starts_with("0:v:"))
        request.videoIndex = digits<int>(text.substr(4), std::numeric_limits<int>::max());
    else if (text.starts_with("0:"))
        request.streamId = digits<int>(text.substr(2), std::numeric_limits<int>::max());
    return request.videoIndex || request.streamId;
}

} // namespace

std::optional<SnapshotRequest> snapshotRequest(const std::vector<std::string>& vector)
{
    VectorReader reader(vector);
    SnapshotRequest request;
    if (vector.empty() || !reader.takeAll({ "-d", "-hide_banner", "-y" }))
        return std::nullopt;
    if (reader.take("-ss")) {
        const auto seconds = reader.value();
        const auto seek = seconds ? digits<uint32_t>(*seconds, std::numeric_limits<uint32_t>::max()) : std::nullopt;
        if (!seek)
            return std::nullopt;
        request.seekSeconds = *seek;
    }
    if (reader.take("-c:v")) {
        if (!reader.take("mpeg2video"))
            return std::nullopt;
        request.mpeg2Decoder = true;
    }
    if (!reader.take("-i"))
        return std::nullopt;
    const auto input = reader.value();
    // An absolute path is a file to ffmpeg too, never a protocol or a device.
    if (!input || !input->starts_with('/'))
        return std::nullopt;
    request.input = *input;
    if (!reader.takeAll({ "-f", "image2", "-vcodec", "mjpeg", "-vf" }))
        return std::nullopt;
    const auto filter = reader.value();
    if (!filter || !filter->starts_with("scale=-1:"))
        return std::nullopt;
    const auto height = digits<int>(std::string_view(*filter).substr(9), LargestHeight);
    if (!height || *height < 1)
        return std::nullopt;
    request.height = *height;
    if (!reader.takeAll({ "-vframes", "1", "-map" }))
        return std::nullopt;
    const auto map = reader.value();
    if (!map || !readMap(*map, request))
        return std::nullopt;
    const auto output = reader.value();
    // Absolute, as a relative one belongs to the run's working folder; the image muxer reads "%" as the
    // place of a picture number.
    if (!output || !output->starts_with('/') || output->find('%') != std::string::npos || !reader.atEnd())
        return std::nullopt;
    request.output = *output;
    return request;
}

} // namespace AVEncoder
