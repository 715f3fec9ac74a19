#pragma once

#include <QList>
#include <QString>

#include <functional>

// A readable volume in an optical drive: the drive's device name ("sr0"), the volume's label ("MOVIE") and
// the folder it is mounted on, ending with "/".
struct OpticalVolume {
    QString device;
    QString label;
    QString root;
};

// The optical drives that hold a readable volume. One replaceable source serves the program, so tests can
// offer drives that are folders of their own.
namespace OpticalDrives {

using Source = std::function<QList<OpticalVolume>()>;

// The drives /sys/block/sr* in name order whose device node is mounted and ready; a drive without a
// disc, or with one that is not mounted, is left out.
QList<OpticalVolume> volumes();
// Installs a source; an empty one restores the system's.
void setSource(Source source);

} // namespace OpticalDrives
