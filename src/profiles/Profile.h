#pragma once

#include "profiles/ProfileListItem.h"
#include "profiles/VideoQuality.h"

#include <QByteArray>

#include <map>

// One output profile, read from the property list named by its ID. Profiles are made only by the
// catalogue (TProfielManager), which owns them; every other holder only points at them, so a value
// written through one pointer is seen through all of them. Texts are 8-bit; titles and descriptions are
// UTF-8.
class TProfile {
public:
    using LanguageTexts = std::map<QByteArray, QByteArray>; // language code to text, ordered by code

    // Applies the texts of a language: Title and Description take the entries of `languageCode` where
    // there are any and are left as they are otherwise.
    void SetLanguage(const QByteArray& languageCode);
    // The title as a language shows it: that language's entry, else the English one, else the single
    // Title of a profile without translations. Unlike Title, never a text of a language applied before.
    QByteArray TitleIn(const QByteArray& languageCode) const;

    QByteArray ArgvAssembler; // name key of the command that builds the item's argument vector
    bool CustomFormat = false;
    QByteArray Description;
    LanguageTexts Descriptions;
    QByteArray FileFormat;
    QByteArray FileNameSuffix; // without the dot
    QByteArray ID;
    QByteArray IconID;
    bool KeepChapters = false;
    QByteArray Title;
    LanguageTexts Titles;
    bool ToiTunes = false;
    bool TwoPassEncode = false;
    bool UseVBR = false;
    QByteArray Version;
    bool Recommend = false;
    TProfileListItem SubtitleBurnOption;
    TProfileListItem AudioChannel;
    TProfileListItem AudioCodec;
    TProfileListItem AudioQuality;
    TProfileListItem AudioSampleRate;
    TProfileListItem VideoAspect;
    TProfileListItem VideoCodec;
    TProfileListItem VideoFrameRate;
    TProfileListItem VideoResolution;
    TVideoQuality VideoQuality;
};
