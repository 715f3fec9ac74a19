#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace TVideoConverter {

// One picture of a photo folder.
struct TImageFile {
    QString Path; // the folder's Path, "/" and Name
    QString Name; // file name with extension
    uint32_t Size = 0; // low 32 bits of the file size in bytes
    uint64_t CreationTime = 0; // 100-nanosecond units since 1970-01-01 UTC
};

// A node of a photo-folder item's tree. Nodes and pictures are shared by the item and the job copies
// made from it, so they live as long as any of them refers to them.
struct TImageFolder {
    QString Path; // empty for the root
    TImageFolder* Parent = nullptr; // not owned; null for the root
    std::vector<std::shared_ptr<TImageFile>> Files; // pictures directly in the folder, in scan order
    std::vector<std::shared_ptr<TImageFolder>> Folders; // subfolders in scan order
};

} // namespace TVideoConverter
