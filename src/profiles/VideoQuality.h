#pragma once

#include "profiles/ProfileListItem.h"

#include <QByteArray>

// The video-quality part of a profile that has limits. Bit rates are whole kbps held as decimal texts.
struct TProfileScopeItem {
    QByteArray DefaultValue; // default video bit rate
    bool Customizable = false;
    // 0 low, 1 normal, 2 high; a profile without a default bit rate keeps normal.
    int QualityLevel = 1;
    QByteArray MaxVideoBitrate;
    QByteArray MinVideoBitrate;
    // Filled like an option from the "VideoQuality" dictionary: its values are the bit rates of the low,
    // normal and high presets.
    TProfileListItem VideoBitratePhases;
};

struct TVideoQuality : TProfileScopeItem {
    // The rate model ("VBR" or "CBR"); its Customizable slot holds the file's "Editable" flag, its values
    // the supported models.
    TProfileListItem BitrateModel;
};
