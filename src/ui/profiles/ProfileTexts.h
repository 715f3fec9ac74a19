#pragma once

#include <QByteArray>
#include <QString>

// Texts the two profile windows share: language texts by key, and the rules that turn profile texts into
// what the windows show and back.
namespace ProfileText {

// The language text of the key; the English text when the language has none.
QString Get(const char* key, const char* english);
// "Output Profile" and "Output Profile Category".
QString OutputProfile();
QString Category();

// The caption of the tile column for a group or category title (UTF-8): "Output Profile" for an empty
// title; a title beginning with the lower-case letters "to" ("to iPod") loses those two letters.
QString ColumnCaption(const QByteArray& title);

// An option value as the settings window lists it: "KEEP ORIGIN" in any letter case shows as the language's
// keep-origin text; any other value unchanged.
QString DisplayOptionValue(const QByteArray& value);
// A listed entry as the profile stores it: the keep-origin text (any letter case) is "keep origin".
QByteArray StoredOptionValue(const QString& entry);
// True when the value is "KEEP ORIGIN" in any letter case.
bool IsKeepOrigin(const QByteArray& value);

inline constexpr char KeepOrigin[] = "keep origin";

} // namespace ProfileText
