#pragma once

#include <QString>

// Decides through the image module IsoReader.so whether an image holds a DVD-Video structure.
class TGetISOInfo {
public:
    // True when one of the image's first 100 entries lies inside a VIDEO_TS folder (any letter case); the
    // volume label is then set, blanks trimmed. False when the module cannot be used (a failed load shows
    // the error box) or the file is no image of a DVD.
    bool CheckDvdIso(const QString& imagePath);

    QString VolumeLabel;
};
