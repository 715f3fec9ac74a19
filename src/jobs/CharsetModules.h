#pragma once

#include <QByteArray>
#include <QString>

// The character-set modules "charset" and "charsetconv", each loaded by full path for one call and freed
// after it. A module that does not load shows the system error box.
namespace CharsetModules {

enum class Outcome {
    Done,
    NotLoaded, // the module did not load (the box was shown)
    NoEntry // the module lacks its entry
};

// The character set a file is read in, by the one rule for every reader of subtitle files: "UTF-8" for
// valid UTF-8 without asking the detection module, else the module's name for it ("" when it does not
// know). Where the module names no set, or a set that reads the file one byte a letter, but the file's bytes
// beyond ASCII mostly form UTF-8 sequences (Utf8Evidence), it is "UTF-8" all the same: UTF-8 with a few
// stray bytes, which the engines then read with each stray byte as a replacement mark (Utf8SubtitleCopy).
// Detection guesses from letter frequencies and would burn in each of its UTF-8 letters as two wrong ones.
// `charset` is left alone unless the outcome is Done.
Outcome DetectFileCharset(const QString& path, QByteArray& charset);

// Converts the file from one set to another into `outputPath`; `converted` tells whether the module
// wrote the output.
Outcome ConvertFile(
    const QByteArray& from, const QByteArray& to, const QString& inputPath, const QString& outputPath, bool& converted);

} // namespace CharsetModules
