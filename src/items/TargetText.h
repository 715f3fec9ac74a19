#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The rules for reading a target's size, rate, bit-rate and aspect texts as profiles and items store them
// ("640x480", "23.97", "1200", "16x9", or a word such as "Auto" or "keep origin" that leaves the value to
// the source), and the source's own display-aspect text ("16:9", "1.85"). Every reader of these texts uses
// these functions, so that one text never means two things in two places.
namespace TargetText {

// The largest picture side the engines accept; a larger size is refused where a vector is built.
constexpr int64_t MaxPictureSide = 16384;

struct SizeText {
    enum class Kind {
        KeepSource, // holds a character other than an ASCII digit or a lower-case "x": the source size
        Empty, // ""
        NoSeparator, // digits only, no "x"
        Pair, // digits around the first "x"
    };
    Kind kind = Kind::Empty;
    // For Pair: each side when its digits read as a number within 32 bits; a missing or longer number,
    // or one holding a further "x", reads as none.
    std::optional<int32_t> width;
    std::optional<int32_t> height;

    // A Pair whose both sides read.
    bool complete() const { return kind == Kind::Pair && width && height; }
    bool keepsSource() const { return kind == Kind::KeepSource; }
};

SizeText ReadSize(const QString& text);

// The texts before and after the first lower-case "x" as they stand ("640x360x2" gives "640" and "360x2",
// "x480" gives "" and "480"), for windows that show the two sides in edits; none without an "x".
struct SizeSides {
    QString width;
    QString height;
};
std::optional<SizeSides> SplitSize(const QString& text);

// The size text the DV container takes for NTSC: exactly "720x480"; the same size written otherwise
// ("720X480", "0720x480") is another size.
bool IsNtscSize(const QString& text);

// The word that leaves a value to the source: "KEEP ORIGIN" once upper-cased, so in any letter case.
// Unlike a size that keeps the source (any text that is no size), "Auto" or "" is not this word.
bool IsKeepOrigin(const QString& text);

// A rate text that is a plain number: every character a digit or "."; "" passes. A sign does not.
bool IsNumber(const QString& text);

// A bit-rate text (whole kbps) as a number: an optional "+" or "-", then decimal digits only, within 32
// bits. False for "", a blank, a "." or a larger number, and `value` is then left as it was. This is a
// rule of its own: unlike IsNumber it takes a sign and refuses "" and ".".
bool ParseWholeNumber(const QByteArray& text, int32_t& value);

// A profile aspect such as "16x9" as the engine's "16:9" (the first "x" becomes ":"); a text that is no
// size (a word that leaves the aspect to the source) gives none. Digits without "x" pass unchanged.
std::optional<QString> AspectValue(const QString& text);

// The proportions of a source's display-aspect text: "w:h" gives w and h (16 and 9 when either reads as
// 0 or no number), a plain decimal number n gives n and 1, "" gives 16 and 9. None for any other text.
struct Proportions {
    double num = 16;
    double den = 9;
};
std::optional<Proportions> ReadProportions(const QString& text);

// The same display-aspect text in whole numbers, for the engines that scale in whole numbers: "w:h" gives w
// and h as whole decimal numbers within 32 bits (a sign and surrounding spaces allowed, 0 kept); a text
// without ":" gives 16 and 9. None when either side is no whole number ("1.85:1", "16:").
struct WholeProportions {
    int32_t num = 16;
    int32_t den = 9;
};
std::optional<WholeProportions> ReadWholeProportions(const QString& text);

} // namespace TargetText
