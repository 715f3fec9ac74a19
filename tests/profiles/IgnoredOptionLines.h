#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The lines of an engine run's log in which ffmpeg or mencoder says it left an option of its arguments unused:
// an option it does not know, one that no stream took, a suboption of an encoder or filter it does not know,
// or one that a later option overrode. An override that keeps the value the vector gives last for the option
// (a target standard setting the same rate the vector names) leaves the vector's meaning whole: no such line.
QStringList ignoredOptionLines(const QByteArray& log, const QList<QByteArray>& vector);
