#include "items/ImageData.h"

#include "items/BoundedPicture.h"
#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <set>

namespace TVideoConverter {

namespace {

// Upper-cased extensions are looked up as substrings of this list, so a truncated one such as ".JP"
// counts as a picture too.
const QString kPictureExtensions = QStringLiteral(".PNG;.JPG;.JPEG;.BMP");

bool isPictureName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && kPictureExtensions.contains(name.mid(dot).toUpper());
}

QString childPath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

// Every so many levels a folder's descriptor stays open while its subfolders are scanned, and deeper
// folders are opened relative to it: each open then walks at most this many names, however deep the
// tree, while the number of open descriptors stays small.
constexpr int AnchorSpacing = 32;

// A directory met by the scan, identified by its device and inode, so that links back into the tree end.
using FolderIdentity = std::pair<uint64_t, uint64_t>;

struct Entry {
    QString name;
    bool isFolder = false;
    FolderIdentity identity;
    uint64_t size = 0;
    uint64_t creationTime = 0; // 100-nanosecond units since 1970
};

// Where a folder is: a path of at most AnchorSpacing names below an open folder descriptor.
struct Place {
    int anchor = -1;
    QByteArray relative; // "" for the anchor itself
    int depthBelowAnchor = 0;
};

// The birth time where the file system keeps one, else the time of the last change of the contents.
uint64_t creationTime(const struct statx& info)
{
    const statx_timestamp& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    return uint64_t(int64_t(stamp.tv_sec) * 10000000 + stamp.tv_nsec / 100);
}

FolderIdentity identityOf(const struct statx& info)
{
    return { uint64_t(makedev(info.stx_dev_major, info.stx_dev_minor)), uint64_t(info.stx_ino) };
}

// The folders and regular files in the open folder (links followed), in name order without regard to
// case (case-sensitive on a tie). Names that are no UTF-8 cannot be given to the rest of the program
// and are logged and left out.
std::vector<Entry> listFolder(int descriptor, const QString& folderPath, QStringList* notUtf8)
{
    std::vector<Entry> entries;
    DIR* listing = fdopendir(dup(descriptor));
    if (!listing)
        return entries;
    while (const dirent* item = readdir(listing)) {
        const QByteArray raw(item->d_name);
        if (raw == "." || raw == "..")
            continue;
        struct statx info { };
        const unsigned int wanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_BTIME | STATX_MTIME;
        if (statx(descriptor, item->d_name, 0, wanted, &info) != 0)
            continue;
        const bool isFolder = S_ISDIR(info.stx_mode);
        if (!isFolder && !S_ISREG(info.stx_mode))
            continue;
        const QString name = QString::fromUtf8(raw);
        if (name.toUtf8() != raw) {
            if (isFolder || isPictureName(name)) {
                DebugLog::sendError(QStringLiteral("photo folder scan: a name that is no UTF-8 is left out: ")
                    + childPath(folderPath, QString::fromLatin1(raw.toPercentEncoding("/"))));
                if (notUtf8)
                    notUtf8->append(childPath(folderPath, name));
            }
            continue;
        }
        entries.push_back({ name, isFolder, identityOf(info), info.stx_size, creationTime(info) });
    }
    closedir(listing);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int order = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return entries;
}

int openFolder(const Place& place)
{
    return openat(
        place.anchor, place.relative.isEmpty() ? "." : place.relative.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void scanTree(TImageFolder& folder, const Place& place, std::set<FolderIdentity>& visited, QStringList* notUtf8)
{
    const int descriptor = openFolder(place);
    if (descriptor < 0)
        return;
    const std::vector<Entry> entries = listFolder(descriptor, folder.Path, notUtf8);
    const bool anchor = place.depthBelowAnchor >= AnchorSpacing;
    if (!anchor)
        close(descriptor);
    for (const Entry& entry : entries) {
        const QString path = childPath(folder.Path, entry.name);
        if (entry.isFolder) {
            if (!visited.insert(entry.identity).second)
                continue;
            auto subfolder = std::make_shared<TImageFolder>();
            subfolder->Path = path;
            subfolder->Parent = &folder;
            const QByteArray name = entry.name.toUtf8();
            const Place below = anchor
                ? Place { descriptor, name, 1 }
                : Place { place.anchor,
                      place.relative.isEmpty() ? name
                                               : childPath(QString::fromUtf8(place.relative), entry.name).toUtf8(),
                      place.depthBelowAnchor + 1 };
            scanTree(*subfolder, below, visited, notUtf8);
            folder.Folders.push_back(std::move(subfolder));
        } else if (isPictureName(entry.name)) {
            auto file = std::make_shared<TImageFile>();
            file->Path = path;
            file->Name = entry.name;
            file->Size = uint32_t(entry.size);
            file->CreationTime = entry.creationTime;
            folder.Files.push_back(std::move(file));
        }
    }
    if (anchor)
        close(descriptor);
}

void collectTree(const TImageFolder& folder, std::vector<TImageFile*>& list)
{
    for (const auto& file : folder.Files)
        list.push_back(file.get());
    for (const auto& subfolder : folder.Folders)
        collectTree(*subfolder, list);
}

void findUnreadable(const TImageFolder& folder, std::set<const TImageFile*>& found, QStringList& paths)
{
    for (const auto& file : folder.Files) {
        if (!IsReadablePicture(file->Path)) {
            found.insert(file.get());
            paths.append(file->Path);
        }
    }
    for (const auto& subfolder : folder.Folders)
        findUnreadable(*subfolder, found, paths);
}

void dropFiles(TImageFolder& folder, const std::set<const TImageFile*>& gone)
{
    std::erase_if(folder.Files, [&gone](const std::shared_ptr<TImageFile>& file) { return gone.contains(file.get()); });
    for (const auto& subfolder : folder.Folders)
        dropFiles(*subfolder, gone);
}

} // namespace

TImageData::TImageData(const TImageData& other)
    : TDataBase(other)
    , Interval(other.Interval)
    , MusicList(other.MusicList)
    , ImageList(other.ImageList)
{
    RootFolder.Path = other.RootFolder.Path;
    RootFolder.Files = other.RootFolder.Files;
    RootFolder.Folders = other.RootFolder.Folders;
}

QString TImageData::GetType() const
{
    return QStringLiteral("Image");
}

bool TImageData::AddFolder(const QString& path, QStringList* notUtf8)
{
    if (FindFolder(RootFolder, path))
        return true;
    auto folder = std::make_shared<TImageFolder>();
    folder->Path = path;
    folder->Parent = &RootFolder;
    ScanFolder(*folder, notUtf8);
    RootFolder.Folders.push_back(std::move(folder));
    CollectFiles();
    return false;
}

void TImageData::ScanFolder(TImageFolder& folder, QStringList* notUtf8)
{
    const int top = open(QFile::encodeName(folder.Path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0)
        return;
    std::set<FolderIdentity> visited;
    struct statx info { };
    if (statx(top, "", AT_EMPTY_PATH, STATX_INO, &info) == 0)
        visited.insert(identityOf(info));
    scanTree(folder, Place { top, QByteArray(), 0 }, visited, notUtf8);
    close(top);
}

void TImageData::CollectFiles()
{
    ImageList.clear();
    collectTree(RootFolder, ImageList);
}

QStringList TImageData::LeaveOutUnreadable(const QString& path)
{
    TImageFolder* folder = FindFolder(RootFolder, path);
    if (!folder)
        return {};
    std::set<const TImageFile*> unreadable;
    QStringList paths;
    findUnreadable(*folder, unreadable, paths);
    // The list lets go of the pictures before the tree frees them.
    std::erase_if(ImageList, [&unreadable](const TImageFile* file) { return unreadable.contains(file); });
    dropFiles(*folder, unreadable);
    return paths;
}

TImageFolder* TImageData::FindFolder(TImageFolder& node, const QString& path)
{
    if (node.Path == path)
        return &node;
    for (const auto& subfolder : node.Folders) {
        if (TImageFolder* found = FindFolder(*subfolder, path))
            return found;
    }
    return nullptr;
}

void TImageData::UpdateThumbnail()
{
    const auto smallest = std::min_element(
        ImageList.begin(), ImageList.end(), [](const TImageFile* a, const TImageFile* b) { return a->Size < b->Size; });
    Thumbnail = smallest != ImageList.end() ? ReadThumbnail((*smallest)->Path) : QImage();
}

QImage TImageData::ReadThumbnail(const QString& path)
{
    return LoadBoundedPicture(path, ThumbnailBound).Picture;
}

} // namespace TVideoConverter
