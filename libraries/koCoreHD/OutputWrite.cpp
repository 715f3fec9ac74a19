#include "OutputWrite.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace KoCoreHD {

namespace {

// As much as a writer holds back at once: a file system short of it refused the writer too.
constexpr size_t TrialBytes = 1 << 20;

std::string systemText(int error)
{
    return std::generic_category().message(error);
}

} // namespace

bool isClosingSummary(std::string_view line)
{
    return line.starts_with("Video stream:") || line.starts_with("Audio stream:");
}

void SummarisedBytes::take(std::string_view line)
{
    if (!isClosingSummary(line))
        return;
    const bool pictureLine = line.starts_with("Video stream:");
    const size_t size = line.find("size:");
    if (size == std::string_view::npos)
        return;
    std::string_view rest = line.substr(size + 5);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    uint64_t bytes = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), bytes);
    if (error == std::errc() && std::string_view(end, size_t(rest.data() + rest.size() - end)).starts_with(" bytes"))
        (pictureLine ? picture : sound) += bytes;
}

std::string writeRefusal(const std::string& path)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0)
        return {};
    struct stat status { };
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        return {};
    }
    const std::vector<char> zeros(TrialBytes, 0);
    std::string refusal;
    for (size_t written = 0; written < zeros.size() && refusal.empty();) {
        const ssize_t count = ::write(file, zeros.data() + written, zeros.size() - written);
        if (count > 0)
            written += size_t(count);
        else if (count < 0 && errno != EINTR)
            refusal = systemText(errno);
    }
    // Some file systems refuse only when the written data reaches the disk.
    if (refusal.empty() && ::fsync(file) != 0)
        refusal = systemText(errno);
    // What the trial wrote goes again; a file that cannot even be cut back is refused all the same.
    if (::ftruncate(file, status.st_size) != 0 && refusal.empty())
        refusal = systemText(errno);
    ::close(file);
    return refusal;
}

} // namespace KoCoreHD
