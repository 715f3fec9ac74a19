#pragma once

#include <QString>

#include <optional>

// The character set of an external subtitle file the user chose, which the edit window keeps as the
// subtitle's code page.
namespace SubtitleCharset {

// The set by the rule every reader of subtitle files keeps (CharsetModules::DetectFileCharset): "UTF-8"
// for text that reads as UTF-8 without asking the detector, otherwise the answer of the detection module
// "charset.so", loaded from the program folder for this one call ("" when it does not know). Nothing is
// returned when the module does not load (the system error box "Error(<code>)" was shown) or lacks its entry
// (silently). A returned code page is written to the diagnostic log as "srt codepage : <code page>".
std::optional<QString> DetectCodePage(const QString& path);

} // namespace SubtitleCharset
