#pragma once

#include <QImage>
#include <QString>

// Skin images of the program folder's skin.rcc, looked up by name without regard to letter case. A null image
// means the image does not exist or cannot be read; nothing is reported.
QImage LoadPngFromResource(const QString& name);

// The image of a name in a language ("<code>_<name>"), falling back to the same image in the fallback
// language. Codes are lower case with "_" instead of "-" ("zh_hans"); callers pass "en" as the fallback.
QImage LoadLanguagePng(const QString& name, const QString& languageCode, const QString& fallbackCode);

// A language's code as the language images carry it: "_" for "-" ("zh-hans" gives "zh_hans").
QString SkinLanguageCode(QString languageCode);
