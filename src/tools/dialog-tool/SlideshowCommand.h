#pragma once

#include <QStringList>

namespace DialogInspect {

// dialog-inspect slideshow --folder DIR [--set MEMBER=VALUE]... [--answer PATH]... [--click MEMBER]...
// [--shot FILE]: makes a photo-folder item of DIR as the main window does, opens its slideshow editor as the
// item's row does and, once the editor has drawn, runs the steps in the order given: --set chooses the
// entry VALUE of a list (IntervalComboBox, SortComboBox), --click clicks a button by its member name,
// --shot writes the editor's picture (PNG). The file and folder dialogs the editor opens get the --answer
// paths in order (one path each; none left: cancelled); message boxes are answered OK and their texts
// kept. Then Close. Prints {"texts": [...], "notices": [...], "item": {...}}: the texts the editor showed
// as it closed, the message boxes' texts, and the item after the editor wrote it back under the names
// argv-inspect reads ("Interval", "MusicList", "ImageList", and "Thumbnail" as {"width", "height"} or
// null), which reads back as an "Image" item as it stands. Returns the exit status: 0, or 2 with a message on standard
// error for a usage error, an unknown member or list entry, a step after the editor closed, or a picture that cannot be
// written.
int RunSlideshow(const QStringList& arguments);

} // namespace DialogInspect
