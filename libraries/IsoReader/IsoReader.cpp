/*
 * Reads a UDF disc image and fills the caller's record with its volume identifier and its entries.
 * get_iso_info turns away bad arguments and anything but a regular file before libudfread opens
 * it, then listEntries walks the folders and copyText cuts each text to its fixed field. The image
 * and folder handles sit in owners that close them on every way out, a folder before the image it
 * was opened from.
 */
#include "IsoReader/IsoReaderApi.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QString>

#include <udfread/udfread.h>

#include <algorithm>
#include <deque>
#include <memory>

namespace {

// A folder deeper than any DVD needs is not entered, so that a damaged image whose folders contain
// themselves cannot keep the scan going.
constexpr int MaxFolderDepth = 32;

struct ImageCloser {
    void operator()(udfread* image) const { udfread_close(image); }
};
struct DirCloser {
    void operator()(UDFDIR* dir) const { udfread_closedir(dir); }
};
using Image = std::unique_ptr<udfread, ImageCloser>;
using Dir = std::unique_ptr<UDFDIR, DirCloser>;

template <size_t Units> void copyText(char16_t (&out)[Units], const QString& text)
{
    const qsizetype length = std::min<qsizetype>(text.size(), Units - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), length, out);
    out[length] = u'\0';
}

void listEntries(udfread* image, IsoReaderInfo& info)
{
    // Taking folders from the front and adding new ones at the back gives the breadth-first order.
    // Each queued path ends in '/', so a name can be appended directly: "/" gives "/VIDEO_TS",
    // which is queued as "/VIDEO_TS/".
    std::deque<QByteArray> folders { QByteArray("/") };
    while (!folders.empty()) {
        const QByteArray folder = folders.front();
        folders.pop_front();
        Dir dir(udfread_opendir(image, folder.constData()));
        if (!dir)
            continue;
        udfread_dirent entry;
        while (udfread_readdir(dir.get(), &entry)) {
            const QByteArray name(entry.d_name);
            if (name == "." || name == "..")
                continue;
            const QByteArray path = folder + name;
            if (info.entryCount < ISOREADER_MAX_ENTRIES)
                copyText(info.entries[info.entryCount], QString::fromUtf8(path));
            // Counts past the array's end: with 130 entries this reaches 130 while 100 are stored,
            // so a reader of the record must limit its index itself.
            ++info.entryCount;
            if (entry.d_type == UDF_DT_DIR && path.count('/') < MaxFolderDepth)
                folders.push_back(path + '/');
        }
    }
}

} // namespace

int32_t get_iso_info(const char16_t* path, IsoReaderInfo* info)
{
    if (!path || !info)
        return ISOREADER_FAILED;
    const QByteArray file = QFile::encodeName(QString::fromUtf16(path));
    if (!RegularFile::isRegular(file.constData()))
        return ISOREADER_FAILED;
    Image image(udfread_init());
    if (!image || udfread_open(image.get(), file.constData()) < 0)
        return ISOREADER_FAILED;
    const char* volume = udfread_get_volume_id(image.get());
    copyText(info->volumeLabel, QString::fromUtf8(volume ? volume : ""));
    // Must be zero before the walk, since listEntries uses it as the index of the next free slot.
    info->entryCount = 0;
    listEntries(image.get(), *info);
    return ISOREADER_OK;
}

int32_t extract_ifo_file(void)
{
    return ISOREADER_FAILED;
}
