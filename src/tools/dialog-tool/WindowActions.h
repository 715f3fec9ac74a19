#pragma once

#include <QString>

class QWidget;

namespace DialogInspect {

// The pointer entering the control, then a left press and release in its middle, as a user's click.
void click(QWidget* control);
// Writes the window as it shows, its see-through pixels left transparent; false when it cannot be written.
bool saveShot(QWidget* window, const QString& file);

} // namespace DialogInspect
