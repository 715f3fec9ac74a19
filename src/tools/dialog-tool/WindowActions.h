#pragma once

#include <QString>

class QWidget;

namespace DialogInspect {

// A left press and release in the middle of the control, as a user's click.
void Click(QWidget* control);

// Writes the window as it shows (PNG, at its own size), its see-through pixels left transparent; false
// when the file cannot be written.
bool SaveShot(QWidget* window, const QString& file);

} // namespace DialogInspect
