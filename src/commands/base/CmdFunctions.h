#pragma once

#include <QByteArray>
#include <QString>

// Small text and size helpers shared by the command builders and the preview and edit windows.

// Every UTF-16 code unit as four lower-case hex digits, without separators ("abc" gives
// "006100620063"), so that any path survives an 8-bit argument vector.
QByteArray HexEncodeText(const QString& text);

// Fits the source proportions into the box by keeping one side of the box and recomputing the other,
// raised to a multiple of 4. False, with the outputs untouched, when any input is 0.
bool FitToAspect(int sourceWidth, int sourceHeight, int boxWidth, int boxHeight, int& outWidth, int& outHeight);

// A name of the characters A-Z, a-z, 0-9 and "_" (every other byte becomes "_", runs of "_" shrink to
// one, outer "_" are dropped), or "unknown" when fewer than two characters would remain.
QByteArray SanitizeName(const QString& text);
