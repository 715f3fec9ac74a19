#pragma once

#include <QByteArray>
#include <QStringList>

// The lines of an engine run's log in which ffmpeg or mencoder says it left an option of its arguments unused:
// an option it does not know, one that no stream took, a suboption of an encoder it does not know, or one
// that a later option overrode.
QStringList ignoredOptionLines(const QByteArray& log);
