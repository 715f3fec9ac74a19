#pragma once

#include <QString>

// Reads a decimal number out of a text leniently: digits and the first "." are collected, every other
// character is skipped (units, thousands commas, signs), and a second "." ends the number.
// False, with `value` 0, when nothing usable is found or the number is out of range.
bool ParseDecimalText(const QString& text, double& value);
