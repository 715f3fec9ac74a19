/*
 * Finds the controls of the video edit window by name and changes them the way a user would.
 * EditMember looks the name up in a table of getters, Settable tells beforehand whether a
 * control's type can take a value, and SetMember picks the helper for that type. A helper checks
 * the text first, then changes the control and, where Qt or the control would stay silent, sends
 * the signal itself. Refusals come back as false with a message in error.
 */
#include "tools/dialog-tool/EditMembers.h"

#include "tools/dialog-tool/WindowActions.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyLoadAnimation.h"
#include "controls/MyMusicProgressBar.h"
#include "controls/MyTimerBar.h"
#include "controls/MyVariablePanel.h"
#include "player/PreviewPlayArea.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/TimePicker.h"
#include "ui/editors/VideoEditForm.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTimeEdit>

#include <functional>

namespace DialogInspect {

namespace {

// Pairs a name with a getter, because the widget only exists once there is a form to ask.
struct EditControl {
    const char* name;
    std::function<QWidget*(TVideoEditForm& form)> control;
};

#define EDIT_MEMBER(name)                                                                                              \
    EditControl                                                                                                        \
    {                                                                                                                  \
#name, [](TVideoEditForm & form) -> QWidget* { return form.name; }                                             \
    }

const std::vector<EditControl>& editControls()
{
    // The macro makes the name string from the member itself, so a member renamed in the form
    // stops the build here instead of failing at lookup.
    static const std::vector<EditControl> controls {
        EDIT_MEMBER(ButtonClose),
        EDIT_MEMBER(PanelPlayArea),
        EDIT_MEMBER(LTCtrlPoint),
        EDIT_MEMBER(TCtrlPoint),
        EDIT_MEMBER(RTCtrlPoint),
        EDIT_MEMBER(LCtrlPoint),
        EDIT_MEMBER(RCtrlPoint),
        EDIT_MEMBER(LBCtrlPoint),
        EDIT_MEMBER(BCtrlPoint),
        EDIT_MEMBER(RBCtrlPoint),
        EDIT_MEMBER(PlayButton),
        EDIT_MEMBER(MyButton1),
        EDIT_MEMBER(TimerBar),
        EDIT_MEMBER(ButtonGeneral),
        EDIT_MEMBER(ChangeSubtitle),
        EDIT_MEMBER(ChangeCop),
        EDIT_MEMBER(ChangeTrim),
        EDIT_MEMBER(ChangeButtonApply),
        EDIT_MEMBER(ChangeButtonDone),
        EDIT_MEMBER(CheckBoxGeneral),
        EDIT_MEMBER(VolumeBar),
        EDIT_MEMBER(ChangeButtonGeneralReset),
        EDIT_MEMBER(CheckBoxSubtitle),
        EDIT_MEMBER(MyButtonInner),
        EDIT_MEMBER(MyButtonExtra),
        EDIT_MEMBER(cbxSubtitleInner),
        EDIT_MEMBER(EditSubtitleExtra),
        EDIT_MEMBER(ChangeButtonSubtitleAdd),
        EDIT_MEMBER(ComboBoxSubtitilePosition),
        EDIT_MEMBER(ComboBoxSubitle),
        EDIT_MEMBER(CheckBoxTrim),
        EDIT_MEMBER(DateTimePickerStart),
        EDIT_MEMBER(DateTimePickerEnd),
        EDIT_MEMBER(ChangeButtonResetTrim),
        EDIT_MEMBER(CheckBoxCrop),
        EDIT_MEMBER(ComboBoxCropOriginal),
        EDIT_MEMBER(EditCropLeft),
        EDIT_MEMBER(UpDownCropLeft),
        EDIT_MEMBER(EditCropTop),
        EDIT_MEMBER(UpDownCropTop),
        EDIT_MEMBER(EditCropWidth),
        EDIT_MEMBER(UpDownCropWidth),
        EDIT_MEMBER(EditCropHeight),
        EDIT_MEMBER(UpDownCropHeight),
        EDIT_MEMBER(CheckBoxAutoExpand),
        EDIT_MEMBER(ChangeButtonCropReset),
    };
    return controls;
}

#undef EDIT_MEMBER

bool setCheckBox(TMyCheckBox* box, const QString& value, QString& error)
{
    // Only these two lower-case words count; "True" or "1" is refused before the box is touched.
    if (value != u"true" && value != u"false") {
        error = QStringLiteral("a check box takes true or false, not %1").arg(value);
        return false;
    }
    const bool wanted = value == u"true";
    // A click turns the box over, so one that already has the wanted state must be left alone:
    // "true" on a checked box succeeds without a click.
    if (box->Checked() != wanted)
        ClickMember(box);
    // Read again because the box may have ignored the click; without this the caller would take an
    // unchanged box for a success.
    if (box->Checked() != wanted) {
        error = QStringLiteral("the check box does not take a click now");
        return false;
    }
    return true;
}

bool setList(QComboBox* list, const QString& value, QString& error)
{
    // Text goes before index. In a list of 10, 20 and 30, "20" picks the second entry by its text,
    // "2" matches no text and picks the third by index, and "7" is refused.
    int index = list->findText(value, Qt::MatchExactly);
    if (index < 0) {
        bool isNumber = false;
        index = value.toInt(&isNumber);
        // toInt gives 0 for a text that is no number; without the flag an unknown word would pick
        // the first entry.
        index = isNumber ? index : -1;
    }
    if (index < 0 || index >= list->count()) {
        error = QStringLiteral("the list has no entry %1").arg(value);
        return false;
    }
    list->setCurrentIndex(index);
    // Qt sends activated only when a user chooses an entry, not after setCurrentIndex, so handlers
    // tied to it need this signal. It goes out even when the index was already current.
    emit list->activated(index);
    return true;
}

bool setTime(QTimeEdit* picker, const QString& value, QString& error)
{
    const QTime time = QTime::fromString(value, QStringLiteral("HH:mm:ss"));
    // A word or an hour such as 25 gives an invalid time, caught before the picker changes.
    if (!time.isValid()) {
        error = QStringLiteral("a time picker takes HH:mm:ss, not %1").arg(value);
        return false;
    }
    picker->setTime(time);
    return true;
}

bool setBar(TMyMusicProgressBar* bar, const QString& value, QString& error)
{
    bool isNumber = false;
    const int position = value.toInt(&isNumber);
    if (!isNumber) {
        error = QStringLiteral("the bar takes a whole number, not %1").arg(value);
        return false;
    }
    bar->SetPosition(position);
    // Sent after the position is set, so a handler that reads the bar finds the new value.
    emit bar->OnVolumeChange(bar);
    return true;
}

} // namespace

void ClickMember(QWidget* control)
{
    const QPointF centre = QPointF(control->rect().center());
    QEnterEvent enter(centre, centre, QPointF(control->mapToGlobal(control->rect().center())));
    // sendEvent returns once the control has handled the event, so the control knows of the
    // pointer before the click starts.
    QApplication::sendEvent(control, &enter);
    Click(control);
}

QWidget* EditMember(TVideoEditForm& form, const QString& name)
{
    for (const EditControl& control : editControls()) {
        if (name == QLatin1String(control.name))
            return control.control(form);
    }
    return nullptr;
}

// Must name the same types as the branches of SetMember: the edit run asks here before its window
// is shown, so a type missing from this list is refused early, and one missing there fails only
// when its step runs. A null control gives false.
bool Settable(const QWidget* control)
{
    return qobject_cast<const TMyCheckBox*>(control) || qobject_cast<const QComboBox*>(control)
        || qobject_cast<const QLineEdit*>(control) || qobject_cast<const TMyEdit*>(control)
        || qobject_cast<const QTimeEdit*>(control) || qobject_cast<const TMyMusicProgressBar*>(control);
}

bool SetMember(QWidget* control, const QString& value, QString& error)
{
    // qobject_cast gives null for a control of another class, so each branch passes on what it
    // does not know, and a plain button ends at the error below.
    if (auto* box = qobject_cast<TMyCheckBox*>(control))
        return setCheckBox(box, value, error);
    if (auto* list = qobject_cast<QComboBox*>(control))
        return setList(list, value, error);
    if (auto* picker = qobject_cast<QTimeEdit*>(control))
        return setTime(picker, value, error);
    if (auto* bar = qobject_cast<TMyMusicProgressBar*>(control))
        return setBar(bar, value, error);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Replaces the whole text in one go, with a single textChanged signal instead of one for
        // each typed character.
        edit->setText(value);
        return true;
    }
    if (auto* edit = qobject_cast<TMyEdit*>(control)) {
        edit->SetEditText(value);
        return true;
    }
    error = QStringLiteral("the control cannot be set");
    return false;
}

} // namespace DialogInspect
