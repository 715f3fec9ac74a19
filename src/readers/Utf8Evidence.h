#pragma once

#include <QByteArray>

// How far a text's bytes beyond ASCII read as UTF-8: those that stand in well-formed UTF-8 sequences and
// those that stand alone. Text of a single-byte set forms such sequences only by chance, far fewer than the
// bytes it leaves alone; UTF-8 with a few stray bytes (a line typed in another set, a byte gone bad) forms
// more. East Asian double-byte sets form them often enough to come close, so the evidence weighs only
// against a set that reads the text one byte a letter.
struct Utf8Evidence {
    qsizetype inSequences = 0;
    qsizetype stray = 0;

    static Utf8Evidence Of(const QByteArray& bytes);
    // The text with each byte that stands alone replaced by the replacement mark U+FFFD, as players show
    // such text: valid UTF-8 that keeps every letter of the sequences.
    static QByteArray Repaired(const QByteArray& bytes);

    // No byte stands alone: the text is valid UTF-8.
    bool Valid() const { return stray == 0; }
    // More of the bytes beyond ASCII stand in UTF-8 sequences than alone.
    bool Outweighs() const { return inSequences > stray; }
    // Text to read as UTF-8 where it is named so: valid, or with a few stray bytes, which are then read as
    // replacement marks (Repaired).
    bool ReadsAsUtf8() const { return Valid() || Outweighs(); }
};

// Whether the set reads the text one byte a letter, as a single-byte set does: iconv reads it whole, into as
// many letters as it has bytes. False for a set iconv does not know or that does not hold the bytes.
bool ReadsOneByteALetter(const QByteArray& set, const QByteArray& bytes);
