#pragma once

#include <QString>

class QTemporaryDir;

// Subtitle files in the character sets the subtitle page must tell apart.
namespace SubtitleTexts {

// Two cues of Russian text (enough letters for detection), and one of French with many accents.
extern const QString Cyrillic;
extern const QString French;

// Writes `text` in the named set (a QStringEncoder name) as `name` in the folder; its path, "" on failure.
QString writeEncoded(const QTemporaryDir& dir, const QString& name, const QString& text, const char* encoding);

// The text iconv reads from the file in the named set; "" when iconv refuses the name or the bytes.
QString readWithIconv(const QString& path, const QString& charset);

} // namespace SubtitleTexts
