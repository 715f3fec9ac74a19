#pragma once

#include <QString>

#include <vector>

// One entry of the subtitle font list: the font file's full path and the name the list shows.
class TFontFileInfo {
public:
    TFontFileInfo(const QString& fontFile, const QString& fontName);

    QString FontFile;
    QString FontName;
};

// The subtitle fonts shipped with the program, listed in "font.ini" of the "Fonts/" folder beside it.
namespace SubtitleFonts {

// A list line is read into a buffer of 50 bytes: a line longer than this ends the reading.
constexpr int MaxLineLength = 49;

struct FontList {
    std::vector<TFontFileInfo> entries;
    int selected = -1; // the last entry named "english" in any letter case; -1 when none is
};

// The program folder followed by "Fonts/".
QString FontFolder();

// Reads `folder` + "font.ini": every line holding "=" and not holding "[Font]" names a font, the text
// before the first "=" its name and the rest its file in `folder`, neither trimmed; only fonts whose file
// exists are listed. A missing list file gives an empty list.
FontList ReadFontList(const QString& folder);

} // namespace SubtitleFonts
