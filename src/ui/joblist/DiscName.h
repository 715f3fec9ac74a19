#pragma once

#include <QString>

// Turns a disc label or a typed output name into a base name that is safe in a file name: the characters
// \ / * : ? " < > | become "_", runs of "_" become one, leading and trailing "_" go, and an empty result is
// "DVD". Control characters become "_" as well, and "." and ".." become "DVD", so the result never names a
// folder or escapes one.
void MakeDiscName(QString& text);
