#pragma once

#include <QString>

#include <optional>

// The character set of an external subtitle file the user chose, which the edit window keeps as the
// subtitle's code page.
namespace SubtitleCharset {

// A file whose bytes are valid UTF-8 gives "UTF-8" without asking the detector: with few accented letters
// detection often guesses a single-byte set and the burnt-in text comes out garbled. Otherwise the
// detection module "charset.so" is loaded from the program folder for this one call and its answer ("" when
// it does not know) is returned. Nothing is returned when the module does not load (the system error box
// "Error(<code>)" was shown) or lacks its entry (silently). A returned code page is written to the
// diagnostic log as "srt codepage : <code page>".
std::optional<QString> DetectCodePage(const QString& path);

} // namespace SubtitleCharset
