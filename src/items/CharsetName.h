#pragma once

#include <QStringView>

// Whether a character set's name names UTF-8: "UTF-8" or "UTF8", in any letter case. The one rule by which
// a subtitle file read in the set it names is taken as UTF-8, by the file check and by both engines' jobs.
bool NamesUtf8(QStringView charset);
