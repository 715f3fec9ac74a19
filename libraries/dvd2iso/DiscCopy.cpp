#include "DiscCopy.h"

#include "platform/FileDescriptor.h"
#include "platform/RegularFile.h"

#include <dvdread/dvd_reader.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Dvd2Iso {

namespace fs = std::filesystem;

namespace {

constexpr int MaxTitleSets = 99;
constexpr mode_t NewFileMode = 0666; // narrowed by the umask

struct DiscCloser {
    void operator()(dvd_reader_t* disc) const { DVDClose(disc); }
};
using Disc = std::unique_ptr<dvd_reader_t, DiscCloser>;

struct FileCloser {
    void operator()(dvd_file_t* file) const { DVDCloseFile(file); }
};
using DiscFile = std::unique_ptr<dvd_file_t, FileCloser>;

// The files a copy creates; they are removed unless the copy is kept.
class Written {
public:
    ~Written()
    {
        if (m_kept)
            return;
        for (auto it = m_paths.rbegin(); it != m_paths.rend(); ++it)
            ::unlink(it->c_str());
    }
    // Creates the file anew (an existing file is never opened); -1 on failure.
    int create(const std::string& path)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (fd >= 0)
            m_paths.push_back(path);
        return fd;
    }
    void keep() { m_kept = true; }

private:
    std::vector<std::string> m_paths;
    bool m_kept = false;
};

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Reads `size` bytes at `offset`; false on an error or a short read.
bool readAt(int fd, uint8_t* data, size_t size, uint64_t offset)
{
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= size_t(got);
        offset += uint64_t(got);
    }
    return true;
}

uint64_t sourceBytes(int fd, SourceKind kind)
{
    if (kind == SourceKind::Drive) {
        uint64_t bytes = 0;
        return ::ioctl(fd, BLKGETSIZE64, &bytes) == 0 ? bytes : 0;
    }
    struct stat status { };
    return ::fstat(fd, &status) == 0 ? uint64_t(status.st_size) : 0;
}

fs::path videoTsOf(const fs::path& folder)
{
    if (folder.filename() == "VIDEO_TS")
        return folder;
    const fs::path inside = folder / "VIDEO_TS";
    std::error_code error;
    return fs::is_directory(inside, error) ? inside : fs::path();
}

// One file of the disc as the copy writes it.
struct DiscPart {
    int titleSet;
    dvd_read_domain_t domain;
    std::string name;
    uint64_t bytes;
    std::vector<uint64_t> parts; // the sizes of a title set's VOB parts
};

std::string partName(int titleSet, const char* suffix, int part = 0)
{
    char name[32];
    if (titleSet == 0)
        std::snprintf(name, sizeof name, "VIDEO_TS.%s", suffix);
    else
        std::snprintf(name, sizeof name, "VTS_%02d_%d.%s", titleSet, part, suffix);
    return name;
}

// Every file of the disc the copy writes, in disc order: IFO, BUP and VOBs of the manager and each title set.
std::vector<DiscPart> discParts(dvd_reader_t* disc)
{
    std::vector<DiscPart> parts;
    for (int set = 0; set <= MaxTitleSets; ++set) {
        dvd_stat_t status {};
        if (DVDFileStat(disc, set, DVD_READ_INFO_FILE, &status) != 0)
            break;
        parts.push_back({ set, DVD_READ_INFO_FILE, partName(set, "IFO"), uint64_t(status.size), {} });
        if (DVDFileStat(disc, set, DVD_READ_INFO_BACKUP_FILE, &status) == 0)
            parts.push_back({ set, DVD_READ_INFO_BACKUP_FILE, partName(set, "BUP"), uint64_t(status.size), {} });
        if (DVDFileStat(disc, set, DVD_READ_MENU_VOBS, &status) == 0 && status.size > 0)
            parts.push_back({ set, DVD_READ_MENU_VOBS, partName(set, "VOB"), uint64_t(status.size), {} });
        if (set > 0 && DVDFileStat(disc, set, DVD_READ_TITLE_VOBS, &status) == 0 && status.size > 0) {
            DiscPart vobs { set, DVD_READ_TITLE_VOBS, std::string(), uint64_t(status.size), {} };
            for (int i = 0; i < status.nr_parts; ++i)
                vobs.parts.push_back(uint64_t(status.parts_size[i]));
            parts.push_back(std::move(vobs));
        }
    }
    return parts;
}

uint32_t sectorsOf(uint64_t bytes)
{
    return uint32_t((bytes + SectorBytes - 1) / SectorBytes);
}

// An information file, read as bytes.
bool copyInfoFile(CopyState& state, dvd_file_t* file, const DiscPart& part, int output, uint32_t readSectors)
{
    std::vector<uint8_t> buffer(readSectors * SectorBytes);
    uint64_t left = part.bytes;
    while (left > 0) {
        if (state.stop.raised())
            return false;
        const size_t size = size_t(std::min<uint64_t>(left, buffer.size()));
        if (DVDReadBytes(file, buffer.data(), size) != ssize_t(size) || !writeAll(output, buffer.data(), size))
            return false;
        left -= size;
        state.copied += sectorsOf(size);
    }
    return true;
}

