#pragma once

#include <QString>

namespace ArgvInspect {

// Probes a media file as the program does when the user adds it and prints its description as JSON under
// the names of a "Video" item's "VideoFile" input, which reads back as it stands. With a thumbnail folder a
// thumbnail is grabbed there as well; "m_Thumbnail" gives its size, null when none was made. Returns the
// exit status: 0, or 1 when the file is no media file the engine can read.
int PrintProbe(const QString& file, const QString& thumbnailFolder);

} // namespace ArgvInspect
