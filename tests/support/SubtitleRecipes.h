#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Subtitle files made into a folder, which the program takes or refuses wherever a subtitle file is taken.
// Taken: ordinary ones in each format the engines burn in and in legacy character sets, and lines or sizes
// just at the limits. Refused: endless lines, huge files, a FIFO, and files that hold no subtitle text to
// read (empty, binary, broken or mixed UTF-8, text without cues).
namespace SubtitleRecipes {

enum class Refusal {
    None,
    Limits, // no regular file, or beyond the limits on size and lines
    NoSubtitles, // no subtitle text to read in it
};

struct Recipe {
    QString name;
    QString path;
    Refusal refusal;
    // The set the file's text is written in, as the detection names such text ("" for no text).
    QByteArray charset;

    bool refused() const { return refusal != Refusal::None; }
};

// Empty when a file could not be made.
QList<Recipe> make(const QString& folder);

} // namespace SubtitleRecipes
