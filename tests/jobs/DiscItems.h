#pragma once

#include "items/DvdData.h"

#include <QString>

#include <memory>

namespace JobTest {

// The disc at `path` (a drive, DVD folder or image) as the DVD reader lists it: one title item per title,
// none ticked, each with its first streams and its sound on. Null when the reader cannot read it.
std::unique_ptr<TVideoConverter::TDvdData> readDisc(const QString& path);

} // namespace JobTest
