#pragma once

#include <QByteArray>
#include <QList>

// One option of an output profile: its current value, whether the settings window lets the user change
// it, and the allowed values in file order. Texts are the profile file's 8-bit (UTF-8) texts.
struct TProfileListItem {
    // The current value; the settings window, the recent-profile store and the tile slider overwrite it.
    QByteArray DefaultValue;
    bool Customizable = false;
    QList<QByteArray> Values;
};
