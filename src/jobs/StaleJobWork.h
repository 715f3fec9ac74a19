#pragma once

#include <QString>

// Cleans up after jobs of a program that was killed: every "job-XXXXXX" work folder in `dataFolder`
// loses the unfinished outputs its record names (TOutputClaims) and then goes itself. Only for a
// start that holds the single-instance lock, when no other running instance can own such a folder.
// Returns the number of folders removed.
int SweepStaleJobWork(const QString& dataFolder);
