#pragma once

#include "items/DataBase.h"
#include "items/ImageFolder.h"
#include "items/MusicFile.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace TVideoConverter {

// A photo-folder slideshow with background music. The pictures of every added folder tree are shown
// in ImageList order.
class TImageData : public TDataBase {
public:
    TImageData() = default;
    // The copy shares the folder tree and pictures, copies Interval and MusicList, and starts without
    // MusicFile and Thumbnail.
    TImageData(const TImageData& other);

    QString GetType() const override;

    // Adds the folder tree at `path` under RootFolder and rebuilds ImageList. True when a folder with
    // exactly this path is already in the tree (nothing changes), false after adding it. The pictures and
    // folders the scan left out for their names go to `notUtf8` when given.
    bool AddFolder(const QString& path, QStringList* notUtf8 = nullptr);
    // Fills the folder's Files and Folders from the disk, recursively, in time proportional to the number
    // of entries however deep the tree. Entries are taken in name order (case-insensitive); a directory met
    // again through a link is not scanned twice, so link cycles end. Only regular files are pictures. A
    // picture or folder whose name is no UTF-8 cannot be named to the rest of the program: it is left out
    // with a line in the diagnostic log, and its path, as the program shows it (each byte that is no UTF-8
    // a replacement mark), goes to `notUtf8` when given. An unreadable folder stays empty.
    void ScanFolder(TImageFolder& folder, QStringList* notUtf8 = nullptr);
    // Rebuilds ImageList: each folder's own pictures, then its subfolders depth first, from RootFolder.
    void CollectFiles();
    // Takes the pictures that cannot be read (IsReadablePicture) out of the folder tree added at `path` and
    // out of ImageList, so that the item counts only the pictures its slideshow will show; gives their paths
    // in the tree's order. Nothing when no such folder is in the tree.
    QStringList LeaveOutUnreadable(const QString& path);
    // The node under `node` (itself included) whose Path equals `path` exactly, or null.
    static TImageFolder* FindFolder(TImageFolder& node, const QString& path);
    // Thumbnail becomes the picture of the smallest ImageList entry (the first on a tie); null when the
    // list is empty or that file cannot be decoded.
    void UpdateThumbnail();
    // The cover read as every slideshow picture is read (LoadBoundedPicture), no larger than the places
    // that show it.
    static QImage ReadThumbnail(const QString& path);

    // The largest place a cover is shown in, the main window's preview, with room to spare.
    static constexpr QSize ThumbnailBound { 640, 480 };

    QImage Thumbnail; // null when none
    double Interval = 4.0; // seconds per picture
    std::vector<TMusicFile> MusicList; // in playing order
    QString MusicFile; // the joined music that the slideshow job prepares
    TImageFolder RootFolder; // its Folders are the added folders, in the order added
    std::vector<TImageFile*> ImageList; // slideshow order; points into the tree, owns nothing
};

} // namespace TVideoConverter
