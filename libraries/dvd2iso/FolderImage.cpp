// A DVD folder into an image: genisoimage lays out the DVD-video image from a private folder that holds
// only a link to the source's VIDEO_TS, so nothing beside VIDEO_TS goes into the image.
#include "DiscCopy.h"

#include "ChildRun/ChildProcess.h"
#include "ChildRun/PrivateFolder.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Dvd2Iso {

namespace fs = std::filesystem;

namespace {

uint64_t folderBytes(const fs::path& folder)
{
    uint64_t bytes = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error))
            bytes += entry.file_size(error);
    }
    return bytes;
}

} // namespace

bool imageFolder(CopyState& state, const std::string& output)
{
    const std::string program = ChildRun::findProgram("genisoimage");
    const ChildRun::PrivateFolder folder("dvd2iso");
    if (program.empty() || folder.path().empty())
        return false;
    std::error_code error;
    fs::create_directory_symlink(fs::absolute(state.source, error), fs::path(folder.path()) / "VIDEO_TS", error);
    if (error)
        return false;
    // The image's name is taken by an exclusive create before genisoimage writes into it, so that an
    // existing file is never overwritten.
    const int reserved = ::open(output.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (reserved < 0)
        return false;
    ::close(reserved);

    const uint64_t total = (folderBytes(state.source) + SectorBytes - 1) / SectorBytes;
    state.total = uint32_t(total);
    ChildRun::ChildCommand command;
    command.arguments = { program, "-dvd-video", "-f", "-V", state.label, "-o", output, folder.path() };
    command.carriageReturnEndsLine = true;
    command.askSignal = SIGTERM;
    const ChildRun::LineSink progress = [&](const std::string& line) {
        const double percent = imageProgressPercent(line);
        if (percent >= 0)
            state.copied = uint32_t(double(total) * percent / 100);
    };
    const ChildRun::ChildResult result = ChildRun::runChild(command, progress, progress, state.stop);
    struct stat written { };
    const bool done = result.ending == ChildRun::ChildResult::Ending::Exited && result.exitStatus == 0
        && !result.stopRequested && ::stat(output.c_str(), &written) == 0 && written.st_size > 0;
    if (!done) {
        ::unlink(output.c_str());
        return false;
    }
    state.total = uint32_t((uint64_t(written.st_size) + SectorBytes - 1) / SectorBytes);
    state.copied = state.total.load();
    return true;
}

} // namespace Dvd2Iso
