#include "ConcatData.h"

extern "C" {
#include <libavutil/base64.h>
}

#include <cstring>

namespace KoCoreHD {

std::string concatEntry(const std::string& path)
{
    // The reader takes the list's own place for the files' folder: the file protocol names them wherever the list
    // comes from.
    std::string entry = "file 'file:";
    for (const char c : path)
        entry += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return entry + "'\n";
}

std::string concatList(const std::vector<std::string>& inputs)
{
    std::string list;
    for (const std::string& input : inputs)
        list += concatEntry(input);
    return list;
}

std::string concatData(const std::string& list)
{
    // A list as long as the files' paths, far within the encoder's int sizes.
    std::string text(AV_BASE64_SIZE(list.size()), '\0');
    av_base64_encode(text.data(), int(text.size()), reinterpret_cast<const uint8_t*>(list.data()), int(list.size()));
    text.resize(std::strlen(text.c_str()));
    return "data:text/plain;base64," + text;
}

} // namespace KoCoreHD
