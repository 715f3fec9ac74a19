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

// The character set of the file as the detection module names it; "" when it does not know.
Outcome DetectFileCharset(const QString& path, QByteArray& charset);

// True when the file was read whole and its bytes decode as UTF-8. Detection guesses, and with few
// accented letters it often names a single-byte set and garbles the text, so callers ask this first.
bool IsUtf8File(const QString& path);

// Converts the file from one set to another into `outputPath`; `converted` tells whether the module
// wrote the output.
Outcome ConvertFile(
    const QByteArray& from, const QByteArray& to, const QString& inputPath, const QString& outputPath, bool& converted);

} // namespace CharsetModules
