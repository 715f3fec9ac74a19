#pragma once

#include <QString>

class TJobWorkFolder;

// A subtitle file taken as UTF-8 as the engines are to read it. Their readers drop or cut short a cue that
// holds a byte standing alone (a letter typed in another set, a byte gone bad), so such a file is read
// through a copy in the job's work folder that shows each such byte as a replacement mark, as players do.
// The user's file is never changed.
namespace Utf8SubtitleCopy {

// The file the engine is to read: a new copy in `work` when its text is UTF-8 with stray bytes
// (Utf8Evidence::ReadsAsUtf8), else `path` itself, whose text is valid UTF-8 or in another set; empty when the
// file cannot be read or the copy cannot be written (logged).
QString ForEngine(TJobWorkFolder& work, const QString& path);

} // namespace Utf8SubtitleCopy
