#pragma once

#include <QString>

class TProfile;

// The summary line of a profile tile in the current language: codec and resolution for a profile with a
// video codec, audio codec and sample rate for an audio profile; empty when the profile has neither (and
// the tile then shows no quality slider either).
QString ProfileSummaryLine(const TProfile& profile);
