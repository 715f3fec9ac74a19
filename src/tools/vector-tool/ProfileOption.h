#pragma once

#include <QString>

namespace TVideoConverter {
class TDataBase;
}

namespace ArgvInspect {

// Fills the item's target from the shipped profile `id` of the program folder (the DVD catalogue for disc
// items, the video catalogue otherwise) as a newly added item gets its first profile. False with a message
// in `error` when the catalogue has no such profile or its bit rates cannot be read.
bool ApplyShippedProfile(const QString& id, TVideoConverter::TDataBase& item, QString& error);

} // namespace ArgvInspect
