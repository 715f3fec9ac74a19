#pragma once

#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace DialogInspect {

// A left press and release in the middle of the control, as a user's click.
void Click(QWidget* control);

// Writes the window as it shows (PNG, at its own size), its see-through pixels left transparent; false
// when the file cannot be written.
bool SaveShot(QWidget* window, const QString& file);

// While it lives, answers each of the program's message boxes (TMsgForm) with OK as it comes up, once it has
// handed the box's caption and text to `seen`.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(std::function<void(const QString& caption, const QString& text)> seen);

private:
    QTimer m_poll;
};

} // namespace DialogInspect
