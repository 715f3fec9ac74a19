#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Subtitle files made into a folder, which the program takes or refuses wherever a subtitle file is taken.
// Taken: ordinary ones in each format the engines burn in and in legacy character sets, UTF-8 with a few
// stray bytes (read as replacement marks), and lines or sizes just at the limits. Refused: endless lines,
// huge files, a FIFO, files that hold no subtitle text to read (empty, binary, text without cues) and text
// in a legacy set with bytes that set does not hold.
namespace SubtitleRecipes {

enum class Refusal {
    None,
    Limits, // no regular file, or beyond the limits on size and lines
    MixedSets, // bytes that the set its text is detected in does not hold
    Empty, // no bytes
    NotText, // NUL characters among the text
    NoCue, // text, but no cue of a subtitle format
};

struct Recipe {
    QString name;
    QString path;
    Refusal refusal;
    // The set the file's text is written in, as the detection names such text ("" for no text).
    QByteArray charset;

    bool refused() const { return refusal != Refusal::None; }
    // Refused for what it holds rather than for the limits.
    bool holdsNothingToRead() const { return refused() && refusal != Refusal::Limits; }
};

// Empty when a file could not be made.
QList<Recipe> make(const QString& folder);

} // namespace SubtitleRecipes