// Video objects, read as blocks from `first` on; blocks that cannot be read are read alone and written
// as zeros when they fail again.
bool copyBlocks(CopyState& state, dvd_file_t* file, uint32_t first, uint32_t count, int output, uint32_t readSectors)
{
    std::vector<uint8_t> buffer(readSectors * SectorBytes);
    for (uint32_t done = 0; done < count;) {
        if (state.stop.raised())
            return false;
        const uint32_t blocks = std::min(readSectors, count - done);
        if (DVDReadBlocks(file, int(first + done), blocks, buffer.data()) != ssize_t(blocks)) {
            for (uint32_t i = 0; i < blocks; ++i) {
                uint8_t* sector = buffer.data() + i * SectorBytes;
                if (DVDReadBlocks(file, int(first + done + i), 1, sector) != 1) {
                    std::memset(sector, 0, SectorBytes);
                    ++state.bad;
                }
            }
        }
        if (!writeAll(output, buffer.data(), blocks * SectorBytes))
            return false;
        done += blocks;
        state.copied += blocks;
    }
    return true;
}

bool copyPart(CopyState& state, dvd_reader_t* disc, const DiscPart& part, const fs::path& folder, Written& written,
    uint32_t readSectors)
{
    const DiscFile file(DVDOpenFile(disc, part.titleSet, part.domain));
    if (!file)
        return false;
    if (part.domain == DVD_READ_INFO_FILE || part.domain == DVD_READ_INFO_BACKUP_FILE) {
        FileDescriptor output(written.create((folder / part.name).string()));
        return output.get() >= 0 && copyInfoFile(state, file.get(), part, output.get(), readSectors) && output.close();
    }
    // The menu is one file; the title's video objects are one stream cut into parts of the sizes given.
    const std::vector<uint64_t> sizes = part.parts.empty() ? std::vector<uint64_t> { part.bytes } : part.parts;
    uint32_t first = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string name = part.parts.empty() ? part.name : partName(part.titleSet, "VOB", int(i) + 1);
        FileDescriptor output(written.create((folder / name).string()));
        const uint32_t count = uint32_t(sizes[i] / SectorBytes);
        if (output.get() < 0 || !copyBlocks(state, file.get(), first, count, output.get(), readSectors)
            || !output.close())
            return false;
        first += count;
    }
    return true;
}

} // namespace

bool openSource(const std::string& path, CopyState& state)
{
    struct stat status { };
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return false;
    std::string readable = path;
    if (S_ISBLK(status.st_mode)) {
        state.kind = SourceKind::Drive;
    } else if (S_ISDIR(status.st_mode)) {
        const fs::path videoTs = videoTsOf(fs::path(path).lexically_normal());
        // libdvdread opens the folder's files without asking what they are; a FIFO would hang the copy.
        if (videoTs.empty() || !RegularFile::holdsOnlyRegularFiles(videoTs.string()))
            return false;
        state.kind = SourceKind::Folder;
        readable = videoTs.string();
        state.label = volumeLabel(readable);
    } else if (S_ISREG(status.st_mode)) {
        state.kind = SourceKind::Image;
    } else {
        return false;
    }
    const Disc disc(DVDOpen(readable.c_str()));
    dvd_stat_t manager {};
    if (!disc || DVDFileStat(disc.get(), 0, DVD_READ_INFO_FILE, &manager) != 0)
        return false;
    state.source = readable;
    return true;
}

bool copySectors(CopyState& state, const std::string& output, uint32_t readSectors)
{
    const FileDescriptor input(::open(state.source.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0)
        return false;
    const uint64_t bytes = sourceBytes(input.get(), state.kind);
    state.total = sectorsOf(bytes);
    Written written;
    FileDescriptor target(written.create(output));
    if (target.get() < 0 || bytes == 0)
        return false;
    std::vector<uint8_t> buffer(readSectors * SectorBytes);
    for (uint64_t offset = 0; offset < bytes;) {
        if (state.stop.raised())
            return false;
        const size_t size = size_t(std::min<uint64_t>(bytes - offset, buffer.size()));
        if (!readAt(input.get(), buffer.data(), size, offset)) {
            for (size_t at = 0; at < size; at += SectorBytes) {
                const size_t sector = std::min<size_t>(SectorBytes, size - at);
                if (!readAt(input.get(), buffer.data() + at, sector, offset + at)) {
                    std::memset(buffer.data() + at, 0, sector);
                    ++state.bad;
                }
            }
        }
        if (!writeAll(target.get(), buffer.data(), size))
            return false;
        offset += size;
        state.copied += sectorsOf(size);
    }
    if (!target.close())
        return false;
    written.keep();
    return true;
}

bool copyFiles(CopyState& state, const std::string& outputFolder, uint32_t readSectors)
{
    const Disc disc(DVDOpen(state.source.c_str()));
    if (!disc)
        return false;
    const std::vector<DiscPart> parts = discParts(disc.get());
    if (parts.empty())
        return false;
    uint64_t total = 0;
    for (const DiscPart& part : parts)
        total += sectorsOf(part.bytes);
    state.total = uint32_t(total);
    Written written;
    for (const DiscPart& part : parts) {
        if (!copyPart(state, disc.get(), part, fs::path(outputFolder), written, readSectors))
            return false;
    }
    written.keep();
    return true;
}

} // namespace Dvd2Iso
