#include "CopyState.h"

#include <cstdlib>
#include <filesystem>

namespace Dvd2Iso {

namespace {

constexpr size_t MaxLabelBytes = 32;

} // namespace

int32_t percentOf(uint64_t copied, uint64_t total)
{
    if (total == 0)
        return 0;
    return int32_t(std::min<uint64_t>(copied, total) * 100 / total);
}

double imageProgressPercent(const std::string& line)
{
    const size_t mark = line.find("% done");
    if (mark == std::string::npos)
        return -1;
    const std::string number = line.substr(0, mark);
    char* end = nullptr;
    const double percent = std::strtod(number.c_str(), &end);
    if (end == number.c_str() || *end != '\0' || percent < 0 || percent > 100)
        return -1;
    return percent;
}

std::string volumeLabel(const std::string& videoTsFolder)
{
    std::filesystem::path folder(videoTsFolder);
    if (!folder.has_filename())
        folder = folder.parent_path();
    std::string name = folder.parent_path().filename().string();
    if (name.empty() || name == "/")
        return "DVD";
    if (name.size() > MaxLabelBytes) {
        size_t cut = MaxLabelBytes;
        // Continuation bytes of UTF-8 are 10xxxxxx.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name;
}

} // namespace Dvd2Iso
