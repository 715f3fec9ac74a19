/*
 * Builds a slideshow item from folders of pictures. Adding a folder scans its tree into shared
 * folder and file nodes, then flattens the whole tree into ImageList, whose plain pointers refer
 * to files the tree owns. The thumbnail is chosen from that list, so it has to be updated after
 * folders are added.
 */
#include "common/DataManager/ImageData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

namespace TVideoConverter {

namespace {

// Upper-cased extensions are looked up as substrings of this list, so a truncated one such as ".JP"
// counts as a picture too.
const QString kPictureExtensions = QStringLiteral(".PNG;.JPG;.JPEG;.BMP");

bool isPictureName(const QString& name)
{
    // The dot stays in the looked-up text: "a.b.jpg" is tested as ".JPG". A name without a dot is
    // no picture.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && kPictureExtensions.contains(name.mid(dot).toUpper());
}

QString childPath(const QString& folder, const QString& name)
{
    // A folder such as "/" already ends in a slash. Doubling it would matter, because FindFolder
    // compares paths as plain text.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// 100-nanosecond units since 1970: the birth time where the file system keeps one, else the time of
// the last change of the contents.
uint64_t creationTime(const QString& path)
{
    struct statx info { };
    // A failed query gives 0, so a file whose times cannot be read is still listed.
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME | STATX_MTIME, &info) != 0)
        return 0;
    const statx_timestamp& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    // Example: 1 second and 500000000 nanoseconds give 10000000 + 5000000 = 15000000 units.
    return uint64_t(int64_t(stamp.tv_sec) * 10000000 + stamp.tv_nsec / 100);
}

// Directory listings come in no fixed order here; name order keeps a slideshow stable.
QFileInfoList sortedEntries(const QString& folder)
{
    QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int order = QString::compare(a.fileName(), b.fileName(), Qt::CaseInsensitive);
        // Names that differ only in case fall back to an exact comparison, so "A.jpg" comes before
        // "a.jpg" on every scan.
        return order != 0 ? order < 0 : a.fileName() < b.fileName();
    });
    return entries;
}

void scanTree(TImageFolder& folder, std::set<QString>& visited)
{
    for (const QFileInfo& entry : sortedEntries(folder.Path)) {
        const QString path = childPath(folder.Path, entry.fileName());
        if (entry.isDir()) {
            // The canonical path sees through symbolic links, so a link back to a parent folder
            // cannot make the recursion endless, and a folder reachable by two ways is scanned
            // once.
            if (!visited.insert(entry.canonicalFilePath()).second)
                continue;
            auto subfolder = std::make_shared<TImageFolder>();
            subfolder->Path = path;
            // Parent is a plain pointer, so the parent node must stay at its address while its
            // children use it.
            subfolder->Parent = &folder;
            scanTree(*subfolder, visited);
            folder.Folders.push_back(std::move(subfolder));
        } else if (isPictureName(entry.fileName())) {
            auto file = std::make_shared<TImageFile>();
            file->Path = path;
            file->Name = entry.fileName();
            file->Size = uint32_t(uint64_t(entry.size()));
            file->CreationTime = creationTime(path);
            folder.Files.push_back(std::move(file));
        }
    }
}

// Depth first: a folder's own files come before those of its subfolders, which fixes the order of
// ImageList.
void collectTree(const TImageFolder& folder, std::vector<TImageFile*>& list)
{
    for (const auto& file : folder.Files)
        list.push_back(file.get());
    for (const auto& subfolder : folder.Folders)
        collectTree(*subfolder, list);
}

} // namespace

// The copy shares the file and folder nodes with the source, which is why the plain pointers
// copied in ImageList stay valid even if the source is destroyed first.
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

// Returns true when the path is already in the tree, which is then left as it is, and false after
// a new folder has been scanned and added.
bool TImageData::AddFolder(const QString& path)
{
    if (FindFolder(RootFolder, path))
        return true;
    auto folder = std::make_shared<TImageFolder>();
    folder->Path = path;
    folder->Parent = &RootFolder;
    ScanFolder(*folder);
    RootFolder.Folders.push_back(std::move(folder));
    CollectFiles();
    return false;
}

void TImageData::ScanFolder(TImageFolder& folder)
{
    std::set<QString> visited;
    const QString canonical = QFileInfo(folder.Path).canonicalFilePath();
    // The starting folder counts as visited too, so a link to it from below is skipped. The
    // canonical path is empty when the folder does not exist.
    if (!canonical.isEmpty())
        visited.insert(canonical);
    scanTree(folder, visited);
}

void TImageData::CollectFiles()
{
    // Rebuilt from nothing, so files of folders added earlier are not listed twice.
    ImageList.clear();
    collectTree(RootFolder, ImageList);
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
    // The smallest file is taken, the first one in list order on a tie; an empty list clears the
    // thumbnail.
    const auto smallest = std::min_element(
        ImageList.begin(), ImageList.end(), [](const TImageFile* a, const TImageFile* b) { return a->Size < b->Size; });
    Thumbnail = smallest == ImageList.end() ? QImage() : QImage((*smallest)->Path);
}

} // namespace TVideoConverter
