#pragma once

#include <QString>

class QWidget;
class TVideoEditForm;

namespace DialogInspect {

// The control of the video edit window under its member name; null when it has none by that name.
QWidget* EditMember(TVideoEditForm& form, const QString& name);

// The pointer entering the control, then a click: some controls only take a click while the mouse is over them.
void ClickMember(QWidget* control);

// Whether --set can change the control.
bool Settable(const QWidget* control);

// Changes the control to the value as a user would, so that its handlers run: a check box is clicked when
// its state differs ("true" or "false"), a list takes the entry of that text or else that index, an edit
// the text (as pasted), a time picker a "HH:mm:ss" time, the volume bar a position. False, with the error,
// when the value does not fit the control or the control did not take it.
bool SetMember(QWidget* control, const QString& value, QString& error);

} // namespace DialogInspect
