#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TVariableForm;

namespace DialogInspect {

// A control of a dialog that can be clicked, by its member name.
struct Member {
    const char* name;
    std::function<QWidget*(TVariableForm& form)> control;
};

// One of the main window's dialogs as its opener makes it ready to show. `open` gets the media file of
// --probe (empty when not given) and fails with a message when it cannot make the dialog.
struct Dialog {
    const char* name;
    std::function<std::unique_ptr<TVariableForm>(const QString& media, QString& error)> open;
    std::vector<Member> members;
};

const std::vector<Dialog>& Dialogs();
const Dialog* FindDialog(const QString& name);
// The control of the member name, the title-strip buttons included; null when the dialog has none.
QWidget* FindMember(const Dialog& dialog, TVariableForm& form, const QString& name);
QStringList DialogNames();

} // namespace DialogInspect
