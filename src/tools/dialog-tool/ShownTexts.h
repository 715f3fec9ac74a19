#pragma once

#include <QStringList>

class QWidget;

namespace DialogInspect {

// Every text the window shows, in the order its controls were made: labels, button and check-box
// captions, group titles, edits, every entry of a list, tree nodes depth first, and a memo's lines. Hidden
// controls show nothing.
QStringList ShownTexts(const QWidget* window);

} // namespace DialogInspect
