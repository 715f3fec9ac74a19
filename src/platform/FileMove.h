#pragma once

#include <QString>

// Moves a finished file to where the user expects it, so that the name holds either the old file or
// the whole new one at every moment: a rename when both lie on one file system, else a copy into a new
// file beside the target that is then renamed into place. A move that fails leaves the target as it
// was and keeps the source; the reason goes to the diagnostic log.
namespace FileMove {

enum class Existing {
    Keep, // an existing target makes the move fail
    Replace // an existing target is replaced in one step
};

bool moveFile(const QString& source, const QString& target, Existing existing);

// Moves without replacing to the target or, when that name is taken, to the first free name
// "<base>_<n><extension>" beside it. The name used, or empty when the move failed.
QString moveToFreeName(const QString& source, const QString& target);

} // namespace FileMove
