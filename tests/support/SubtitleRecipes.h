#pragma once

#include <QList>
#include <QString>

// Subtitle files at and beyond the limits on what may go to the engines, made into a folder: ordinary ones
// and lines or sizes just at the limits, which pass, and endless lines, huge files and a FIFO, which are
// refused.
namespace SubtitleRecipes {

struct Recipe {
    QString name;
    QString path;
    bool refused;
};

// Empty when a file could not be made.
QList<Recipe> make(const QString& folder);

} // namespace SubtitleRecipes
