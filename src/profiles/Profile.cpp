/*
 * Picks a profile's texts by language: SetLanguage overwrites the current ones, TitleIn looks one
 * up without changing anything.
 */
#include "profiles/Profile.h"

void TProfile::SetLanguage(const QByteArray& languageCode)
{
    if (const auto description = Descriptions.find(languageCode); description != Descriptions.end())
        Description = description->second;
    if (const auto title = Titles.find(languageCode); title != Titles.end())
        Title = title->second;
}

QByteArray TProfile::TitleIn(const QByteArray& languageCode) const
{
    // The order is the preference: the requested language is tried before English.
    for (const QByteArray& code : { languageCode, QByteArrayLiteral("en") })
        if (const auto title = Titles.find(code); title != Titles.end())
            return title->second;
    return Title;
}
