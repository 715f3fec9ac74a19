#include "charset/CharsetApi.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

struct DetectorDeleter {
    void operator()(uchardet_t detector) const { uchardet_delete(detector); }
};
using Detector = std::unique_ptr<std::remove_pointer_t<uchardet_t>, DetectorDeleter>;

// The result buffer is per thread: the edit window and a job thread may each hold the module at once.
thread_local std::array<char, 64> result;

const char* keep(const char* name)
{
    const std::size_t length = std::min(std::strlen(name), result.size() - 1);
    std::memcpy(result.data(), name, length);
    result[length] = '\0';
    return result.data();
}

} // namespace

const char* GetFileCharset(const char16_t* path)
{
    if (!path)
        return keep("");
    QFile file(QString::fromUtf16(path));
    // A FIFO or a device may never end (or never open): only regular files are read.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return keep("");

    Detector detector(uchardet_new());
    if (!detector)
        return keep("");
    std::array<char, 65536> chunk;
    qint64 count;
    while ((count = file.read(chunk.data(), chunk.size())) > 0) {
        if (uchardet_handle_data(detector.get(), chunk.data(), std::size_t(count)) != 0)
            return keep("");
    }
    if (count < 0)
        return keep("");
    uchardet_data_end(detector.get());
    return keep(uchardet_get_charset(detector.get()));
}
